// What the tutorial's battle page variants share: the lessons' invisible
// force-input button, controls hidden for a lesson, the start button the
// scripts point at, the packs a new player's page goes without and the
// lineup a lesson keeps.
// Main thread only; elements belong to the page's tree.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Battle/UI/BattlePageBase.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class UIElement;

namespace tutorial_logic::ui::page_parts {

// The element the scripts make the page's force-input element.
constexpr const char* kFakeButton = "__fake_button";

// "__fake_button" under the page's root: a button with no action.
void addFakeButton(UIElement* root);
// The root's "__content" children of those names get hide reason 0; missing
// ones are skipped.
void hideContentControls(UIElement* root, const std::vector<const char*>& names);
// The battle HUD's pause, auto-cast and auras buttons, and its speed-up
// button unless the tutorial's config ("hide_battle_speed_up_button") keeps it.
void hideBattleControls(UIElement* root);
// The element at `path` below the root with hide reason 0 cleared; null after
// a report when it is missing.
UIElement* revealStartButton(UIElement* root, const char* path);
// The packs without "common" up to the sandbox lesson, whose pages need none of it.
std::vector<String> packsForNewPlayer(std::vector<String> packs);

// Whether a lesson's page may set `unit` into a slot (null empties one): a
// battle lesson keeps the lineup it set up, so nothing takes a unit out
// while one runs; the lesson's own moves and the units put in stay.
bool lessonAllowsSlotUnit(const gameAPI::EquippedUnitWithState* unit);
// A battle context exists and the battlefield's slots hold units (or their
// records) of both teams.
bool bothTeamsHaveUnits();
// The control's click starts a battle of the campaign; nothing for null.
void startCampaignBattleOnClick(UIElement* control);

// A drag of the lessons' hand, in screen points.
struct DragPoints {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

// The creator of a variant under its kPageName, as of the page it varies.
template <class T> using VariantCreator = battle::ui::BattlePageCreator<T>;

} // namespace tutorial_logic::ui::page_parts
