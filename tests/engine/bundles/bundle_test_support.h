#pragma once
// Bundles made in memory for the tests: a valid one, and the pieces to make
// broken ones.

#include <string>
#include <vector>

#include "engine/bundles/bundle_archive.h"
#include "engine/png_codec.h"
#include "engine/rgba_image.h"

namespace engine::bundletest {

inline std::vector<uint8_t> Png(int w = 4, int h = 4) { return PngCodec::Encode(RgbaImage(w, h, Color::White())); }

inline std::string Manifest(const std::string& pictures, const std::string& templates = "[]",
                            const std::string& animations = "[]") {
  return R"({"format":"skyhop-bundle","version":1,"name":"test","pictures":)" + pictures +
         R"(,"animations":)" + animations + R"(,"templates":)" + templates + "}";
}

constexpr const char* kScreen = R"({"name":"Screen","layout":{"size":[400,300]},"panel":{"color":"#102030"},
  "children":[{"name":"Title","layout":{"position":[0,-100],"size":[300,40]},"text":{"text":"<b>Hi</b>","fontSize":30}},
              {"name":"Ok","button":{"caption":"OK","action":"Confirm","color":"#00ff0080"}},
              {"name":"Hidden","active":false,"image":{"sprite":"dot"}}]})";

/// A bundle with a picture "dot", an animation "Blink" and the template "Screen".
inline std::vector<uint8_t> ValidBundle() {
  BundleWriter writer;
  writer.Add("manifest.json", Manifest(R"([{"name":"dot","path":"pictures/dot.png","pixelsPerUnit":50}])",
                                       R"([{"name":"Screen","path":"templates/screen.json"}])",
                                       R"([{"name":"Blink","frames":["dot","dot"],"framesPerSecond":4,"loop":false}])"));
  writer.Add("pictures/dot.png", Png());
  writer.Add("templates/screen.json", std::string_view(kScreen));
  return writer.Finish();
}

}  // namespace engine::bundletest
