/*
 * Answers the game's native calls in-process. A call arrives through the registered activity
 * class, is checked against the call table, and is then either answered on the calling thread or
 * queued for a single worker thread. The worker runs each request in a store transaction, gathers
 * its messages in an Outbox and posts them to the app, or holds them for Flush when syncEachFrame
 * is set. Stored data is guarded by the store's mutex; the queue, the held answers and the frame
 * system's link each have their own. Construction starts the worker before Install publishes the
 * activity, and destruction withdraws the activity before stopping the worker.
 */
#include "host/native_sdk/native_sdk_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "bridge/class_builder.h"
#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/runtime.h"
#include "engine/app.h"
#include "engine/log.h"
#include "host/native_sdk/call_table.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/random_source.h"
#include "host/native_sdk/store.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kReceiver = "OrvexSDK";
constexpr const char* kAnalyticsFile = "orvex_analytics.jsonl";

class HostCore;

/// Shared between the host and its frame system, which the app owns and may
/// outlive the host.
struct SyncLink {
  // Held for the whole of a Step, so the host cannot be cleared while its Flush is running.
  std::mutex mutex;
  // Null once the host's destructor has detached it; Step then does nothing.
  HostCore* host = nullptr;
};

class SyncSystem final : public engine::FrameSystem {
 public:
  explicit SyncSystem(std::shared_ptr<SyncLink> link) : link_(std::move(link)) {}
  void Step(double) override;
  int Order() const override { return 1000; }  // after physics

 private:
  std::shared_ptr<SyncLink> link_;
};

// One object plays all three roles: Context() and Store() return *this, so screen handlers share
// the store and lock that the worker uses.
class HostCore final : public NativeSdkHost, public HostContext, public ScreenStore {
 public:
  HostCore(engine::App& app, HostOptions options);
  ~HostCore() override;

  // NativeSdkHost
  void WaitIdle() override;
  void Flush() override;
  HostContext& Context() override { return *this; }
  std::vector<std::string> CheckStore() override {
    std::lock_guard lock(store_->Mutex());
    return store_->CheckLedger();
  }

  // HostContext
  const nlohmann::json& Content(const std::string& name) const override { return content_.Document(name); }
  std::string Locale() const override {
    std::lock_guard lock(store_->Mutex());
    return sdk_->Locale();
  }
  std::string Localized(const std::string& key, const std::string& fallback) const override {
    std::lock_guard lock(store_->Mutex());
    return sdk_->Localize(key, fallback);
  }
  ScreenStore& Store() override { return *this; }
  void Reply(const std::string& messageName, const std::string& text) override {
    // Queued rather than posted directly, so that a screen's answer keeps its place behind the
    // requests made before it.
    Enqueue(Task{Task::Kind::Reply, messageName, {}, text, nullptr, Clock::now()});
  }
  bool Call(const std::string& method, const bridge::JArgs& args) override;
  engine::App& App() override { return app_; }
  uint64_t Random(uint64_t bound) override { return random_.Below(bound); }
  int64_t Now() const override { return store_->Now(); }
  std::string SplashScreenType() const override {
    std::lock_guard lock(store_->Mutex());
    std::string type = store_->DeviceValue("splashType").value_or("");
    // A stored type that the content does not define is reported as empty, just like a type that
    // was not set.
    return content_.SplashScreen(type) ? type : "";
  }

  // ScreenStore
  ConsentState Consent() override { return Locked([&] { return sdk_->Consent(); }); }
  void SetPrivacyAccepted(bool accepted) override { SetDevice("privacyAccepted", accepted ? "1" : "0"); }
  void SetAgeGate(bool passed, const std::string& age) override {
    // One transaction for both values, so the pass flag is not stored apart from the age it
    // belongs to.
    Write([&] {
      store_->SetDeviceValue("ageGatePassed", passed ? "1" : "0");
      store_->SetDeviceValue("ageGateAge", age.substr(0, 32));
    });
  }
  void SetConsent(const std::string& key, bool granted) override {
    // A bad key is dropped without an error to the caller. The limit counts bytes before the
    // prefix is added.
    if (key.empty() || key.size() > 100) return;
    SetDevice("consent." + key, granted ? "1" : "0");
  }
  DailyBonusState DailyBonus() override { return Locked([&] { return sdk_->DailyBonus(); }); }
  int64_t TieredPoints(int32_t id) override { return Locked([&] { return sdk_->TieredPoints(id); }); }
  std::vector<int32_t> ClaimedTiers(int32_t id) override { return Locked([&] { return sdk_->ClaimedTiers(id); }); }
  int64_t CurrencyBalance(int32_t id) override {
    return Locked([&] { return store_->Balance(store_->Player(), id); });
  }
  int64_t ItemAmount(int32_t id) override { return Locked([&] { return store_->ItemAmount(store_->Player(), id); }); }
  std::optional<std::string> ScreenValue(const std::string& key) override {
    // The prefix keeps the screens' keys apart from the host's own device values, such as
    // "splashType".
    return Locked([&] { return store_->DeviceValue("screen." + key); });
  }
  void SetScreenValue(const std::string& key, const std::string& value) override {
    // A value of exactly 65536 bytes is still stored; one byte more and the call is ignored.
    if (key.empty() || key.size() > 100 || value.size() > 64 * 1024) return;
    SetDevice("screen." + key, value);
  }

