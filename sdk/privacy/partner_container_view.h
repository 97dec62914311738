#pragma once
// PartnerContainerView: one row of the partner list on the privacy settings
// screen: the partner's name and address; clicking the row opens the
// address in the system browser. Rows are copies of the settings screen's
// "partnerRowTemplate".

#include <string>

#include "engine/component.h"

namespace engine {
class TextLabel;
}

namespace orvex {

class PartnerContainerView : public engine::Cloneable<PartnerContainerView> {
 public:
  /// The two labels of the row (children of its object).
  engine::TextLabel* titleLabel = nullptr;
  engine::TextLabel* urlLabel = nullptr;
  /// The address the row opens.
  std::string url;

  /// Keeps `url` and shows both texts (as data, never markup).
  void Setup(const std::string& title, const std::string& url);
  /// Opens `url` in the system browser (only web addresses are opened).
  void OnViewClicked();

  /// Binds the row's button to `OnViewClicked`.
  void Awake() override;
  void OnCloned(const engine::CloneContext& context) override;
};

}  // namespace orvex
