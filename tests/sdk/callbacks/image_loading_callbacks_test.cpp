/*
 * Checks the image loading messages, which carry a nested context naming the image along with
 * either a local path or an error. The tests subscribe to a callback object, fire JSON text and
 * compare the fields that arrive. The nested members themselves are required, though the texts
 * inside the context may be missing. A loaded image and the end of preloading are passed on
 * without any JSON.
 */
#include "sdk/callbacks/image_loading_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(ImageLoadingCallbacksTest, SuccessDeliversPathAndNestedContextUnchanged) {
  ImageLoadingCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnImageLoadSuccess.Add(
      "test", [&](const std::optional<std::string>& path, const ImageContext& context) {
        got.push_back(path.value_or("-") + "|" + context.imageType.value_or("-") + "|" +
                      context.id.value_or("-") + "|" + context.imageUrl.value_or("-"));
      });
  callbacks.fireImageLoadSuccess(
      R"({"localPath":"/cache/img/42.png","imageContext":{"imageType":"item","id":"42",)"
      R"("imageUrl":"http://cdn.example/42.png"}})");
  // An empty context is enough for a success, and even the path may be missing. All four fields
  // are then empty optionals, which gives "-|-|-|-".
  callbacks.fireImageLoadSuccess(R"({"imageContext":{}})");
  EXPECT_EQ(got, (std::vector<std::string>{"/cache/img/42.png|item|42|http://cdn.example/42.png",
                                           "-|-|-|-"}));
}

TEST(ImageLoadingCallbacksTest, FailureDeliversContextAndError) {
  ImageLoadingCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnImageLoadFailed.Add("test", [&](const ImageContext& context, const OrvexErrorMessage& e) {
    got.push_back(context.id.value_or("-") + " " + std::to_string(e.id) + " " + e.message.value_or("-"));
  });
  // The error is read from the member called "errorCode", which holds a whole error object and not
  // just a number.
  callbacks.fireImageLoadFailed(
      R"({"imageContext":{"imageType":"bundle","id":"7","imageUrl":"u"},)"
      R"("errorCode":{"id":17,"name":"ImageLoadFailedError","message":"Error loading image"}})");
  EXPECT_EQ(got, (std::vector<std::string>{"7 17 Error loading image"}));
}

TEST(ImageLoadingCallbacksTest, MessagesWithoutTheirMembersRaiseNothing) {
  ImageLoadingCallbacks callbacks;
  int raised = 0;
  callbacks.OnImageLoadSuccess.Add(
      "test", [&](const std::optional<std::string>&, const ImageContext&) { ++raised; });
  callbacks.OnImageLoadFailed.Add("test", [&](const ImageContext&, const OrvexErrorMessage&) { ++raised; });
  // The context must be present, must not be null and must be an object. Its id has to be text, so
  // 42 without quotes throws although "42" is accepted above.
  for (const char* text : {R"({"localPath":"p"})", R"({"localPath":"p","imageContext":null})",
                           R"({"imageContext":"ctx"})", R"({"imageContext":{"id":42}})", "", "{"}) {
    EXPECT_THROW(callbacks.fireImageLoadSuccess(text), JsonError) << text;
  }
  // A failure needs both members. Each of the first two rows leaves one out, and the last two give
  // a null and a bare number where the error object belongs.
  for (const char* text : {R"({"imageContext":{}})", R"({"errorCode":{"id":17}})",
                           R"({"imageContext":{},"errorCode":null})", R"({"imageContext":{},"errorCode":17})"}) {
    EXPECT_THROW(callbacks.fireImageLoadFailed(text), JsonError) << text;
  }
  // Both subscribers share this counter, so zero covers the success and the failure messages
  // together.
  EXPECT_EQ(raised, 0);
}

TEST(ImageLoadingCallbacksTest, LoadedImageAndPreloadingCompleted) {
  ImageLoadingCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnImageLoaded.Add("test", [&](const std::shared_ptr<engine::RgbaImage>& image,
                                          const std::string& path) {
    got.push_back(std::string(image ? "image " : "no image ") + path);
  });
  callbacks.OnImagePreloadingCompleted.Add("test", [&] { got.push_back("preloaded"); });
  // A null image is handed on together with its path and the event is still raised, so subscribers
  // have to check the pointer before using it.
  callbacks.fireImageLoaded(nullptr, "/tmp/a.png");
  callbacks.fireImagePreloadingCompleted();
  EXPECT_EQ(got, (std::vector<std::string>{"no image /tmp/a.png", "preloaded"}));
}

}  // namespace
}  // namespace orvex
