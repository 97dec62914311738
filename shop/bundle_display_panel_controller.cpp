// BundleDisplayPanelController: showing one bundle, its pictures, and buying it.
#include "shop/bundle_display_panel_controller.h"

#include <string>
#include <utility>

#include "engine/app.h"
#include "engine/clone_context.h"
#include "engine/game_object.h"
#include "engine/image_store.h"
#include "engine/log.h"
#include "engine/rgba_image.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_data_access.h"
#include "sdk/callbacks/image_context.h"
#include "sdk/callbacks/image_loading_callbacks.h"
#include "sdk/callbacks/promotions_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_error_message.h"
#include "sdk/game_data/bundle.h"
#include "sdk/game_data/currency.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/promotion.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/perk_addition.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/perk_price_reduction.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/player_data/wallet.h"
#include "shop/shop_colors.h"
#include "shop/shop_pictures.h"
#include "shop/shop_properties.h"

namespace skyhop {

// The panel that last showed a bundle, shared by all instances. The SDK handlers return early on
// any other panel, so a panel must claim this before it requests pictures.
BundleDisplayPanelController* BundleDisplayPanelController::panelInstance = nullptr;
// Paths of the current sticker and promotion pictures, used to tell whose texture has arrived.
// They are shared like `panelInstance`, since only that panel's pictures are routed. An empty text
// means there is no such picture.
std::string BundleDisplayPanelController::entryImageUrl;
std::string BundleDisplayPanelController::promoImageUrl;

namespace {

constexpr int32_t kStars = GameController::kStarsCurrencyId;
constexpr int32_t kDiamonds = GameController::kDiamondsCurrencyId;
/// The texture format asked of LoadImage (24-bit RGB); textures are RGBA here.
constexpr int32_t kTextureFormatRgb24 = 3;

/// The name of catalogue currency `id` (entity type currency) or item `id`.
std::string EntityName(const orvex::OrvexGameDataHelper& gameData, int32_t id, bool currency) {
  // Currencies and items are looked up separately, so the id alone is not enough. An entity that
  // is not found, or has no name, gives an empty text.
  if (currency) {
    std::shared_ptr<orvex::Currency> c = gameData.GetCurrency(id);
    return c ? c->Name().value_or("") : "";
  }
  std::shared_ptr<orvex::Item> item = gameData.GetItem(id);
  return item ? item->Name().value_or("") : "";
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text, engine::Color color) {
  if (engine::TextLabel* l = label.Get()) {
    l->text = text;
    l->color = color;
  }
}

// Takes a plain component pointer so that labels, images and buttons can all be passed. An unset
// reference arrives as null and is skipped.
void SetObjectShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->GetGameObject().SetActive(shown);
}

}  // namespace

// Gives up the shared pointer only if it is this panel's own, so destroying another panel does not
// cut the current one off from its image events.
BundleDisplayPanelController::~BundleDisplayPanelController() {
  if (panelInstance == this) panelInstance = nullptr;
}

// Redirects the references to their counterparts in the clone, so that it does not write into the
// original panel's labels and pictures. A new reference to a child object needs a line here too.
// The bundle and promotion are dropped because the clone has not been set up with one yet.
void BundleDisplayPanelController::OnCloned(const engine::CloneContext& context) {
  bundleTitleText = context.Map(bundleTitleText.Get());
  bundleDescriptionText = context.Map(bundleDescriptionText.Get());
  starsCostText = context.Map(starsCostText.Get());
  diamondCostText = context.Map(diamondCostText.Get());
  starsOldCostText = context.Map(starsOldCostText.Get());
  diamondOldCostText = context.Map(diamondOldCostText.Get());
  listOfItemsInBundle = context.Map(listOfItemsInBundle.Get());
  buyButton = context.Map(buyButton.Get());
  bundleImage = context.Map(bundleImage.Get());
  stickerImage = context.Map(stickerImage.Get());
  promoImage = context.Map(promoImage.Get());
  promotionScreenButton = context.Map(promotionScreenButton.Get());
  bundleDisplayed.reset();
  bundlePromotion.reset();
}