  /// The bridge's entry: one native call of the game.
  bridge::JValue Dispatch(const std::string& method, const bridge::JArgs& args);
  void Install(const ScreenInstaller& screens);
  void Uninstall();

 private:
  // One unit of work for the worker. For a Reply, `method` holds the message name and `text` its
  // body; `args` serve the other two kinds, and `entry` is set only for a Handler.
  struct Task {
    enum class Kind { Request, Reply, Handler } kind;
    std::string method;
    bridge::JArgs args;
    std::string text;
    // Borrowed, so it must stay valid until the worker has run the task.
    const NativeMethods::Entry* entry;
    Clock::time_point due;
  };

  template <class F>
  auto Locked(F&& read) -> decltype(read()) {
    std::lock_guard lock(store_->Mutex());
    return read();
  }
  template <class F>
  void Write(F&& work) {
    std::lock_guard lock(store_->Mutex());
    store_->Db().Transaction(work);
  }
  void SetDevice(const std::string& key, const std::string& value) {
    Write([&] { store_->SetDeviceValue(key, value); });
  }

  void Enqueue(Task task);
  void Run();
  void Process(Task& task);
  void Deliver(const Outbox& out);
  void WriteAnalytics(const nlohmann::json& line);

  engine::App& app_;
  // Must stay declared before content_ and random_: their initialisers read it, and members are
  // initialised in declaration order.
  HostOptions options_;
  host::Content content_;
  RandomSource random_;
  // Declared before sdk_, which is built on it, so that sdk_ is destroyed first.
  std::unique_ptr<host::Store> store_;
  std::unique_ptr<HostSdk> sdk_;
  NativeMethods methods_;
  int analytics_ = -1;  // the analytics file, appended to; -1 when it cannot be opened
  std::shared_ptr<SyncLink> link_;
  bool deepLinkSent_ = false;

  // Guards queue_, busy_ and stop_.
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::condition_variable idle_;
  std::deque<Task> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
  /// Answers waiting for Flush() (syncEachFrame).
  std::mutex heldMutex_;
  std::vector<std::pair<std::string, std::string>> held_;
};

void SyncSystem::Step(double) {
  std::lock_guard lock(link_->mutex);
  if (link_->host) link_->host->Flush();
}

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

HostCore::HostCore(engine::App& app, HostOptions options)
    : app_(app),
      options_(std::move(options)),
      content_(host::Content::Load(options_.contentDir.value_or(DefaultContentDir()))),
      random_(options_.seed.value_or(static_cast<uint64_t>(Clock::now().time_since_epoch().count()))) {
  std::filesystem::path dataDir = options_.dataDir.value_or(app.DataDir());
  std::function<int64_t()> clock = options_.clock ? options_.clock : std::function<int64_t()>(SystemSeconds);
  store_ = std::make_unique<host::Store>(dataDir, options_.device.empty() ? "desktop" : options_.device, content_, clock);
  sdk_ = std::make_unique<HostSdk>(*store_, content_, random_, options_.device);
  sdk_->verifySocialToken = options_.verifySocialToken;
  {
    std::lock_guard lock(store_->Mutex());
    store_->Db().Transaction([&] { store_->Player(); });  // the device's player exists from the start
  }
  // Only analytics are optional: a HostError here leaves analytics_ at -1 and the host runs on,
  // while an error from the store above leaves the constructor.
  try {
    analytics_ = host::Store::OpenDataFile(dataDir / kAnalyticsFile, O_WRONLY | O_APPEND);
  } catch (const HostError& failure) {
    engine::Log::Warning(std::string(failure.what()) + "; analytics are not recorded");
  }
  sdk_->analytics = [this](const nlohmann::json& line) { WriteAnalytics(line); };
  link_ = std::make_shared<SyncLink>();
  link_->host = this;
  if (options_.syncEachFrame) app_.AddSystem(std::make_unique<SyncSystem>(link_));
  // Started last, so that Run finds every member set up.
  thread_ = std::thread([this] { Run(); });
}

