#pragma once
// RewardedItem: what a rewarded advert grants.

#include <cstdint>

#include "ads/public/event_args.h"

namespace velmora::ads {

class RewardedItem : public EventArgs {
 public:
  explicit RewardedItem(int32_t amount) : amount_(amount) {}
  int32_t Amount() const { return amount_; }

 private:
  int32_t amount_;
};

}  // namespace velmora::ads
