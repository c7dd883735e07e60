// Collected rewards flying to the icons that stand for them: small copies of
// the reward rise over where it was collected and fly, in a slightly
// randomised curve, into the icon; a resource sends several copies one after
// another. Purely visual. Main thread only; the flying copies belong to the
// destination icon and die with their flight.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Rewards/RewardItem.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>
#include <string>

class UIElement;

namespace collect_effect {

struct CollectItem {
    gameAPI::RewardItem item;
    // Lets the page pick the destination ("safe": the quests button).
    std::string tag;
    UIElement* source = nullptr;
};

// What lives above the effects: the current page's destination for an item,
// its root's global z order and whether it is the war base page, which the
// page bases install at start-up; and the card of an item at a scale (null
// for kinds without one), which the UI library installs.
struct PageHooks {
    std::function<UIElement*(const gameAPI::RewardItem& item, const std::string& tag)> findTarget;
    std::function<int()> pageRootZ;
    std::function<bool()> isWarBasePage;
};
void setPageHooks(PageHooks hooks);
void setCardHook(std::function<UIElement*(const gameAPI::RewardItem& item, float scale)> card);

void init();
void shutdown();

void startForItem(const CollectItem& request);
void startForResource(gameAPI::resource::Type type, UIElement* source);
// One copy at once and `count` more, 0.05 s apart; `battle` runs on the
// battle's queue (and its pauses).
void start(const glm::vec2& sourcePos, const glm::vec2& sourceSize, bool screenUnits,
           UIElement* destinationIcon, const gameAPI::RewardItem& item, const String& imageName,
           unsigned count, bool battle);
// Cancels every pending spawn; copies in flight finish.
void stopAll();

namespace testing {
int stopCount();
size_t pendingSpawns();
void reset();
} // namespace testing

} // namespace collect_effect
