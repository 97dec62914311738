// Image loading of OrvexImplementationBase: a routine on the caller's
// component reads the file, or fetches the address through the engine's web
// requests, decodes it into a texture and reports it.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/rgba_image.h"
#include "engine/routine.h"
#include "engine/web/url_text.h"
#include "engine/web/web_request.h"
#include "sdk/callbacks/image_loading_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_implementation_base.h"

namespace orvex {

namespace {

constexpr std::string_view kFileScheme = "file://";

/// Pictures are small; a larger answer is not a picture.
constexpr std::size_t kMaxImageBytes = 16u * 1024u * 1024u;

bool IsWebAddress(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

/// The bytes of the file at `localPath`, or nothing when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& localPath) {
  std::string path = localPath;
  if (path.rfind(kFileScheme, 0) == 0) {
    path.erase(0, kFileScheme.size());
  } else if (path.find("://") != std::string::npos) {
    engine::Log::Warning("Orvex: LoadImage reads files and http(s) addresses; nothing fetched for " +
                         engine::UrlText::Redacted(localPath));
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

engine::Routine LoadImageRoutine(std::string localPath, int32_t width, int32_t height) {
  auto texture = std::make_shared<engine::RgbaImage>(width > 0 ? width : 0, height > 0 ? height : 0);
  std::vector<uint8_t> bytes;
  if (IsWebAddress(localPath)) {
    engine::WebRequestOptions options;
    options.maxBytes = kMaxImageBytes;
    engine::WebRequest request = engine::WebRequest::Get(localPath, options);
    co_await request;
    // A failed request is logged by the web layer; the texture stays as created.
    if (request.Result() == engine::WebResult::Success) bytes = request.Data();
  } else {
    bytes = ReadFile(localPath);
    // The read completes in a later frame, as a download would.
    co_await engine::NextFrame{};
  }
  if (std::optional<engine::RgbaImage> decoded = engine::PngCodec::Decode(bytes)) *texture = std::move(*decoded);
  Orvex::Instance().ImageLoadingCallbacks.fireImageLoaded(texture, localPath);
}

}  // namespace

void OrvexImplementationBase::LoadImage(engine::Component& owner, const std::string& localPath, int32_t width,
                                        int32_t height, int32_t /*textureFormat*/, bool /*mipMap*/) {
  owner.StartRoutine(LoadImageRoutine(localPath, width, height));
}

}  // namespace orvex