// Subscribes whether or not a bundle is showing, which is why the handlers compare `panelInstance`
// with themselves before acting.
void BundleDisplayPanelController::Start() {
  auto& sdk = orvex::Orvex::Instance();
  using B = BundleDisplayPanelController;
  subs_.Replace(sdk.ImageLoadingCallbacks.OnImageLoaded, this, &B::OnImageLoaded);
  subs_.Replace(sdk.ImageLoadingCallbacks.OnImageLoadSuccess, this, &B::OnImageLoadSuccess);
  subs_.Replace(sdk.ImageLoadingCallbacks.OnImageLoadFailed, this, &B::OnImageLoadFailed);
  subs_.Replace(sdk.PromotionsCallbacks.OnPromotionAmountBought, this, &B::OnPromotionAmountBought);
}

// ---- texts ----

std::string BundleDisplayPanelController::TitleText(const orvex::Bundle& bundle, bool promoted) {
  std::string title = bundle.DisplayName().value_or("");
  // An absent and an empty display name are treated alike. With no display name and the name
  // "Starter", a promoted bundle is titled "Starter - Promotion".
  if (title.empty()) title = bundle.Name().value_or("");
  if (promoted) title += " - Promotion";
  return title;
}

std::string BundleDisplayPanelController::ContentsText(const orvex::Bundle& bundle, const orvex::Promotion* promotion,
                                                       const orvex::OrvexGameDataHelper& gameData) {
  std::string text = "Contains:";
  // Only one speed line is printed, after the whole list. A later item's speed replaces an earlier
  // one's, so items with speed texts "5" and "8" end in " speed: 8".
  std::optional<std::string> speed;
  for (const orvex::BundleEntity& entity : bundle.Entities()) {
    const bool currency = entity.Type() == orvex::GameDataType::CURRENCY;
    text += "\n• " + EntityName(gameData, entity.Id(), currency);
    if (!currency) {
      if (std::shared_ptr<orvex::Item> item = gameData.GetItem(entity.Id())) {
        if (std::optional<std::string> s = SpeedTextOf(item->Properties())) speed = std::move(s);
      }
    }
  }
  if (speed) text += "\n speed: " + *speed;
  if (promotion != nullptr) {
    if (!promotion->ExtraEntities.empty()) {
      text += "\n\nExtra: ";
      for (const orvex::ExtraEntity& extra : promotion->ExtraEntities) {
        // Extras carry their amount, unlike the bundle's own entities above: 50 of a currency
        // named "Stars" reads "• Stars: 50".
        text += "\n• " + EntityName(gameData, extra.Id(), extra.Type() == orvex::GameDataType::CURRENCY) + ": " +
                std::to_string(extra.Amount());
      }
    }
    text += "\n\nPromo Status: ";
    text += "\n• Bought: " + std::to_string(promotion->AmountPurchased());
    // The limit line appears only for a positive limit; the bought count is printed either way.
    if (promotion->MaxPurchase() > 0) text += "\n• Max: " + std::to_string(promotion->MaxPurchase());
  }
  return text;
}

// ---- showing a bundle ----

