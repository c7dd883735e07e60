// The main prize's contents: the sections' order and their card grids.
#include "sources/Features/ActivityEvent/UI/ActivityEventMainPrizePopup.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"
#include "tests/support/game/config_plists.h"

#include <string>
#include <vector>

namespace activity_event_ui_test {
namespace {

using activity_event::ui::ActivityEventSpecialPrizePopup;

class SpecialPrizeTest : public ActivityEventUITest {
protected:
    // Chest 1's loot: one group of `count` gold rewards of 10, 20, ...
    static void setLoot(const char* flags, int count) {
        std::string rewards;
        for (int i = 1; i <= count; ++i)
            rewards += std::string(i > 1 ? ", " : "") +
                       R"({"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": )" +
                       std::to_string(10 * i) + "}}";
        game_test::setConfigJson(
            kMainPrizeConfig, "events.chest_1", "loot_groups",
            (std::string("[{") + flags + R"("chance": 30, "rewards": [)" + rewards + "]}]").c_str());
    }
    ActivityEventSpecialPrizePopup* openPrize() {
        return showFor<ActivityEventSpecialPrizePopup>(
            Page::Params(UniParam<1024u>(ActivityEventSpecialPrizePopup::PopupParam{30, Prize::Prize1})), 30);
    }
    static std::vector<UIElement*> entries(const ActivityEventSpecialPrizePopup* popup) {
        std::vector<UIElement*> list;
        const UIElement* scroller = popup->getRoot()->findChild("Scroller");
        for (UIElement* e = scroller ? scroller->findProp<UIPScroller>()->getContainer()->getFirstChild()
                                     : nullptr;
             e; e = e->getNext())
            list.push_back(e);
        return list;
    }
};

TEST_F(SpecialPrizeTest, WithoutALimitedRewardTheUniqueOnesOpenAtTheTopInRowsOfSeven) {
    setLoot(R"("is_unique": true, )", 8);
    ASSERT_NE(enter(), nullptr);
    ActivityEventSpecialPrizePopup* popup = openPrize();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> list = entries(popup);
    ASSERT_EQ(list.size(), 10u) << "title, eight cards, separator";
    EXPECT_EQ(key(list[0]), "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_UNIQUE_REWARDS");
    EXPECT_EQ(list[0]->getPos().y, 27.0f);
    const float firstRow = list[1]->getPos().y;
    EXPECT_EQ(list[1]->getPos().x, -345.0f);
    EXPECT_EQ(list[7]->getPos(), glm::vec2(345.0f, firstRow));
    EXPECT_EQ(list[8]->getPos(), glm::vec2(0.0f, firstRow + 115.0f)) << "the eighth card alone, centred";
}

TEST_F(SpecialPrizeTest, ALimitedRewardComesFirstWithItsDescription) {
    setLoot(R"("is_limited": true, )", 1);
    ASSERT_NE(enter(), nullptr);
    ActivityEventSpecialPrizePopup* popup = openPrize();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> list = entries(popup);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(key(list[0]), "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_REWARDS");
    EXPECT_EQ(key(list[2]), "IDS_ACTIVITY_EVENT_MAIN_PRIZE_CONTENT_LIMITED_DESC");
    const auto& params = list[2]->findProp<UIPLocalizable>()->getParams();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].value, "1") << "the fixture holds two limited rewards of prize 1";
}

TEST_F(SpecialPrizeTest, AMainPrizeTypeOutOfRangeRefusesTheOpening) {
    ASSERT_NE(enter(), nullptr);
    logs().expectLog("Invalid \" \"api::ActivityEvent::MainPrizeType\" \" enum value!!!");
    logs().expectLog("Popup creating failed!");
    EXPECT_EQ(
        showFor<ActivityEventSpecialPrizePopup>(
            Page::Params(UniParam<1024u>(ActivityEventSpecialPrizePopup::PopupParam{30, Prize::None})), 5),
        nullptr);
}

} // namespace
} // namespace activity_event_ui_test
