#pragma once
// The account service's dashboard ("openDashboard"): a page over the game
// showing the local account of the maker's account service (its name and
// e-mail from the content's accounts) with a Done button
// ("velmoraDashboardDoneButton", also back). It sends nothing.

#include "bridge/jvalue.h"

namespace host {
class HostContext;
}

namespace host::screens {

void ShowDashboard(HostContext& context, const bridge::JArgs& args);

}  // namespace host::screens
