#pragma once
// The native SDK host: the desktop stand-in of the native side of the game's
// service SDK. Installed into an app, it registers itself as the player
// activity ("currentActivity" of the engine's player class) in the
// in-process bridge runtime, answers every native method, keeps the player's
// data in SQLite under the data folder, and sends its answers as messages to
// "OrvexSDK" from its own thread. docs/host.md describes it.
//
//   host::HostOptions options;
//   options.dataDir = app.DataDir();
//   std::unique_ptr<host::NativeSdkHost> nativeHost = host::InstallNativeSdkHost(app, options);
//   ... run frames; call nativeHost->WaitIdle() before a frame for a
//   deterministic run ...
//   nativeHost.reset();   // before the app goes
//
// The handle unregisters the activity, stops the host thread and closes the
// store when destroyed; destroy it before the app.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/native_sdk/host_context.h"

namespace host {

/// How the host is set up.
struct HostOptions {
  /// Folder of the store ("orvex_host.sqlite"), its lock and the analytics
  /// file. Default: the app's data folder.
  std::optional<std::filesystem::path> dataDir;
  /// Folder of the content JSON files. Default: the checkout's or install's
  /// "content" folder (see docs/host.md).
  std::optional<std::filesystem::path> contentDir;
  /// Name of this local device; a second name is a second device with its
  /// own local save (a different save leads to a merge conflict on login).
  std::string device = "desktop";
  /// Delay between a request and its answer, milliseconds.
  int answerDelayMs = 3;
  /// Seed of the random source of gacha draws and wheel spins (absent: the
  /// clock).
  std::optional<uint64_t> seed;
  /// Registers the host's screens (absent: no screens; the dialog methods
  /// then answer as if the player closed them at once).
  ScreenInstaller screens;
  /// Clock of the host in seconds since the epoch (absent: the system clock);
  /// tests set it to move days.
  std::function<int64_t()> clock;
  /// A link that opened the game ("skyhop://reward?token=WELCOME100"):
  /// announced with DeepLinkReceived (and RewardTokenReceived for a known
  /// token) right after the start-up answers.
  std::optional<std::string> deepLink;
  /// Deterministic frames for headless runs: answers are held by the host
  /// and handed to the app only by Flush(), which a frame system calls in
  /// every frame's systems step (after waiting for every request so far).
  /// An answer then reaches the game in the same frame every run, however
  /// the host thread is scheduled.
  bool syncEachFrame = false;
  /// Called with each message as the host hands it to the app (on the host
  /// thread, or with syncEachFrame on the thread calling Flush); the wire
  /// console prints them.
  std::function<void(const std::string& message, const std::string& text)> onMessage;
  /// Redeems a social token at "userLogin" (provider, social id, token):
  /// true when the sign-in service issued it for that account and it was
  /// not used before. Called on the host thread. Absent: any non-empty token
  /// of the social network and the games platform is taken (the wire
  /// console, which has no sign-in services). The maker's account service's
  /// token is always checked by the host itself.
  std::function<bool(const std::string& provider, const std::string& socialId, const std::string& token)>
      verifySocialToken;
  /// Called with each native call the host accepts, on the calling thread,
  /// before it is answered; the wire console prints them.
  std::function<void(const std::string& method, const bridge::JArgs& args)> onCall;
};

/// The installed host (owning handle).
class NativeSdkHost {
 public:
  virtual ~NativeSdkHost() = default;
  /// Waits until every request made so far is answered and its messages
  /// are queued to the app.
  virtual void WaitIdle() = 0;
  /// WaitIdle(), then hands every held answer to the app (with
  /// syncEachFrame; without it answers are never held). Main thread.
  virtual void Flush() = 0;
  /// The host's context (as screen handlers get it).
  virtual HostContext& Context() = 0;
  /// Problems found by checking the store against its ledger (empty: sound).
  virtual std::vector<std::string> CheckStore() = 0;
};

/// Installs the host into `app` (see the file comment). Throws
/// host::HostError with a clear message when the store cannot be opened
/// (another process holds the data folder) or the content is malformed.
std::unique_ptr<NativeSdkHost> InstallNativeSdkHost(engine::App& app, HostOptions options = {});

/// Class name of the host's activity object.
inline constexpr const char* kHostActivityClassName = "com.skyhop.host.OrvexHostActivity";
/// The engine's player class holding "currentActivity".
inline constexpr const char* kPlayerActivityClassName = "com.skyhop.engine.SkyhopPlayerActivity";

}  // namespace host
