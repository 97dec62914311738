/*
 * Raises login results on the shared instance's events, so handlers subscribed to another
 * VelmoraConnectCallback object hear nothing.
 */
#include "sdk/callbacks/velmora_connect_callback.h"

#include "sdk/core/orvex.h"

namespace orvex {

void VelmoraConnectCallback::fireVelmoraLoginSuccessful(const std::string& response) {
  // Handlers run before this returns, and an exception from one reaches the caller.
  Orvex::Instance().VelmoraConnectCallback.OnVelmoraLoginSuccessful.Raise(response);
}

void VelmoraConnectCallback::fireVelmoraLoginFailed(const std::string& response) {
  Orvex::Instance().VelmoraConnectCallback.OnVelmoraLoginFailed.Raise(response);
}

}  // namespace orvex
