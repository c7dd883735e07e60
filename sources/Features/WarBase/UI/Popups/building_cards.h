// The look that the buildings shop and the builders-are-busy popup share: a
// tinted card panel, a building's masked picture with its gradients and
// shadow, a card's title and its time row, and the texts of these popups.
// Main thread only; every element returned is new and the caller's (those
// added to a panel belong to it).
#pragma once

#include "sources/Features/WarBase/Api/Buildings/Building.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace war_base::ui::building_cards {

constexpr glm::vec2 kPanelSize{210.0f, 410.0f};
constexpr uint32_t kPanelTint = 0xFF9A8364u;
constexpr float kCardTitleY = -191.0f;
constexpr float kButtonY = 168.0f;

// A text style of the given font, size and colour.
ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color);
// The full-screen building popups' title: light Pobeda-Bold 30 pt over the
// blurred base, whose mid greens only its shadow lets it read on.
ui_lib::text::Info titleStyle();
// A 210 × 410 tinted text-area panel at `pos`, left-top aligned.
UIElement* createPanel(const char* name, const glm::vec2& pos, uint32_t tint);
// The 203 × 334 mask element "Mask" of a card's picture, added to the panel.
UIElement* addPictureMask(UIElement* panel);
// The mask, its image, the building's picture, the two gradients (clipped by
// the mask) and the shadow under the picture.
void addBuildingPicture(UIElement* panel, api::Building::Type type);
// White Tahoma-Bold 20 pt, 190 wide at the card's top, z 10.
UIElement* addTitle(UIElement* panel, const char* name, const std::string& text, uint32_t color);
// A row fitted to its content at (0, y), z 10: "icon_time", a gap and the
// 140 × 30 text "Value".
UIElement* addTimeRow(UIElement* panel, const char* name, float y, float gap);

} // namespace war_base::ui::building_cards
