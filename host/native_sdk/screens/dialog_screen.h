#pragma once
// DialogScreen: the native message dialog: a title, a message and one to
// three answer buttons. Every native dialog call of the SDK (plain notice,
// merge conflict, sync error, merge failed, unauthorised account, permission
// request) is one of these with its own screen and button names.
//
// A click closes the dialog first and then runs the button's action, so an
// action may open the next dialog. The back key clicks the button named by
// `backButton` (none: the dialog waits for an answer).

#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "host/native_sdk/screens/screen_kit.h"

namespace engine {
class GameObject;
}

namespace host::screens {

class ScreenLayer;

struct DialogSpec {
  /// Object name of the screen ("nativeDialog").
  std::string screenName;
  std::string title;
  std::string message;
  /// Answer buttons, left to right.
  std::vector<ButtonSpec> buttons;
  engine::Color headerColor = colors::kHeader;
  /// Index into `buttons` that the back key clicks.
  std::optional<std::size_t> backButton;
};

class DialogScreen {
 public:
  /// Object names inside every dialog: the title and message labels.
  static constexpr const char* kTitleName = "dialogTitle";
  static constexpr const char* kMessageName = "dialogMessage";

  static engine::GameObject& Show(ScreenLayer& layer, DialogSpec spec);
};

}  // namespace host::screens