void BundleDisplayPanelController::SetupBundleDisplayPanel(const std::shared_ptr<orvex::Bundle>& bundle,
                                                           const orvex::Entry& entry) {
  // A null bundle leaves the panel as it was, still hidden or still showing the previous bundle.
  if (!bundle) return;
  auto& sdk = orvex::Orvex::Instance();
  const orvex::OrvexGameDataHelper& gameData = sdk.GameData();
  // Claimed before the loads below, because OnImageLoaded ignores textures for any panel but this
  // one.
  panelInstance = this;
  bundleDisplayed = bundle;
  GetGameObject().SetActive(true);
  // Forget the previous bundle's paths and hide its optional parts first; the steps below bring
  // back only what this bundle has. A stale path would let TargetFor send a texture to the wrong
  // picture.
  entryImageUrl.clear();
  promoImageUrl.clear();
  SetObjectShown(stickerImage.Get(), false);
  SetObjectShown(promoImage.Get(), false);
  SetObjectShown(promotionScreenButton.Get(), false);

  // Looked up before the prices, title and contents, which all depend on it. A null result also
  // replaces the promotion kept from the previous bundle.
  bundlePromotion = sdk.Promotions().GetBundlePromotion(bundle->Id());
  if (bundlePromotion) SetObjectShown(promotionScreenButton.Get(), true);

  ShowPrices();
  // Setting the text also puts the colour back to `titleColor`, so a colour applied for an earlier
  // bundle does not linger.
  SetText(bundleTitleText, TitleText(*bundle, bundlePromotion != nullptr), titleColor);
  if (engine::TextLabel* description = bundleDescriptionText.Get()) {
    description->text = bundle->DisplayDescription().value_or("");
  }
  if (engine::TextLabel* list = listOfItemsInBundle.Get()) {
    list->text = ContentsText(*bundle, bundlePromotion.get(), gameData);
  }

  // Only the first game asset is used. Its value goes into `promoImageUrl` before the load is
  // requested, because the arriving texture is matched by that path.
  if (bundlePromotion && !bundlePromotion->GameAssets.empty()) {
    SetObjectShown(promoImage.Get(), true);
    const std::optional<std::string>& value = bundlePromotion->GameAssets.front().Value();
    promoImageUrl = value.value_or("");
    if (value && !value->empty()) {
      engine::Log::Info("Image already preloaded with path: " + *value);
      LoadImageInto(promoImage, *value);
    }
  }

  // With no picture of its own, the chest bundle gets the built-in one. Other bundles get an
  // empty, cleared picture, so the previous bundle's image does not stay on screen.
  if (!bundle->HasImage()) {
    if (bundle->Id() == kChestBundleId) {
      ShowChestPicture();
    } else if (engine::Image* picture = bundleImage.Get()) {
      picture->sprite.clear();
      picture->color = engine::Color::Clear();
    }
  } else if (std::optional<std::string> path = bundle->GetImagePath()) {
    engine::Log::Info("Image already preloaded with path: " + *path);
    LoadImageInto(bundleImage, *path);
  }

  // Only the first image entry becomes the sticker, and its path is again stored before the load
  // is requested.
  if (!entry.ImageEntries().empty()) {
    SetObjectShown(stickerImage.Get(), true);
    const std::optional<std::string>& url = entry.ImageEntries().front().ImageUrl();
    entryImageUrl = url.value_or("");
    if (url && !url->empty()) {
      engine::Log::Info("Image already preloaded with path: " + *url);
      LoadImageInto(stickerImage, *url);
    }
  }

  // Must come after the title's SetText, which would otherwise overwrite a colour taken from the
  // bundle's properties.
  if (engine::TextLabel* title = bundleTitleText.Get()) ApplyColorProperty(bundle->Properties(), *title);
}

// Needs `bundleDisplayed` to be set and `bundlePromotion` to be current. Both prices start at "0"
// with the old prices hidden, so a currency that gets no price below does not keep the previous
// bundle's figure.
void BundleDisplayPanelController::ShowPrices() {
  const engine::Color white = engine::Color::White();
  SetText(starsCostText, "0", white);
  SetText(diamondCostText, "0", white);
  SetObjectShown(starsOldCostText.Get(), false);
  SetObjectShown(diamondOldCostText.Get(), false);
  const orvex::Bundle& bundle = *bundleDisplayed;
  // Finds the catalogue price in one currency, or nothing when the bundle is not sold in it; the
  // old-price label then stays hidden.
  auto catalogueText = [&](int32_t currency) -> std::optional<std::string> {
    for (const orvex::BundlePrice& price : bundle.Prices()) {
      if (price.CurrencyId() == currency) return std::to_string(price.Value());
    }
    return std::nullopt;
  };
  if (bundlePromotion) {
    for (const orvex::PriceOverride& price : bundlePromotion->PriceOverride) {
      const bool stars = price.Id() == kStars;
      // The panel has labels for stars and diamonds only, so overrides in other currencies are not
      // shown.
      if (!stars && price.Id() != kDiamonds) continue;
      // If the catalogue asks 50 diamonds and the promotion 30, the cost label shows a red "30"
      // and the old-cost label "50".
      SetText(stars ? starsCostText : diamondCostText, std::to_string(price.Amount()), kPromotionRed);
      // The catalogue price beside it, struck through.
      const engine::Ref<engine::TextLabel>& old = stars ? starsOldCostText : diamondOldCostText;
      if (std::optional<std::string> was = catalogueText(price.Id())) {
        if (engine::TextLabel* label = old.Get()) {
          label->text = *was;
          label->GetGameObject().SetActive(true);
        }
      }
    }
    // Stops here so the catalogue prices below do not replace the promotional ones.
    return;
  }
  for (const orvex::BundlePrice& price : bundle.Prices()) {
    if (price.CurrencyId() == kStars) SetText(starsCostText, std::to_string(price.Value()), white);
    if (price.CurrencyId() == kDiamonds) SetText(diamondCostText, std::to_string(price.Value()), white);
  }
}

