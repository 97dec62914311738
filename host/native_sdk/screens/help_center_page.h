#pragma once
// HelpCenterPage: the native help centre ("showZendeskWebViewHelpCenter"):
// the help-centre articles that match the call's tags first, then the rest,
// each a question with its answer.
//
// Screen "helpCenterPage"; the address label "helpCenterAddress"; article
// cards "helpArticle<i>" (i from 0) in a scroll view; tag chips
// "helpTag<i>"; buttons "helpCenterOpenButton" (the address in the
// browser), "helpCenterContactButton" (the support-request page) and the
// cross "helpCenterCloseButton" (also the back key).

#include <functional>
#include <string>
#include <vector>

#include "host/native_sdk/screens/reward_view.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct HelpArticle {
  std::string question;
  std::string answer;
  std::vector<std::string> tags;
};

struct HelpCenterOptions {
  std::string url;
  std::vector<std::string> tags;
  std::vector<HelpArticle> articles;
  Localize localize;
  std::function<void(const std::string& url)> openUrl;
  /// The support-request page ("" hides the contact button).
  std::string contactUrl;
  std::function<void()> onClose;
};

class HelpCenterPage {
 public:
  static constexpr const char* kScreenName = "helpCenterPage";

  /// The host's own help-centre articles.
  static std::vector<HelpArticle> BuiltInArticles();
  /// `articles` with those sharing a tag with `tags` first (stable).
  static std::vector<HelpArticle> Ordered(std::vector<HelpArticle> articles, const std::vector<std::string>& tags);

  static engine::GameObject& Show(ScreenLayer& layer, HelpCenterOptions options);
};

}  // namespace host::screens
