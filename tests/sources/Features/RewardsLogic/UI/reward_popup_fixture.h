// The reward popup's stage over the entered equipment-and-medal owner: the
// medal and rewards features, the popup stage with the cards' atlases, the
// reward and new-medal popups registered, and the helpers the reward popup
// tests read it with. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace reward_popup_test {

using gameAPI::Medal;
using gameAPI::Reward;
using gameAPI::RewardItem;
using rewards_logic::ui::RewardPopup;
using Resource = gameAPI::resource::Type;

// Types the owner has not opened yet.
constexpr auto kTankAttack = static_cast<Medal::Type>(3);
constexpr auto kInfantryAttack = static_cast<Medal::Type>(22);

inline RewardItem medalCard(Medal::Type type, Medal::Tier tier) {
    return RewardItem(Medal::Info(type, tier, 0, 0), 1, false);
}

inline Reward rewardOf(const std::vector<RewardItem>& items) {
    Reward reward;
    for (const RewardItem& item : items)
        reward.addItem(item, false);
    return reward;
}

template <class Base> class RewardPopupStage : public game_test::PopupStageTest<Base> {
protected:
    // The atlases of the popup's cards and of the pages they fly to.
    virtual std::vector<const char*> stageAtlases() const { return {"medal_cards", "warbase_hud"}; }
    void registerFeatures(bool registered) override {
        Base::registerFeatures(registered);
        rewards_logic::api::RewardsLogic::registerFeature(registered);
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->startStage(stageAtlases()));
        medal_logic::ui::registerPopups();
        rewards_logic::ui::registerPopups();
        ui_rewards_queue::clear();
    }
    void TearDown() override {
        this->stopStage();
        ui_rewards_queue::clear();
        ui_popup_queue::clear();
        Base::TearDown();
        audio::testing::reset();
    }

    RewardPopup* show(const Page::Params& params) { return this->template showFor<RewardPopup>(params, 30); }
    static const Page* top() { return page_manager::getPopup(0, true); }
    static std::string topName() { return top() ? top()->getName() : std::string("<none>"); }
    // The list's reward-item cards as the popup laid them out.
    static size_t cardsShown(const RewardPopup* popup) {
        const UIElement* list = popup->getRoot()->getChildByPath("Skin.Reward.List");
        size_t count = 0;
        std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                const auto* data = child->findProp<UIPCustomData>();
                if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
                    ++count;
                else
                    walk(child);
            }
        };
        if (list)
            walk(list);
        return count;
    }
    // A tap on the dimmed screen beside the cards.
    void tapAnywhere() {
        const auto* popup = dynamic_cast<const PopupPage*>(top());
        ASSERT_NE(popup, nullptr);
        UIElement* screen = popup->getRoot()->getChild("ScreenBtn");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(test_support::tapElement(screen, screen->getAbsPos() + glm::vec2(5.0f)));
        this->run(30);
    }
    static int timesPlayed(const std::string& name) {
        int count = 0;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.size() >= name.size() &&
                instance.path.compare(instance.path.size() - name.size(), name.size(), name) == 0)
                ++count;
        return count;
    }
};

} // namespace reward_popup_test
