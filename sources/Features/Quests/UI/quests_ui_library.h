// The quests UI library: the one line of text of every quest kind with its
// numbers, and the go-to action that leads the player from a quest to the
// page, building, tab or element where it is done (page changes, popups and
// quest markers). Main thread only; every returned function holds copies of
// what it needs, the marker registry stays the toolkit's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

class UIElement;

namespace gameAPI {
class Feature;
}
namespace quests::api {
class Quest;
}
namespace war_base::api {
class Building;
}

namespace quests::ui::lib {

// The numbers a quest's text is built from.
struct QuestInfo {
    uint32_t type = static_cast<uint32_t>(gameAPI::QuestEvent::Type::Num);
    // Not read by the text.
    uint32_t counter = 0;
    // A count, a level, or a campaign stage or mission number, by kind.
    uint32_t condition = 0;
    // The level of the kinds that count units or commanders; 0 otherwise.
    uint32_t param = 0;
    // Not read by the text.
    uint32_t prevCounter = 0;
};

// ---- Texts

String getName(const QuestInfo& info);
// Writes getName of a copy of the numbers into the element's text.
std::function<void(UIElement*)> getNameCallback(const QuestInfo& info);
// The same with the quest's numbers at the time of the call.
std::function<void(UIElement*)> getNameCallback(const quests::api::Quest* quest);

// ---- Go-to actions

// The resource search's destinations.
enum class SpecialQuestType : int {
    SoftShop = 0,
    CollectResources = 1,
    FactionCampaign = 2,
    PeriodicEvent = 3,
    RatingArena = 4,
    SingleArena = 5,
};

// `value` (the quest's parameter or 0) is used by no destination.
std::function<void()> getProcessQuestCallback(gameAPI::QuestEvent::Type type, uint32_t value);
// Empty for the kinds without a destination; `process` goes on to the
// common model's target table.
std::function<void()> _getProcessQuestCallback(gameAPI::QuestEvent::Type type, uint32_t value, bool process);
// Empty for any other value.
std::function<void()> getSpecialProcessQuestCallback(SpecialQuestType type);

// Store in `result` the action wrapped so that it starts from an empty marker
// registry and the active page then places its markers; the second form
// closes every popup first.
void QUEST_CALLBACK(std::function<void()>& result, std::function<void()> action);
void QUEST_CALLBACK_WITH_CLOSE(std::function<void()>& result, std::function<void()> action);

// Marks a locked feature's building on the mode map (0 for the war base,
// else 5) and goes there; false when the mode map was already shown.
bool gotoModeMapBuilding(gameAPI::Feature* feature);

// The building whose upgrade is cheapest in steel, in the base's order; the
// earlier one on ties and the first when every one is at its maximum level;
// null for no buildings.
war_base::api::Building* _findCheapestUpgrade(const std::vector<war_base::api::Building*>& buildings);

// Lets the toolkit below name quests and lead to them (toasts and hints),
// and read them (installToolkitReads).
void installToolkitHooks();
void removeToolkitHooks();
// Lets the toolkit's toasts read a changed quest's numbers and its markers
// whether a routine quest runs.
void installToolkitReads();

} // namespace quests::ui::lib
