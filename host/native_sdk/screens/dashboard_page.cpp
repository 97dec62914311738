/*
 * Builds a one-button dialog that shows a local account from the "accounts" content. The text
 * starts as the no-account sentence and is replaced when an entry with the matching provider turns
 * up, so absent or misshapen content still gives a readable page. Done carries no action, because
 * the click itself closes the dialog.
 */
#include "host/native_sdk/screens/dashboard_page.h"

#include <string>

#include <nlohmann/json.hpp>

#include "host/native_sdk/host_context.h"
#include "host/native_sdk/screens/dialog_screen.h"
#include "host/native_sdk/screens/handler_support.h"

namespace host::screens {

void ShowDashboard(HostContext& context, const bridge::JArgs&) {
  std::string who = "No account of the account service on this computer.";
  const nlohmann::json& accounts = context.Content("accounts");
  if (accounts.contains("accounts") && accounts["accounts"].is_array()) {
    for (const nlohmann::json& account : accounts["accounts"]) {
      if (!account.is_object() || account.value("provider", std::string()) != "velmoraConnect") continue;
      const std::string name =
          account.value("givenName", std::string()) + " " + account.value("familyName", std::string());
      who = name + "\n" + account.value("socialId", std::string()) +
            "\n\nYour progress in Skyhop Plane is kept with this account on every device you sign in on.";
      // The first match wins; later entries of the same provider are not shown.
      break;
    }
  }
  DialogSpec spec{"velmoraDashboard", "Your Velmora account", who,
                  {{"velmoraDashboardDoneButton", "Done", ButtonRole::Primary, {}}}};
  spec.headerColor = engine::Color::FromBytes(124, 77, 214);
  spec.backButton = 0;
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

}  // namespace host::screens
