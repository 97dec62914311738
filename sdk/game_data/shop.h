#pragma once

#include <utility>
#include <vector>

#include "sdk/game_data/tab.h"

namespace orvex {

/// The shop layout of one catalogue document: its tabs in display order.
class Shop {
 public:
  explicit Shop(std::vector<Tab> tabs = {}) : tabs(std::move(tabs)) {}

  /// In display order; empty when the document had no "shop".
  const std::vector<Tab>& Tabs() const { return tabs; }

 private:
  std::vector<Tab> tabs;
};

}  // namespace orvex
