#pragma once
// Applying a "color" property (an HTML colour text) to a label: the shop's
// tab buttons, entry buttons and bundle titles take it. A text that is not a
// colour keeps the label's colour and is logged once per distinct text, so a
// bad catalogue value does not flood the log each time the shop opens.

#include "sdk/game_data/property_map.h"

namespace engine {
class TextLabel;
}

namespace skyhop {

/// Colours `label` by `properties`' "color" when it is a colour text.
void ApplyColorProperty(const orvex::PropertyMap& properties, engine::TextLabel& label);

}  // namespace skyhop
