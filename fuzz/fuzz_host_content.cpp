// The host's content files from outside (an edited or damaged content
// folder): one file of the shipped folder replaced by any bytes. Reading it
// either checks it or throws HostError naming the file; nothing else may
// escape, and a file the check takes loads with the rest of the folder. Content that passes the checks serves every getter of the call
// table and the start-up requests without any failure other than a request's
// own error, and every live event schedules at any time.
//
// Input: byte 0 picks the file (in Content::FileNames() order), the rest is
// its text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/data_paths.h"
#include "engine/log.h"
#include "fuzz/memory_temp.h"
#include "host/native_sdk/call_table.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/random_source.h"
#include "host/native_sdk/store.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path content;  // a copy of the shipped folder, one file replaced per input
  fs::path stores;   // the store of a session over checked content
};

Folders& TheFolders() {
  static Folders* f = new Folders();
  return *f;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz_host_content: %s\n", what.c_str());
  std::abort();
}

// Arguments for one argument list: ordinary values a game sends.
bridge::JArgs Arguments(const std::string& letters) {
  bridge::JArgs args;
  for (char letter : letters) {
    switch (letter) {
      case 'S': args.push_back(bridge::JValue(std::string("25"))); break;
      case 'I': args.push_back(bridge::JValue(int32_t{25})); break;
      case 'L': args.push_back(bridge::JValue(int64_t{100077})); break;
      case 'B': args.push_back(bridge::JValue(true)); break;
      case 'D': args.push_back(bridge::JValue(1.0)); break;
      default: break;
    }
  }
  return args;
}

// A short session over `content`: every getter, then every request that
// takes no argument or one ordinary list, on a fresh store.
void Session(const host::Content& content) {
  const Folders& f = TheFolders();
  fs::remove_all(f.stores);
  fs::create_directories(f.stores);
  int64_t now = 1767268800;
  host::Store store{f.stores, "desktop", content, [&now] { return now; }};
  host::RandomSource random{7};
  host::HostSdk sdk{store, content, random, "desktop"};
  std::lock_guard lock(store.Mutex());
  for (const host::NativeMethodSpec& spec : host::NativeCallTable()) {
    const bridge::JArgs args = Arguments(spec.argumentLists.front());
    try {
      if (spec.returnsString) {
        sdk.Get(spec.name, args);
      } else {
        host::Outbox out;
        store.Db().Transaction([&] { sdk.Handle(spec.name, args, out); });
      }
    } catch (const host::RequestFailed&) {
      // answered with its error
    } catch (const std::exception& e) {
      Broken(std::string(spec.name) + " over checked content failed: " + e.what());
    }
    now += 3600;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  fuzzing::TemporaryFilesInMemory();
  Folders& f = TheFolders();
  f.content = engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-content");
  f.stores = engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-content-store");
  const fs::path shipped = host::DefaultContentDir();
  for (const std::string& name : host::Content::FileNames())
    fs::copy_file(shipped / (name + ".json"), f.content / (name + ".json"), fs::copy_options::overwrite_existing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Folders& f = TheFolders();
  const auto& names = host::Content::FileNames();
  const std::string& name = names[data[0] % names.size()];
  const fs::path file = f.content / (name + ".json");
  const fs::path shipped = host::DefaultContentDir() / (name + ".json");
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    host::Content::ReadDocument(name, text, name + ".json");
  } catch (const host::HostError&) {
    return 0;  // refused, naming the file
  } catch (const std::exception& e) {
    Broken(std::string("reading ") + name + ".json failed without naming it: " + e.what());
  }
  // A file the check takes loads with the rest of the folder and serves.
  Write(file, text);
  std::unique_ptr<host::Content> content;
  try {
    content = std::make_unique<host::Content>(host::Content::Load(f.content));
  } catch (const std::exception& e) {
    Broken("the folder refused a file its check took: " + std::string(e.what()));
  }
  for (const auto& event : content->Document("tiered_events")["tieredEvents"])
    for (int64_t now : {int64_t{0}, int64_t{1767268800}, int64_t{4102444800}}) host::Content::Scheduled(event, now);
  Session(*content);
  fs::copy_file(shipped, file, fs::copy_options::overwrite_existing);
  return 0;
}
