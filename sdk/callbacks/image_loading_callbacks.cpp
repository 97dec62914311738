/*
 * Passes image-loading results on as events. Native answers are parsed into the private records
 * below, then checked for the members their events cannot go without, and raised last, so a throw
 * at either earlier step means no subscriber is called. Images loaded by the SDK itself skip
 * parsing and are raised as given.
 */
#include "sdk/callbacks/image_loading_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

// Reading the nested members straight into their records is the same as
// re-serialising each member and reading that text, without the copy.
struct ImageLoadSuccessData {
  std::optional<std::string> localPath;
  // Optional although the event needs it, so that absence can be detected after parsing and
  // reported by member name.
  std::optional<ImageContext> imageContext;
  ORVEX_RECORD(ImageLoadSuccessData, localPath, imageContext)
};

struct ImageLoadFailedData {
  std::optional<ImageContext> imageContext;
  std::optional<OrvexErrorMessage> errorCode;
  ORVEX_RECORD(ImageLoadFailedData, imageContext, errorCode)
};

}  // namespace

void ImageLoadingCallbacks::fireImageLoaded(const std::shared_ptr<engine::RgbaImage>& image,
                                            const std::string& localPath) {
  OnImageLoaded.Raise(image, localPath);
}

void ImageLoadingCallbacks::fireImageLoadSuccess(const std::string& response) {
  const auto data = JsonHelper::getObjectFromJson<ImageLoadSuccessData>(response);
  if (!data.imageContext) throw JsonError("ImageLoadSuccess: member \"imageContext\" is missing");
  // localPath is not checked, so subscribers can receive it empty and must test it before use.
  OnImageLoadSuccess.Raise(data.localPath, *data.imageContext);
}

void ImageLoadingCallbacks::fireImageLoadFailed(const std::string& response) {
  const auto data = JsonHelper::getObjectFromJson<ImageLoadFailedData>(response);
  if (!data.imageContext) throw JsonError("ImageLoadFailed: member \"imageContext\" is missing");
  // Checked second, so a response lacking both members reports only imageContext.
  if (!data.errorCode) throw JsonError("ImageLoadFailed: member \"errorCode\" is missing");
  OnImageLoadFailed.Raise(*data.imageContext, *data.errorCode);
}

void ImageLoadingCallbacks::fireImagePreloadingCompleted() { OnImagePreloadingCompleted.Raise(); }

}  // namespace orvex
