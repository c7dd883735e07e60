// The chest popup on the fixed-step clock: what it queues for its list and
// which items get rays, when the items and the tap hint come in, the back
// button it ignores and the skip to its idle state.
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

#include <algorithm>
#include <functional>

namespace activity_event_ui_test {
namespace {

using activity_event::ui::ActivityEventRewardPopup;

constexpr float kFrame = 1.0f / 60.0f;

gameAPI::Reward golds(std::initializer_list<uint64_t> amounts, ResourceType type = ResourceType::Gold) {
    gameAPI::Reward reward;
    for (uint64_t amount : amounts)
        reward.addItem(gameAPI::RewardItem(type, amount), false);
    return reward;
}

// The item elements of the reward list, in tree order.
std::vector<UIElement*> items(const PopupPage* popup) {
    std::vector<UIElement*> found;
    std::function<void(UIElement*)> walk = [&](UIElement* elem) {
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
            const UIPCustomData* data = child->findProp<UIPCustomData>();
            if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
                found.push_back(child);
            else
                walk(child);
        }
    };
    walk(popup->getRoot());
    return found;
}

bool isRunning(const PopupPage* popup, const char* effect) {
    const auto& running = ui_effects::getRunning();
    return std::any_of(running.begin(), running.end(), [&](const ui_effects::RunningEffect& run) {
        return run.label == popup->getName() && run.name == effect;
    });
}

class Chest : public ActivityEventUITest {
protected:
    ActivityEventRewardPopup* open(const gameAPI::Reward& limited, const gameAPI::Reward& unique,
                                   const gameAPI::Reward& reward) {
        ActivityEventRewardPopup::PopupParam param;
        param.limitedReward = limited;
        param.uniqueReward = unique;
        param.reward = reward;
        param.startPosition = {-200.0f, 100.0f};
        param.startSize = {60.0f, 60.0f};
        param.featureType = 30;
        param.mainPrizeType = Prize::Prize1;
        return showFor<ActivityEventRewardPopup>(Page::Params(UniParam<1024u>(param)), 1);
    }
    // Runs frames until `seconds` from the popup's first frame.
    void until(float seconds) {
        while (mElapsed + kFrame <= seconds + 1e-4f) {
            run(1);
            mElapsed += kFrame;
        }
    }
    float mElapsed = kFrame;
};

TEST_F(Chest, ALimitedRewardLeadsTheListAndItsAndTheUniqueItemsGetRays) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventRewardPopup* popup = open(golds({5}), golds({7, 8}, ResourceType::Radio), golds({9}));
    ASSERT_NE(popup, nullptr);
    const std::vector<ui_rewards_queue::Entry>& queued = ui_rewards_queue::getRewards();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].reward.getItems(), golds({5}).getItems());
    // The ordinary gold and the unique radio, equal items merged.
    gameAPI::Reward rest = golds({9});
    rest.addReward(golds({7, 8}, ResourceType::Radio), true);
    EXPECT_EQ(queued[1].reward.getItems(), rest.getItems());
    EXPECT_EQ(popup->getRaysCount(), 3);
    const std::vector<UIElement*> cards = items(popup);
    ASSERT_GE(cards.size(), 3u);
    EXPECT_NE(cards[0]->getChild("Rays"), nullptr);
    EXPECT_NE(cards[2]->getChild("Rays"), nullptr);
    // The back button leaves it open.
    popup->onBackButtonPressed();
    run(5);
    EXPECT_EQ(page_manager::getPopupsCount(), 1u);
}

TEST_F(Chest, ThreeOrdinaryItemsFlyOutOneAfterAnotherAndThenTheHintFadesIn) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventRewardPopup* popup = open({}, {}, golds({1, 2, 3}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRaysCount(), 0);
    const std::vector<UIElement*> cards = items(popup);
    ASSERT_EQ(cards.size(), 3u);
    UIElement* tap = find(popup, "Content.Tap");
    ASSERT_NE(tap, nullptr);
    until(1.45f);
    for (UIElement* card : cards)
        EXPECT_FLOAT_EQ(card->getAlpha(), 0.0f);
    until(1.65f);
    EXPECT_GT(cards[0]->getAlpha(), 0.0f);
    EXPECT_GT(cards[1]->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(cards[2]->getAlpha(), 0.0f) << "the third starts at 1.7 s";
    until(2.15f);
    EXPECT_FLOAT_EQ(tap->getAlpha(), 0.0f);
    until(2.3f);
    EXPECT_GT(tap->getAlpha(), 0.0f);
    EXPECT_LT(tap->getAlpha(), 1.0f);
    until(2.45f);
    EXPECT_FLOAT_EQ(cards[2]->getAlpha(), 1.0f);
}

TEST_F(Chest, TheSkipButtonJumpsToTheEndAndStartsIdle) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventRewardPopup* popup = open(golds({5}), {}, golds({9}));
    ASSERT_NE(popup, nullptr);
    run(5);
    UIElement* skip = find(popup, "SkipButton");
    ASSERT_NE(skip, nullptr);
    // The stage has no screen, so the root has no real size to copy.
    skip->setSize({1024.0f, 768.0f});
    EXPECT_TRUE(test_support::tapElement(skip));
    run(5);
    EXPECT_EQ(find(popup, "SkipButton"), nullptr);
    EXPECT_TRUE(isRunning(popup, "Idle"));
    EXPECT_FALSE(isRunning(popup, "OpenPopup"));
    EXPECT_TRUE(items(popup)[0]->getChild("Rays")->isVisible());
}

} // namespace
} // namespace activity_event_ui_test