HostCore::~HostCore() {
  Uninstall();
  {
    // Waits for a Step in progress. This must come before stop_ is set, because that Step's Flush
    // relies on the worker to empty the queue.
    std::lock_guard lock(link_->mutex);
    link_->host = nullptr;
  }
  {
    std::lock_guard lock(queueMutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  queueChanged_.notify_all();
  // Tasks still in the queue are dropped: Run leaves its loop on stop_ without working them off.
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since the worker may be writing analytics until then.
  if (analytics_ >= 0) ::close(analytics_);
}

void HostCore::Install(const ScreenInstaller& screens) {
  // Handlers are entered before the activity is published, because Dispatch reads methods_ without
  // a lock.
  if (screens) screens(methods_);
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  bridge::ClassBuilder builder = runtime.RegisterClass(kHostActivityClassName);
  for (const NativeMethodSpec& spec : NativeCallTable()) {
    std::string name = spec.name;
    builder.Method(name, spec.returnsString ? bridge::Returns::String : bridge::Returns::Nothing,
                   bridge::InstanceMethodFn([this, name](const bridge::JObject&, const bridge::JArgs& args) {
                     return Dispatch(name, args);
                   }));
  }
  bridge::JObject activity = bridge::JObject::Create(kHostActivityClassName);
  runtime.RegisterClass(kPlayerActivityClassName).StaticField("currentActivity", bridge::JValue(activity));
}

void HostCore::Uninstall() {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  if (runtime.HasClass(kPlayerActivityClassName)) {
    runtime.SetStatic(kPlayerActivityClassName, "currentActivity", bridge::JValue());
  }
  // The registered methods capture this host, so they must be gone before it is destroyed.
  runtime.UnregisterClass(kHostActivityClassName);
}

// A screen's handler takes precedence over the SDK. Whatever returns a string is answered before
// this returns; a queued call returns an empty value at once, and any answer follows later as a
// message.
bridge::JValue HostCore::Dispatch(const std::string& method, const bridge::JArgs& rawArgs) {
  const NativeMethodSpec* spec = FindNativeMethod(method);
  // The arguments are part of the lookup: a known name with the wrong argument list fails like an
  // unknown name.
  if (!spec || !MatchingArgumentList(*spec, rawArgs)) {
    throw bridge::JavaException(bridge::JavaException::NoSuchMethod,
                                std::string(kHostActivityClassName) + "." + method + DescribeArguments(rawArgs));
  }
  const bridge::JArgs args = WithValidText(rawArgs);
  if (options_.onCall) options_.onCall(method, args);
  if (const NativeMethods::Entry* entry = methods_.Find(method)) {
    // A string-returning handler runs here whatever its runsOn says, because the caller needs the
    // value now. No store lock is held, as the context's store methods take it themselves.
    if (entry->runsOn == RunsOn::MainThread || spec->returnsString) {
      NativeResult result = entry->handler(*this, args);
      return spec->returnsString ? bridge::JValue(result) : bridge::JValue();
    }
    Enqueue(Task{Task::Kind::Handler, method, args, {}, entry, Clock::now()});
    return {};
  }
  if (spec->returnsString) {
    // This read does not wait for the queue, so it may not yet see the effect of requests made
    // just before it.
    std::lock_guard lock(store_->Mutex());
    return bridge::JValue(sdk_->Get(method, args));
  }
  Enqueue(Task{Task::Kind::Request, method, args, {}, nullptr, Clock::now()});
  return {};
}

// True means that the call was accepted, not that it has been answered: it may still be in the
// queue.
bool HostCore::Call(const std::string& method, const bridge::JArgs& args) {
  try {
    Dispatch(method, args);
    return true;
  } catch (const bridge::JavaException& failure) {
    engine::Log::Warning("host: a screen called an unknown native method " + failure.Message());
    return false;
  }
}

void HostCore::Enqueue(Task task) {
  // Callers pass the current time as `due`. With a delay of 3, two requests made at time t are
  // both due at t + 3 ms, so the delays of a burst do not add up. A negative delay counts as 0.
  task.due += std::chrono::milliseconds(std::max(0, options_.answerDelayMs));
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(task));
  }
  queueChanged_.notify_all();
}

