// The host's request arguments, from outside: any native method of the call
// table with any arguments of its argument lists (strings of any bytes, made
// valid UTF-8 as the bridge does; numbers at their edges), against one store
// that lives for the whole run. No request may crash, and whatever the
// requests did, the ledger still adds up to every balance and amount.
//
// Input: byte 0 picks the method, byte 1 its argument list; then per
// argument S: a length byte (255: null) and that many bytes, I: 4 bytes,
// L: 8, B: 1, D: 8 (a double's bits).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/data_paths.h"
#include "engine/log.h"
#include "host/native_sdk/call_table.h"
#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/random_source.h"
#include "host/native_sdk/store.h"

namespace {

/// The store's folder: in memory where the system has one, since every
/// request commits (and syncs) a transaction.
std::filesystem::path StoreFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) ::setenv("TMPDIR", "/dev/shm", 1);
  return engine::DataPaths::MakeTemporaryDir("skyhop-fuzz-host");
}

struct Host {
  host::Content content = host::Content::Load(host::DefaultContentDir());
  std::filesystem::path dir = StoreFolder();
  int64_t now = 1767268800;
  host::Store store{dir, "desktop", content, [this] { return now; }};
  host::RandomSource random{7};
  host::HostSdk sdk{store, content, random, "desktop"};
  std::size_t runs = 0;
};

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <class T>
  T Bits() {
    T value{};
    uint8_t bytes[sizeof(T)] = {};
    for (uint8_t& b : bytes) b = Byte();
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  bridge::JValue Text() {
    const uint8_t length = Byte();
    if (length == 255) return bridge::JValue();
    std::string text;
    for (uint8_t i = 0; i < length && at_ < size_; ++i) text += static_cast<char>(Byte());
    return bridge::JValue(std::move(text));
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Host* h = new Host();  // one store for the whole run, as a player's
  const auto& table = host::NativeCallTable();
  Reader in(data, size);
  const host::NativeMethodSpec& spec = table[in.Byte() % table.size()];
  const std::string& letters = spec.argumentLists[in.Byte() % spec.argumentLists.size()];
  bridge::JArgs args;
  for (char letter : letters) {
    switch (letter) {
      case 'S': args.push_back(in.Text()); break;
      case 'I': args.push_back(bridge::JValue(in.Bits<int32_t>())); break;
      case 'L': args.push_back(bridge::JValue(in.Bits<int64_t>())); break;
      case 'B': args.push_back(bridge::JValue((in.Byte() & 1) != 0)); break;
      case 'D': args.push_back(bridge::JValue(in.Bits<double>())); break;
      default: break;
    }
  }
  args = host::WithValidText(args);
  h->now += 3600;  // days pass: daily bonus, token expiry
  std::lock_guard lock(h->store.Mutex());
  try {
    if (spec.returnsString) {
      h->sdk.Get(spec.name, args);
    } else {
      host::Outbox out;
      h->store.Db().Transaction([&] { h->sdk.Handle(spec.name, args, out); });
    }
  } catch (const host::RequestFailed&) {
    // answered with its error, nothing changed
  } catch (const std::exception&) {
    // the host answers these as a failed request too
  }
  if (++h->runs % 512 == 0 && !h->store.CheckLedger().empty()) std::abort();
  return 0;
}
