// Configuration, remote configuration, consent without screens, analytics,
// server time, images, asset bundles and localization.

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/bundles/content_hash.h"
#include "engine/json_depth.h"
#include "engine/log.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/content_server.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"

namespace host {

using nlohmann::json;

namespace {
// Both limits count bytes, since they are compared with std::string::size(). Text exactly at a
// limit is still accepted.
constexpr std::size_t kMaxAnalyticsText = 64 * 1024;
constexpr std::size_t kMaxDefaults = 256 * 1024;

/// A JSON value from a text argument: parsed when it is JSON, else the text.
json LoggedValue(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  if (text->size() > kMaxAnalyticsText) return json{{"truncated", text->substr(0, 256)}};
  // A value nested too deeply to copy safely is logged as the text it came as.
  if (!engine::JsonDepthWithin(*text)) return json(*text);
  // The false argument turns off exceptions: malformed text gives a discarded value, which the
  // next line replaces with the raw string.
  json value = json::parse(*text, nullptr, false);
  return value.is_discarded() ? json(*text) : value;
}
}  // namespace

json HostSdk::ConfigAll(bool withSdkConfig) {
  // This is a copy, so the erasures below do not touch the loaded document. Erasing a key that is
  // absent does nothing.
  json config = content_.Document("game_config");
  config.erase("featureVersions");
  if (!withSdkConfig) {
    config.erase("androidSdkConfig");
    config.erase("iosSdkConfig");
  }
  return config;
}

void HostSdk::RequestGameConfig(const bridge::JArgs&, Outbox& out) { out.Send("ConfigUpdated"); }

void HostSdk::RequestFirebaseRemoteConfig(const bridge::JArgs&, Outbox& out) { out.Send("FirebaseRemoteConfigUpdated"); }

// Sends no answer; a rejected text leaves the previously stored defaults in place. An accepted
// object replaces the whole stored set rather than being merged into it.
void HostSdk::SetFirebaseRemoteConfigDefaults(const bridge::JArgs& args, Outbox&) {
  std::optional<std::string> text = OptString(args, 0);
  if (!text || text->size() > kMaxDefaults) return;
  // The depth is checked on the raw text, before a parsed tree exists that would have to be walked
  // and destroyed.
  if (!engine::JsonDepthWithin(*text)) {
    log.push_back("setFirebaseRemoteConfigDefaults: nested deeper than " + std::to_string(engine::kMaxJsonDepth) +
                  " levels; ignored");
    return;
  }
  json defaults = json::parse(*text, nullptr, false);
  if (!defaults.is_object()) {
    log.push_back("setFirebaseRemoteConfigDefaults: not a JSON object; ignored");
    return;
  }
  // Whole numbers above the 64-bit signed range would read back negative.
  for (auto it = defaults.begin(); it != defaults.end();) {
    // The parser stores every non-negative whole number as unsigned, so the type alone does not
    // tell: 5 and 9223372036854775807 stay, 9223372036854775808 is dropped. Only top-level values
    // are looked at.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
      log.push_back("setFirebaseRemoteConfigDefaults: \"" + it.key() + "\" is above the 64-bit range; ignored");
      // Erasing invalidates the current iterator, so the loop goes on from the one erase returns.
      // The log line above has to read the key first.
      it = defaults.erase(it);
    } else {
      ++it;
    }
  }
  store_.SetDeviceValue("remoteDefaults", defaults.dump());
}

// Values from the content folder win over the defaults the game stored. The result is JSON text,
// so a string value comes back with its quotes; a key found in neither place gives nullopt.
std::optional<std::string> HostSdk::RemoteValue(const std::string& key) {
  const json& values = content_.Document("remote_config")["values"];
  if (values.contains(key)) return values[key].dump();
  // With nothing stored, "{}" stands in, so the lookup simply finds no key. Unparsable stored text
  // fails the is_object() test instead of throwing.
  json defaults = json::parse(store_.DeviceValue("remoteDefaults").value_or("{}"), nullptr, false);
  if (defaults.is_object() && defaults.contains(key)) return defaults[key].dump();
  return std::nullopt;
}

