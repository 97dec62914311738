/*
 * Passes the status query on to the platform client, which must be non-null.
 */
#include "ads/public/initialization_status.h"

#include "ads/internal/i_initialization_status_client.h"

namespace velmora::ads {

AdapterStatusMap InitializationStatus::getAdapterStatusMap() const { return client_->getAdapterStatusMap(); }

}  // namespace velmora::ads
