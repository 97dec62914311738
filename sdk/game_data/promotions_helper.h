#pragma once
// PromotionsHelper: the promotions the native SDK currently runs, and the
// shop screens' questions about them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/promotion.h"

namespace orvex {

class Entry;
class Tab;

/// Keeps the current promotion list. The list is replaced as a whole by every
/// availability and purchase message; a text that cannot be read leaves it
/// unchanged. None of the questions looks at dates or purchase counts (that is
/// `Promotion::IsValid`). Main thread only.
class PromotionsHelper {
 public:
  /// The current promotions, in the order the native SDK sent them.
  std::vector<std::shared_ptr<Promotion>> Promotions;

  /// Replaces the list with the promotions of `promotionsString` (a JSON
  /// array of promotion records). An absent text or the JSON literal null
  /// leaves the list unchanged; null elements are skipped.
  /// @throws JsonError when the text cannot be read; the list is unchanged.
  void UpdatePromotions(const std::optional<std::string>& promotionsString);

  /// The first promotion (in list order) with an affected entity of type
  /// `BUNDLE` and id `bundleId`, or null.
  std::shared_ptr<Promotion> GetBundlePromotion(int32_t bundleId) const;
  /// True when any promotion has an affected entity with id `bundleId`,
  /// whatever that entity's type.
  bool HasBundlePromotion(int32_t bundleId) const;
  /// True when the entry sells a `BUNDLE` and `HasBundlePromotion(entry.Id())`.
  bool HasActiveEntryPromotion(const Entry& entry) const;
  /// True when some entry of the tab is promoted (by the entry rule).
  bool HasActiveTabPromotion(const Tab& tab) const;
};

}  // namespace orvex