// Must not be called from a task on the worker: busy_ stays true until that task ends, so it would
// wait for itself. It also returns when the host is stopping, even with tasks left.
void HostCore::WaitIdle() {
  std::unique_lock lock(queueMutex_);
  idle_.wait(lock, [&] { return (queue_.empty() && !busy_) || stop_; });
}

void HostCore::Run() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueChanged_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) break;
    // Answers keep their order: the next task waits for its own due time.
    Clock::time_point due = queue_.front().due;
    if (Clock::now() < due) {
      // Only stop_ ends this wait early; a newly queued task does not. The loop then starts over
      // and finds the due time passed.
      queueChanged_.wait_until(lock, due, [&] { return stop_; });
      if (stop_) break;
      continue;
    }
    Task task = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is released, so WaitIdle cannot take the emptied queue for idle while
    // the task is still running.
    busy_ = true;
    // Process runs unlocked, since a handler may call Reply or Call, which lock the queue again in
    // Enqueue.
    lock.unlock();
    // An exception leaving the thread function would end the program, so a failed task is logged
    // and the next one runs.
    try {
      Process(task);
    } catch (const std::exception& failure) {
      engine::Log::Error(std::string("host: ") + task.method + " failed: " + failure.what());
    }
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

void HostCore::Process(Task& task) {
  Outbox out;
  switch (task.kind) {
    case Task::Kind::Reply:
      out.Send(task.method, task.text);
      break;
    case Task::Kind::Handler:
      // Leaves `out` empty: a handler that answers through Reply queues a separate task.
      task.entry->handler(*this, task.args);
      break;
    case Task::Kind::Request: {
      // Released at the end of this case, so Deliver runs its callbacks without the store lock.
      std::lock_guard lock(store_->Mutex());
      try {
        store_->Db().Transaction([&] {
          sdk_->Handle(task.method, task.args, out);
          // Comes after Handle so that the link's messages follow the answers to "init". If
          // AnnounceToken throws, the flag stays false and the next "init" tries again.
          if (task.method == "init" && options_.deepLink && !deepLinkSent_) {
            sdk_->AnnounceToken(*options_.deepLink, out);
            deepLinkSent_ = true;
          }
        });
      } catch (const RequestFailed& failed) {
        // Replaces the whole list, so messages gathered before the failure are not sent for work
        // that did not complete.
        out.messages = {{failed.messageName, failed.payload}};
      } catch (const std::exception& failure) {
        engine::Log::Error(std::string("host: ") + task.method + ": " + failure.what());
        out.messages = {HostSdk::StoreFailureAnswer(task.method, task.args, failure.what())};
      }
      break;
    }
  }
  Deliver(out);
}

void HostCore::Flush() {
  WaitIdle();
  std::vector<std::pair<std::string, std::string>> held;
  {
    std::lock_guard lock(heldMutex_);
    // Taking the list out lets the callbacks run without the lock; answers that arrive meanwhile
    // wait for the next Flush.
    held.swap(held_);
  }
  for (const auto& [name, text] : held) {
    if (options_.onMessage) options_.onMessage(name, text);
    app_.GetMessages().Post({kReceiver, name, text});
  }
}

void HostCore::Deliver(const Outbox& out) {
  if (options_.syncEachFrame) {
    std::lock_guard lock(heldMutex_);
    held_.insert(held_.end(), out.messages.begin(), out.messages.end());
    return;
  }
  for (const auto& [name, text] : out.messages) {
    if (options_.onMessage) options_.onMessage(name, text);
    app_.GetMessages().Post({kReceiver, name, text});
  }
}

void HostCore::WriteAnalytics(const nlohmann::json& line) {
  if (analytics_ < 0) return;
  // Compact output keeps each record on one line. The replace handler substitutes invalid UTF-8,
  // where the default one would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text: if 120 of 200 bytes go out, the next round starts at
    // offset 120 with 80 left.
    const ssize_t n = ::write(analytics_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses analytics lines, never the game
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::unique_ptr<NativeSdkHost> InstallNativeSdkHost(engine::App& app, HostOptions options) {
  // Copied first, because the options are moved into the core on the next line.
  ScreenInstaller screens = options.screens;
  auto core = std::make_unique<HostCore>(app, std::move(options));
  core->Install(screens);
  return core;
}

}  // namespace host
