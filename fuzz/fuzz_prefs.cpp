// Preferences and settings files from outside (a damaged or hostile file in
// the data folder, a settings file named on the command line). The readers
// refuse what is not their format with a reason and never crash; what the
// preferences reader accepts, written back and read again, writes the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/prefs.h"
#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::Prefs::Values values = engine::Prefs::Parse(text);
    const std::string written = engine::Prefs::Serialize(values);
    const std::string rewritten = engine::Prefs::Serialize(engine::Prefs::Parse(written));
    if (rewritten != written) std::abort();
  } catch (const engine::StorageError&) {
    // refused with a reason: fine
  }
  engine::Settings settings;
  settings.LoadText(text, "fuzz");
  return 0;
}
