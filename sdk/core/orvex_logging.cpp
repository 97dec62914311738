/*
 * Defines the logging entries with empty bodies, so messages and conditions are discarded.
 */
#include "sdk/core/orvex_logging.h"

namespace orvex {

void OrvexLogging::Log(std::string_view) {}
void OrvexLogging::Warn(std::string_view) {}
void OrvexLogging::Error(std::string_view) {}
void OrvexLogging::Assert(bool, std::string_view) {}

}  // namespace orvex
