#include "sdk/privacy/partner_container_view.h"

#include "engine/app.h"
#include "engine/clone_context.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "sdk/privacy/screen_text.h"

namespace orvex {

void PartnerContainerView::Setup(const std::string& title, const std::string& address) {
  url = address;
  if (titleLabel) titleLabel->text = screen_text::Shown(title, "a partner name");
  if (urlLabel) urlLabel->text = screen_text::Shown(address, "a partner address");
}

void PartnerContainerView::OnViewClicked() { GetApp().GetServices().OpenURL(url); }

void PartnerContainerView::Awake() {
  // Bound here, not in the template: a listener copied with the template
  // would call the template's view.
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnViewClicked(); });
}

void PartnerContainerView::OnCloned(const engine::CloneContext& context) {
  titleLabel = context.Map(titleLabel);
  urlLabel = context.Map(urlLabel);
}

}  // namespace orvex