// ---- pictures ----

void BundleDisplayPanelController::LoadImageInto(const engine::Ref<engine::Image>& picture, const std::string& path) {
  // The texture is not returned here: it reaches OnImageLoaded with its path, and TargetFor picks
  // the picture again from that. The picture passed in is only made opaque.
  orvex::Orvex::Instance().LoadImage(*this, path, kPictureSize, kPictureSize, kTextureFormatRgb24, false);
  if (engine::Image* p = picture.Get()) p->color.a = 1.0f;
}

// Matches a path to the picture it was requested for. The sticker is tested first, so it wins if
// both paths are equal, and any unknown path falls through to the bundle picture. The empty checks
// keep an unset path from matching an empty `localPath`.
engine::Image* BundleDisplayPanelController::TargetFor(const std::string& localPath) const {
  if (!entryImageUrl.empty() && localPath == entryImageUrl) return stickerImage.Get();
  if (!promoImageUrl.empty() && localPath == promoImageUrl) return promoImage.Get();
  return bundleImage.Get();
}

void BundleDisplayPanelController::ShowChestPicture() {
  if (engine::Image* picture = bundleImage.Get()) {
    picture->sprite = gachaImage;
    picture->preserveAspect = true;
    picture->color = engine::Color::White();
  }
}

void BundleDisplayPanelController::OnImageLoaded(const std::shared_ptr<engine::RgbaImage>& texture,
                                                 const std::string& localPath) {
  // Every panel hears the event; the panel that showed a bundle last shows it.
  if (panelInstance != this || !texture) return;
  engine::Image* target = TargetFor(localPath);
  if (target == nullptr) return;
  // `sprite` holds a name in the image store, not the pixels, so the texture is added under that
  // name first. Including the path keeps different files apart.
  const std::string name = "shop_picture:" + localPath;
  engine::ImageStore& store = GetApp().GetImages();
  store.Add(name, *texture);
  target->sprite = name;
  target->preserveAspect = true;
  // The bundle's own picture also goes on its card from now on.
  if (target == bundleImage.Get() && bundleDisplayed) {
    store.Add(ShopPictures::BundlePictureName(bundleDisplayed->Id()), *texture);
  }
}

// A finished download supplies only a file path. Loading that file leads to OnImageLoaded, which
// puts the texture on screen.
void BundleDisplayPanelController::OnImageLoadSuccess(const std::optional<std::string>& localPath,
                                                      const orvex::ImageContext&) {
  if (panelInstance != this || !localPath) return;
  engine::Log::Info("Finished downloading image with local path: " + *localPath);
  engine::Image* target = TargetFor(*localPath);
  if (target == stickerImage.Get()) {
    LoadImageInto(stickerImage, *localPath);
  } else if (target == promoImage.Get()) {
    LoadImageInto(promoImage, *localPath);
  } else {
    LoadImageInto(bundleImage, *localPath);
  }
}

void BundleDisplayPanelController::OnImageLoadFailed(const orvex::ImageContext&, const orvex::OrvexErrorMessage&) {
  if (panelInstance != this) return;
  // Only the chest bundle has a built-in picture to fall back on, and it is used only while the
  // panel is visible. For other bundles a failure changes nothing.
  if (bundleDisplayed && bundleDisplayed->Id() == kChestBundleId && GetGameObject().ActiveInHierarchy()) {
    ShowChestPicture();
  }
}

void BundleDisplayPanelController::OnPromotionAmountBought(int32_t, int32_t currentAmount, bool maxAmountReached) {
  if (panelInstance != this) return;
  engine::Log::Info("Current promo amount: " + std::to_string(currentAmount));
  if (maxAmountReached) engine::Log::Info("Promotion amount reached!");
}

