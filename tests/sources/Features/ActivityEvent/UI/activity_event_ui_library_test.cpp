// The activity event's UI library: the pass level colours with their check,
// and the possible-reward card's size, chance, count and range.
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventPrizeHelpPopup.h"
#include "sources/Tools/UI/props/UIPResourceCardText.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"
#include "tests/support/engine/touches.h"

namespace activity_event_ui_test {
namespace {

namespace lib = activity_event::ui::lib;

TEST_F(ActivityEventUITest, PassLevelColoursAndTheCheckOfALevelPastTheLast) {
    const struct {
        Pass level;
        uint32_t card, title;
    } cases[] = {{Pass::Free, 0x65D2FF, 0x00AECD},
                 {Pass::General1, 0xD879FF, 0xE46EDD},
                 {Pass::General2, 0xFFD24A, 0xFF782E},
                 {Pass::General3, 0xFFFFFF, 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(lib::passLevelColor(c.level), c.card) << int(c.level);
        EXPECT_EQ(lib::passLevelTitleColor(c.level), c.title) << int(c.level);
    }
    const std::string kReport =
        checkReport("!\"Invalid \" \"api::ActivityEventShop::GeneralPassLevel\" \" enum value!!!\"");
    logs().expectLog(kReport);
    EXPECT_EQ(lib::passLevelColor(Pass::None), 0u);
    EXPECT_EQ(lib::passLevelTitleColor(Pass::None), 0u);
    EXPECT_EQ(logs().count(kReport), 2u);
    EXPECT_TRUE(logs().contains("value '4'"));
}

// Gold of a config's range of amounts.
gameAPI::RewardItem rangedGold(int min, int max) {
    plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
    root.addString("reward_type", "resource");
    plist::Elem info = root.addDict("resource_info");
    info.addString("resource_type", "gold");
    info.addInt("count", 0);
    plist::Elem range = info.addDict("range_count");
    range.addInt("min_count", min);
    range.addInt("max_count", max);
    gameAPI::RewardItem item = gameAPI::RewardItem::fromPlist(root);
    plist::destroyElement(root.get());
    return item;
}

TEST_F(ActivityEventUITest, ThePossibleRewardCardsSizeChanceCountAndRange) {
    ASSERT_NE(enter(), nullptr);
    const struct {
        const char* name;
        gameAPI::RewardItem item;
        float chance;
        float height;
        const char* percent;
        const char* count;
    } cases[] = {
        {"no chance", gameAPI::RewardItem(ResourceType::Gold, 5), 0.0f, 124.0f, nullptr, "5"},
        {"a chance is truncated", gameAPI::RewardItem(ResourceType::Gold, 5), 12.7f, 144.0f, "12%", "5"},
        {"an amount of 0 counts 1", gameAPI::RewardItem(ResourceType::Gold, 0), 0.0f, 124.0f, nullptr, "1"},
        {"a range", rangedGold(2, 5), 1.0f, 144.0f, "1%", "2-5"},
    };
    for (const auto& c : cases) {
        UIElement* card = lib::specialPriceItem(c.item, {62.0f, 141.0f}, c.chance);
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_EQ(card->getSize(), glm::vec2(124.0f, c.height)) << c.name;
        EXPECT_EQ(card->getPos(), glm::vec2(62.0f, 141.0f)) << c.name;
        UIElement* chance = card->getChild("Chance");
        EXPECT_EQ(chance != nullptr, c.percent != nullptr) << c.name;
        if (chance && c.percent) {
            EXPECT_EQ(text(chance), c.percent) << c.name;
        }
        UIElement* resource = card->getChild("ResCard");
        ASSERT_NE(resource, nullptr) << c.name;
        EXPECT_NEAR(resource->getSize().x, 256.0f * 0.4f, 0.01f) << c.name;
        const UIElement* count = resource->getChild("Count");
        ASSERT_NE(count, nullptr) << c.name;
        EXPECT_EQ(count->findProp<UIPResourceCardText>()->getText(), c.count) << c.name;
        UIElement::destroyElement(card);
    }
}

TEST_F(ActivityEventUITest, SevenPossibleRewardsFillARowOfSixAndStartASecond) {
    // The second prize's table: one group of seven gold rewards.
    plist::Elem chest = game_test::configDict(kMainPrizeConfig, "events.chest_2");
    chest.removeElem("rewards_count");
    chest.addInt("rewards_count", 1);
    chest.removeElem("loot_groups");
    plist::Elem group = chest.addArray("loot_groups").addDict(nullptr);
    group.addFloat("chance", 50.0f);
    plist::Elem rewards = group.addArray("rewards");
    for (int i = 0; i < 7; ++i) {
        plist::Elem reward = rewards.addDict(nullptr);
        reward.addString("reward_type", "resource");
        plist::Elem info = reward.addDict("resource_info");
        info.addString("resource_type", "gold");
        info.addInt("count", i + 1);
    }
    ASSERT_NE(enter(), nullptr);
    using activity_event::ui::ActivityEventSpecialPrizeHelpPopup;
    auto* popup = showFor<ActivityEventSpecialPrizeHelpPopup>(
        Page::Params(UniParam<1024u>(ActivityEventSpecialPrizeHelpPopup::PopupParam{30, Prize::Prize2})), 60);
    ASSERT_NE(popup, nullptr);
    UIElement* scroller = popup->getRoot()->findChild("Scroller");
    ASSERT_NE(scroller, nullptr);
    std::vector<glm::vec2> positions;
    for (UIElement* card = scroller->findProp<UIPScroller>()->getContainer()->getFirstChild(); card;
         card = card->getNext())
        positions.push_back(card->getPos());
    ASSERT_EQ(positions.size(), 7u);
    EXPECT_EQ(positions[5], glm::vec2(62.0f + 136.0f * 5, 0.0f));
    EXPECT_EQ(positions[6], glm::vec2(62.0f, 141.0f));

    // A tap on the paper keeps it; one beside the window closes it.
    test_support::tap(popup->getRoot()->getChild("Skin"));
    run(30);
    EXPECT_NE(page_manager::findPopup(ActivityEventSpecialPrizeHelpPopup::getPageName()), nullptr);
    ASSERT_NE(popup->getRoot()->getChildByPath("ScreenBtn.Left"), nullptr);
    test_support::tap(popup->getRoot()->getChildByPath("ScreenBtn.Left"));
    run(30);
    EXPECT_EQ(page_manager::findPopup(ActivityEventSpecialPrizeHelpPopup::getPageName()), nullptr);
}

} // namespace
} // namespace activity_event_ui_test
