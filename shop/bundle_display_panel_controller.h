#pragma once
// BundleDisplayPanelController: the bundle display of a shop tab. It shows one
// bundle at a time: title, description, contents, prices (a running
// promotion's prices in red, the catalogue price struck through beside
// them), promotion status and pictures, and buys it with in-game currency
// through the SDK, with the player's perks applied.
//
// Pictures are loaded by the SDK's LoadImage (a file or an address) and come
// back through its image events; `panelInstance` is the panel that showed a
// bundle last, whose pictures those events fill. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/subscriptions.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextLabel;
struct RgbaImage;
}  // namespace engine

namespace orvex {
class Bundle;
class Entry;
class Inventory;
class OrvexErrorMessage;
class OrvexGameDataHelper;
class Promotion;
class Wallet;
struct ImageContext;
struct PerkItem;
}  // namespace orvex

namespace skyhop {

class ShopPanelController;

class BundleDisplayPanelController : public engine::Cloneable<BundleDisplayPanelController> {
 public:
  static constexpr int32_t kChestBundleId = 100100;
  /// Promoted prices.
  static constexpr engine::Color kPromotionRed{0.76f, 0.1f, 0.11f, 1.0f};
  static constexpr int32_t kPictureSize = 512;

  /// The panel that showed a bundle last (null before the first).
  static BundleDisplayPanelController* panelInstance;

  engine::Ref<engine::TextLabel> bundleTitleText;
  /// The title's colour when the bundle has no "color" property.
  engine::Color titleColor = engine::Color::White();
  engine::Ref<engine::TextLabel> bundleDescriptionText;
  engine::Ref<engine::TextLabel> starsCostText;
  engine::Ref<engine::TextLabel> diamondCostText;
  /// The catalogue prices, struck through, beside promoted ones.
  engine::Ref<engine::TextLabel> starsOldCostText;
  engine::Ref<engine::TextLabel> diamondOldCostText;
  engine::Ref<engine::TextLabel> listOfItemsInBundle;
  engine::Ref<engine::Button> buyButton;
  /// Image-store name of the chest's local picture.
  std::string gachaImage;
  engine::Ref<engine::Image> bundleImage;
  engine::Ref<engine::Image> stickerImage;
  engine::Ref<engine::Image> promoImage;
  engine::Ref<engine::Button> promotionScreenButton;
  /// The shop this panel belongs to (its tabs panel and rebuild).
  engine::Ref<ShopPanelController> shopPanelController;

  ~BundleDisplayPanelController() override;

  void SetupBundleDisplayPanel(const std::shared_ptr<orvex::Bundle>& bundle, const orvex::Entry& entry);
  void BuyBundle();
  bool CanAffordBundle() const;
  void BuyBundleFromSDK();
  void ShowPromotionScreen();
  /// The close button: hides this panel.
  void ClosePanel();

  void OnImageLoaded(const std::shared_ptr<engine::RgbaImage>& texture, const std::string& localPath);
  void OnImageLoadSuccess(const std::optional<std::string>& localPath, const orvex::ImageContext& imageContext);
  void OnImageLoadFailed(const orvex::ImageContext& imageContext, const orvex::OrvexErrorMessage& errorMessage);
  void OnPromotionAmountBought(int32_t promotionId, int32_t currentAmount, bool maxAmountReached);

  /// The perks of buying a bundle: "DiamondsDiscountPerk" (a diamonds price
  /// reduction by perk 100847's "value") when the player owns 100847, then
  /// "StarsAdditionPerk" (a stars addition by 100848's "value") when they
  /// own 100848; absent when neither.
  static std::optional<std::vector<orvex::PerkItem>> PurchasePerks(const orvex::Inventory& inventory,
                                                                     const orvex::OrvexGameDataHelper& gameData);
  /// True when `wallet` covers the promotion's price overrides, or without a
  /// promotion the bundle's prices.
  static bool CanAfford(const orvex::Bundle& bundle, const orvex::Promotion* promotion, const orvex::Wallet& wallet);
  /// The contents text: "Contains:" and a line per entity, the speed line,
  /// and with a promotion its extras and status lines.
  static std::string ContentsText(const orvex::Bundle& bundle, const orvex::Promotion* promotion,
                                  const orvex::OrvexGameDataHelper& gameData);
  /// The title: display name, else name; " - Promotion" with a promotion.
  static std::string TitleText(const orvex::Bundle& bundle, bool promoted);

  const std::shared_ptr<orvex::Bundle>& Displayed() const { return bundleDisplayed; }
  const std::shared_ptr<orvex::Promotion>& BundlePromotion() const { return bundlePromotion; }
  static const std::string& EntryImageUrl() { return entryImageUrl; }
  static const std::string& PromoImageUrl() { return promoImageUrl; }

  void Start() override;
  void OnCloned(const engine::CloneContext& context) override;

 private:
  void ShowPrices();
  void LoadImageInto(const engine::Ref<engine::Image>& picture, const std::string& path);
  engine::Image* TargetFor(const std::string& localPath) const;
  void ShowChestPicture();

  std::shared_ptr<orvex::Bundle> bundleDisplayed;
  std::shared_ptr<orvex::Promotion> bundlePromotion;
  static std::string entryImageUrl;
  static std::string promoImageUrl;
  /// SDK subscriptions; declared last so they end first.
  engine::Subscriptions subs_;
};

}  // namespace skyhop
