// Asset bundles from outside: the archive and manifest reader over arbitrary
// bytes, and the object-tree check (plus the build of what passes) over
// arbitrary JSON. Neither may crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_template.h"
#include "engine/headless_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  engine::BundleLimits limits;
  limits.maxEntryBytes = 1u << 20;
  limits.maxUnpackedBytes = 4u << 20;
  std::vector<std::string> warnings;
  std::string error;
  engine::Bundle::FromBytes(std::vector<uint8_t>(data, data + size), limits, &error, &warnings);

  const nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!tree.is_discarded() && engine::BundleTemplate::Check(tree, &error)) {
    static engine::HeadlessApp* app = new engine::HeadlessApp();  // one app for the whole run
    engine::GameObject& built = engine::BundleTemplate::Build(app->GetScene(), tree);
    app->GetScene().DestroyTemplate(built);
  }
  return 0;
}
