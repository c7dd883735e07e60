#include "sources/Features/ActivityReward/UI/activity_reward_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/VantorTimer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace activity_reward::ui::lib {
namespace {

constexpr uint32_t kCollectedColor = 0xFF65FF82u;
constexpr uint32_t kBonusColor = 0xFFFFD24Au;
constexpr uint32_t kFreeColor = 0xFF65D2FFu;

} // namespace

void closeAfterEvent(PopupPage* popup) {
    // Closing inside the handler would delete the listener that runs it.
    static std::vector<std::pair<std::weak_ptr<const int>, PopupPage*>> pending;
    static Timer::Owner timer;
    pending.emplace_back(popup->getLivenessToken(), popup);
    if (timer.isActive())
        return;
    timer = VantorTimer::create(
        [] {
            const auto closing = std::exchange(pending, {});
            for (const auto& [alive, page] : closing)
                if (!alive.expired())
                    page->closeImmediately();
        },
        false, "ActivityRewardClose", 0.0f);
}

float itemScale(size_t count, bool singleUnit) {
    if (count >= 2)
        return 0.225f;
    return count == 1 && singleUnit ? 0.315f : 0.45f;
}

UIElement* createItem(const gameAPI::Reward& reward, const glm::vec2& pos, bool bonus) {
    UIElement* card = ui_lib::text_area::create2({143.0f, 182.0f}, pos);
    UIElement* gradient = ui_lib::image::create("gradient", {0.0f, -2.0f});
    gradient->setSize(card->getSize());
    gradient->setZOrder(1);
    gradient->getProp<UIPImage>()->setColor(reward.isCollected() ? kCollectedColor
                                            : bonus              ? kBonusColor
                                                                 : kFreeColor);
    card->addChild(gradient);

    gameAPI::Reward shown;
    for (const gameAPI::RewardItem& item : reward.getItems())
        shown.addItem(item, true);
    shown.removeItemsIf([](const gameAPI::RewardItem& item) {
        return item.getType() == gameAPI::RewardItem::Type::Resource &&
               item.getResource().type == gameAPI::resource::Type::ActivityEventPoints;
    });
    shown.resolvePerMinuteResources();
    const bool singleUnit =
        shown.getNumItems() == 1 && shown.getItems().front().getType() == gameAPI::RewardItem::Type::Unit;
    if (UIElement* view = ui_lib::reward::availableAt(shown, {0.0f, -21.0f}, 0, ui_lib::reward::LockedType::None,
                                                      true, false, itemScale(shown.getNumItems(), singleUnit)))
        card->addChild(view);

    UIElement* mark = ui_lib::image::create("CollectedMark", "check_box_2_marker", {6.0f, 57.0f});
    mark->setZOrder(4);
    mark->setVisible(reward.isCollected());
    card->addChild(mark);
    if (reward.isCollected())
        card->setAlpha(0.5f, true);
    return card;
}

} // namespace activity_reward::ui::lib