void BundleDisplayPanelController::ShowPromotionScreen() {
  // The button is shown only with a promotion, but the check also covers a call made without one.
  if (bundlePromotion) orvex::Orvex::Instance().ShowPromotionScreen(bundlePromotion->Id());
}

void BundleDisplayPanelController::ClosePanel() { GetGameObject().SetActive(false); }

// ---- buying ----

bool BundleDisplayPanelController::CanAfford(const orvex::Bundle& bundle, const orvex::Promotion* promotion,
                                             const orvex::Wallet& wallet) {
  // A promotion's overrides replace the catalogue prices entirely, matching what ShowPrices
  // displays. With 40 diamonds, a bundle priced at 50 but overridden to 30 is affordable. Every
  // listed price must be covered, and a balance equal to the price is enough.
  if (promotion != nullptr) {
    for (const orvex::PriceOverride& price : promotion->PriceOverride) {
      if (wallet.GetCurrencyBalance(price.Id()) < price.Amount()) return false;
    }
    return true;
  }
  for (const orvex::BundlePrice& price : bundle.Prices()) {
    if (wallet.GetCurrencyBalance(price.CurrencyId()) < price.Value()) return false;
  }
  return true;
}

bool BundleDisplayPanelController::CanAffordBundle() const {
  return bundleDisplayed && CanAfford(*bundleDisplayed, bundlePromotion.get(), GameWallet());
}

// Builds the perks the player's inventory grants on a purchase: item 100847 lowers the diamond
// price and item 100848 adds stars, each by the value PerkValueOf reads for it. A player holding
// both gets both, and one holding neither gets nullopt instead of an empty list.
std::optional<std::vector<orvex::PerkItem>> BundleDisplayPanelController::PurchasePerks(
    const orvex::Inventory& inventory, const orvex::OrvexGameDataHelper& gameData) {
  std::vector<orvex::PerkItem> perks;
  if (inventory.InventoryHasItem(100847)) {
    orvex::PerkItem perk(std::string("DiamondsDiscountPerk"));
    perk.priceReductions.emplace_back(kDiamonds, PerkValueOf(gameData, 100847));
    perks.push_back(std::move(perk));
  }
  if (inventory.InventoryHasItem(100848)) {
    orvex::PerkItem perk(std::string("StarsAdditionPerk"));
    perk.additions.emplace_back(kStars, orvex::PerkAdditionType::CURRENCY, PerkValueOf(gameData, 100848));
    perks.push_back(std::move(perk));
  }
  if (perks.empty()) return std::nullopt;
  return perks;
}

// Sends the purchase without checking the balance; BuyBundle does that first. Perks are worked out
// at this moment, so they follow the current inventory and not the one at the time the panel
// opened.
void BundleDisplayPanelController::BuyBundleFromSDK() {
  if (!bundleDisplayed) return;
  auto& sdk = orvex::Orvex::Instance();
  sdk.BuyBundle(bundleDisplayed->Id(), std::string(orvex::PlayerDataUpdateReasons::ItemBought), std::string("Shop"),
                std::nullopt, std::nullopt, PurchasePerks(GameInventory(), sdk.GameData()), std::nullopt);
}

void BundleDisplayPanelController::BuyBundle() {
  if (!bundleDisplayed) return;
  // The game controller is found by object name in the scene. If it is missing, the purchase still
  // goes ahead and only the success or failure notice is skipped.
  engine::GameObject* object = GetGameObject().GetScene().Find("GameController");
  GameController* game = object != nullptr ? object->GetComponent<GameController>() : nullptr;
  if (CanAffordBundle()) {
    BuyBundleFromSDK();
    // The chest keeps its buy button after a purchase, while other bundles lose theirs.
    if (bundleDisplayed->Id() != kChestBundleId) SetObjectShown(buyButton.Get(), false);
    if (game != nullptr) game->InGamePurchaesSuccess(bundleDisplayed->Name().value_or(""));
  } else if (game != nullptr) {
    game->InGamePurchaesFail(*bundleDisplayed);
  }
}

}  // namespace skyhop
