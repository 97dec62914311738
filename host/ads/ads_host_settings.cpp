/*
 * Turns text from the settings file into a complete settings struct. Each number goes through one
 * parser that falls back to a default, so a bad value costs only its own key. The two load delays
 * are then put in order, and the seed stays empty unless its key is present.
 */
#include "host/ads/ads_host_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"

namespace host::ads {

namespace {

// A number from the file, within [min, max]; otherwise the default, with a warning.
double Number(const engine::Settings& settings, const char* key, double fallback, double min, double max) {
  std::optional<std::string> text = settings.FileValue(key);
  if (!text) return fallback;
  std::string value = *text;
  // Strips one pair of quotes so that a number written as JSON text parses like a bare one. The
  // size test keeps a lone quote from matching as both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  double parsed = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The end test refuses trailing text such as "5s". isfinite is needed for "nan", which
  // from_chars accepts and which would pass both range comparisons.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed) || parsed < min ||
      parsed > max) {
    engine::Log::Warning("ads host: setting \"" + std::string(key) + "\" is not a number from " +
                         std::to_string(min) + " to " + std::to_string(max) + "; using " + std::to_string(fallback));
    return fallback;
  }
  return parsed;
}

}  // namespace

AdsHostSettings AdsHostSettings::From(const engine::Settings& settings) {
  AdsHostSettings out;
  out.fillRate = Number(settings, "velmoraAdsFillRate", out.fillRate, 0.0, 1.0);
  out.initDelaySeconds = Number(settings, "velmoraAdsInitDelaySeconds", out.initDelaySeconds, 0.0, 60.0);
  out.loadDelayMinSeconds = Number(settings, "velmoraAdsLoadDelayMinSeconds", out.loadDelayMinSeconds, 0.0, 60.0);
  out.loadDelayMaxSeconds = Number(settings, "velmoraAdsLoadDelayMaxSeconds", out.loadDelayMaxSeconds, 0.0, 60.0);
  // Keeps min <= max for the random draw: a minimum of 2 with the default maximum of 0.8 gives a
  // fixed delay of 2.
  if (out.loadDelayMaxSeconds < out.loadDelayMinSeconds) out.loadDelayMaxSeconds = out.loadDelayMinSeconds;
  out.countdownSeconds = Number(settings, "velmoraAdsCountdownSeconds", out.countdownSeconds, 0.0, 600.0);
  // The 1e9 limit keeps the cast inside int32; a fraction is cut off, so 25.9 gives 25.
  out.rewardAmount = static_cast<int32_t>(Number(settings, "velmoraAdsRewardAmount", out.rewardAmount, 0, 1e9));
  // A present but unreadable seed becomes 0 and does not fall back to the app's random source. The
  // upper limit is 2^53, up to which a double holds every whole number exactly.
  if (settings.FileValue("velmoraAdsSeed")) {
    out.seed = static_cast<uint64_t>(Number(settings, "velmoraAdsSeed", 0, 0, 9007199254740992.0));
  }
  return out;
}

}  // namespace host::ads
