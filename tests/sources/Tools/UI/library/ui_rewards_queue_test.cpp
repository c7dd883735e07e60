// The next reward popup's list: the lone title, entries stacked with their
// gaps, scrolling only when taller than the limit, and the tagged cards.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"

namespace ui_rewards_queue_test {

using gameAPI::Reward;
using gameAPI::RewardItem;
using gameAPI::resource::Type;
using Cards = std::vector<std::pair<UIElement*, std::string>>;

class RewardsQueue : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        ui_lib::init();
    }
    void TearDown() override {
        ui_rewards_queue::clear();
        ui_rewards_queue::clearTitle();
        UILibraryEngine::TearDown();
    }
    static Reward resources(std::initializer_list<Type> kinds) {
        Reward r;
        for (Type kind : kinds)
            r.addItem(RewardItem(kind, 5), false);
        return r;
    }
    static UIElement* build(const glm::vec2& limit, Cards& cards) {
        return ui_rewards_queue::createListElem(0, {0.0f, -10.0f}, limit, 0, cards);
    }
    static UIElement* titleOf(UIElement* list) {
        for (UIElement* c = list->getFirstChild(); c; c = c->getNext())
            if (c->getName() != "Reward" && c->getName().data()[0] != '_')
                return c;
        return nullptr;
    }
};

TEST_F(RewardsQueue, ALoneTitleSitsAt25) {
    ui_rewards_queue::setTitle("IDS_POPUP_REWARD_TITLE");
    Cards cards;
    UIElement* root = build({960.0f, 550.0f}, cards);
    UIElement* list = root->getChild("List");
    ASSERT_NE(list, nullptr);
    UIElement* title = titleOf(list);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPos().y, 25.0f);
    EXPECT_EQ(list->getSize().y, 25.0f + title->getSize().y + 5.0f);
    EXPECT_TRUE(cards.empty());
    root->destroy();
}

TEST_F(RewardsQueue, EntriesStackAndHandBackTheirTaggedCards) {
    for (const char* tag : {"a", "b", "c"})
        ui_rewards_queue::addReward({resources({Type::Gold}), "", tag, 0, 0xFFFFFFFFu});
    ui_rewards_queue::addRewardFromMessage(resources({Type::Oil, Type::Steel}));
    Cards cards;
    UIElement* root = build({0.0f, 0.0f}, cards);
    UIElement* list = root->getChild("List");
    std::vector<float> tops;
    float gridHeight = 0.0f;
    for (UIElement* c = list->getFirstChild(); c; c = c->getNext()) {
        tops.push_back(c->getPos().y);
        gridHeight = c->getSize().y;
    }
    ASSERT_EQ(tops.size(), 4u);
    // Each entry takes 5 + its grid + 5; 25 follow the last.
    EXPECT_EQ(tops[0], 5.0f);
    EXPECT_FLOAT_EQ(tops[1], 5.0f + gridHeight + 5.0f + 5.0f);
    EXPECT_FLOAT_EQ(list->getSize().y, 4.0f * (5.0f + gridHeight + 5.0f) + 25.0f);
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0].second, "a");
    EXPECT_EQ(cards[2].second, "c");
    EXPECT_EQ(cards[4].second, "");
    for (const auto& [card, tag] : cards)
        EXPECT_EQ(card->findProp<UIPCustomData>()->getDataType(), UIPCustomData::Type::RewardItem);
    EXPECT_EQ(root->findProp<UIPScroller>(), nullptr);
    root->destroy();
}

TEST_F(RewardsQueue, ScrollsOnlyWhenTallerThanTheLimit) {
    for (int i = 0; i < 4; ++i)
        ui_rewards_queue::addRewardFromMessage(resources({Type::Gold}));
    Cards cards;
    UIElement* probe = build({0.0f, 0.0f}, cards);
    const float height = probe->getChild("List")->getSize().y;
    probe->destroy();
    ASSERT_GT(height, 300.0f);

    UIElement* scrolled = build({960.0f, height - 50.0f}, cards);
    EXPECT_NE(scrolled->findProp<UIPScroller>(), nullptr);
    EXPECT_EQ(scrolled->getSize().y, height - 50.0f);
    scrolled->destroy();
    UIElement* fits = build({960.0f, height + 50.0f}, cards);
    EXPECT_EQ(fits->findProp<UIPScroller>(), nullptr);
    fits->destroy();
}

} // namespace ui_rewards_queue_test
