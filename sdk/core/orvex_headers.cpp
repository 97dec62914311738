/*
 * Reads the client key from the current settings anew on every call.
 */
#include "sdk/core/orvex_headers.h"

#include "engine/settings.h"

namespace orvex {

std::map<std::string, std::string> OrvexHeaders::getHeaders() {
  return {{"Ph", engine::Settings::Current().GetString("orvexClientKey")}};
}

}  // namespace orvex
