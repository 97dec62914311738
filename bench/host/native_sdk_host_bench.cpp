// One answered add-currency request of the native SDK host (the call through
// the bridge, the store transaction with its ledger row, the full wallet and
// inventory documents written into the answer, the answer handed to the app)
// against one bare SQLite transaction with one insert at the same durability
// (WAL, synchronous=FULL), in the same folder, in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/common/ratio.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "engine/headless_app.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/native_sdk_host.h"
#include "host/native_sdk/sql.h"

namespace {

static bench::PairedRatio ratio("answered add-currency request / bare SQLite insert transaction",
                                "BM_AddCurrencyAgainstBareTransaction", 3.0);

void BM_AddCurrencyAgainstBareTransaction(benchmark::State& state) {
  // On the build folder's disk, not a memory file system: durability is what is measured.
  std::filesystem::path dir = std::filesystem::current_path() / ("host-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    engine::AppOptions appOptions = engine::HeadlessApp::DefaultOptions();
    appOptions.dataDir = dir / "app";
    appOptions.logToFile = false;
    engine::HeadlessApp app(appOptions);
    host::HostOptions options;
    options.dataDir = dir / "store";
    options.contentDir = host::DefaultContentDir();
    options.answerDelayMs = 0;
    options.seed = 1;
    std::unique_ptr<host::NativeSdkHost> nativeHost = host::InstallNativeSdkHost(app, options);
    bridge::JObject activity =
        bridge::JClass(host::kPlayerActivityClassName).GetStatic<bridge::JObject>("currentActivity");
    host::Database bare(dir / "bare.sqlite");
    bare.Exec("CREATE TABLE rows (id INTEGER PRIMARY KEY, value INTEGER NOT NULL)");
    int64_t n = 0;
    bench::MeasurePair(
        state,
        [&] {
          activity.CallVoid("addCurrencyToWallet", {bridge::JValue(25), bridge::JValue(1), bridge::JValue("Level Complete"),
                                                    bridge::JValue("Bench"), bridge::JValue(), bridge::JValue(), bridge::JValue()});
          nativeHost->WaitIdle();
        },
        [&] { bare.Transaction([&] { bare.Prepare("INSERT INTO rows (value) VALUES (?)").Bind(1, ++n).Run(); }); },
        [&] { app.RunFrame(); });  // delivers (and drops) the answers between iterations, untimed
    nativeHost.reset();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddCurrencyAgainstBareTransaction)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