void HostSdk::CheckPrivacyPolicy(const bridge::JArgs&, Outbox& out) {
  // Without screens nobody can be asked: a headless run goes on as accepted
  // (nothing is stored as the player's answer).
  std::optional<std::string> accepted = store_.DeviceValue("privacyAccepted");
  out.Send("PrivacyPolicyStatus", !accepted || *accepted == "1" ? "true" : "false");
}

void HostSdk::SavePrivValue(const bridge::JArgs& args, Outbox&) {
  store_.SetDeviceValue("privValue", std::to_string(args[0].AsInt()));
}

void HostSdk::CheckAgeGate(const bridge::JArgs&, Outbox& out) {
  std::optional<std::string> passed = store_.DeviceValue("ageGatePassed");
  std::string age = store_.DeviceValue("ageGateAge").value_or("16+");
  // With nothing stored the gate counts as passed at "16+", so checkPrivacyPolicy is true as well.
  // A stored "0", or an age other than "16+", makes it false.
  bool isPassed = !passed || *passed == "1";
  out.Send("AgeGateStatus",
           json{{"passed", isPassed}, {"age", age}, {"checkPrivacyPolicy", isPassed && age == "16+"}}.dump());
}

void HostSdk::RequestDangerousPermission(const bridge::JArgs& args, Outbox& out) {
  std::string permission = Str(args, 0);
  // The answer depends on the name alone: the prefix must match and the whole name stay under 100
  // bytes. Any other name is refused and echoed as an empty string.
  bool known = permission.rfind("android.permission.", 0) == 0 && permission.size() < 100;
  out.Send("PermissionResponse",
           json{{"permission", known ? permission : std::string()}, {"granted", known}, {"permanentlyDenied", false}}.dump());
}

void HostSdk::TrackEvent(const bridge::JArgs& args, Outbox&) {
  std::optional<std::string> name = OptString(args, 0);
  if (!name || name->empty() || name->size() > 1000 || !analytics) return;
  analytics(json{{"time", store_.Now()}, {"type", "event"}, {"name", *name}, {"parameters", LoggedValue(OptString(args, 1))}});
}

void HostSdk::RecordCustomException(const bridge::JArgs& args, Outbox&) {
  if (!analytics) return;
  analytics(json{{"time", store_.Now()},
                 {"type", "crash"},
                 {"name", LoggedValue(OptString(args, 0))},
                 {"reason", LoggedValue(OptString(args, 1))},
                 {"frames", LoggedValue(OptString(args, 2))}});
}

void HostSdk::RecordFpsValue(const bridge::JArgs& args, Outbox&) {
  if (!analytics) return;
  analytics(json{{"time", store_.Now()}, {"type", "fps"}, {"value", args[0].AsDouble()}});
}

void HostSdk::RequestMoreApps(const bridge::JArgs&, Outbox& out) { out.Send("AdNotAvailable", "moreApps"); }

void HostSdk::RequestServerTime(const bridge::JArgs&, Outbox& out) {
  out.Send("ServerTimeRequestSuccess", std::to_string(store_.Now()));
}

std::optional<std::string> HostSdk::ImagePath(const std::string& url) {
  // Images are local files of the content folder ("images/x.png" or a file
  // address inside it); nothing is downloaded.
  if (url.empty() || url.size() > 2048) return std::nullopt;
  std::string relative = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
  std::error_code error;
  std::filesystem::path root = std::filesystem::weakly_canonical(content_.Folder(), error);
  // Resolves ".." and symbolic links before the comparison, which would otherwise see only the
  // path as written.
  std::filesystem::path path = std::filesystem::weakly_canonical(root / relative, error);
  if (error) return std::nullopt;
  // Compares whole path components, not characters: with root /data/content, the path
  // /data/content2/x.png stops matching at content2. Only a path that begins with all of root's
  // components brings rootEnd to root.end().
  auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  if (rootEnd != root.end() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path.string();
}

void HostSdk::RequestImage(const bridge::JArgs& args, Outbox& out) {
  std::string url = Str(args, 0);
  // Both answers carry this context, so the game can match them to its request. A URL over 2048
  // bytes, which ImagePath refuses too, is echoed as an empty string.
  json context = {{"imageType", Str(args, 2)}, {"id", std::to_string(args[1].AsInt())}, {"imageUrl", url.size() <= 2048 ? url : ""}};
  if (std::optional<std::string> path = ImagePath(url)) {
    out.Send("ImageLoadSuccess", json{{"localPath", *path}, {"imageContext", context}}.dump());
  } else {
    out.Send("ImageLoadFailed",
             json{{"imageContext", context}, {"errorCode", ErrorRecord(error::ImageLoadFailedError, currentMethod_, "no such image")}}
                 .dump());
  }
}

void HostSdk::PreloadImages(const bridge::JArgs&, Outbox& out) { out.Send("ImagePreloadingCompleted"); }

std::string HostSdk::ContentAddress(const std::string& relative) {
  // Starting is tried once: after a failure the flag keeps later calls from trying again, and they
  // go straight to file addresses.
  if (!contentServer_ && !contentServerFailed_) {
    auto server = std::make_shared<ContentServer>(ContentServer::ServedFolders(content_.Folder()));
    std::string why;
    if (server->Start(&why)) {
      contentServer_ = std::move(server);
    } else {
      contentServerFailed_ = true;
      engine::Log::Warning("host: the content server did not start (" + why + "); bundles are offered as files");
    }
  }
  if (contentServer_) {
    // A file the server has no address for also falls through to the file address below.
    if (std::optional<std::string> address = contentServer_->AddressOf(relative)) return *address;
  }
  return "file://" + (content_.Folder() / relative).lexically_normal().string();
}

namespace {

/// The content hash of a bundle file of the content folder as 32 hexadecimal
/// digits, or "" when it cannot be read: the version under which the game
/// caches it, so a rebuilt bundle is fetched again and an unchanged one is not.
std::string FileHash(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return "";
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has failbit set without eofbit, and gives "" instead of the
  // hash of zero bytes.
  if (!in.eof() && in.fail()) return "";
  return engine::ComputeHash128(bytes).ToString();
}

}  // namespace

json HostSdk::AssetBundleList() {
  json list = json::array();
  for (const json& bundle : content_.Document("asset_bundles")["assetBundles"]) {
    json entry = bundle;
    std::string url = bundle["url"].get<std::string>();
    // A URL without a scheme is a path relative to the content folder; one with "://" is passed on
    // unchanged.
    const bool local = url.find("://") == std::string::npos;
    if (local) entry["url"] = ContentAddress(url);
    if (!entry.contains("hash")) entry["hash"] = "";
    // A hash given in the document wins. Otherwise the whole file is read and hashed on each call,
    // as nothing is cached here. Line order matters: the missing key was filled with "" just
    // above.
    if (local && entry["hash"] == "") entry["hash"] = FileHash(content_.Folder() / url);
    if (!entry.contains("type")) entry["type"] = "";
    list.push_back(std::move(entry));
  }
  return list;
}

void HostSdk::RequestAssetBundles(const bridge::JArgs&, Outbox& out) {
  json list = AssetBundleList();
  if (list.empty()) {
    out.Send("AssetBundlesNotAvailable");
  } else {
    out.Send("AssetBundlesAvailable", list.dump());
  }
}

void HostSdk::RequestLocalization(const bridge::JArgs& args, Outbox& out) {
  std::string locale = Str(args, 0);
  bool fallback = args[1].AsBool();
  std::string defaultLocale = content_.Document("localization")["defaultLocale"].get<std::string>();
  // A locale is stored only when its table exists, so a refused request without fallback leaves
  // the earlier choice in place.
  if (locale.size() <= 32 && content_.LocalizationTable(locale)) {
    store_.SetDeviceValue("locale", locale);
    out.Send("LocalizationAvailable", json{{"locale", locale}, {"isDefaultLocale", locale == defaultLocale}}.dump());
  } else if (fallback) {
    store_.SetDeviceValue("locale", defaultLocale);
    out.Send("LocalizationAvailable", json{{"locale", defaultLocale}, {"isDefaultLocale", true}}.dump());
  } else {
    out.Send("LocalizationNotAvailable");
  }
}

void HostSdk::SetNotifications(const bridge::JArgs&, Outbox&) {
  // Any method name routed here other than enableNotifications stores "0".
  store_.SetDeviceValue("notifications", currentMethod_ == "enableNotifications" ? "1" : "0");
}

}  // namespace host
