// The battle pass tabs of the programme popup over loaded passes: the
// checkpoint columns with their bars and card buttons, the plus button's
// window, the premium dialog's blocks, the purchase through the store with
// the popup open or already closed, and the frame's page visits, help and
// rebuilds.
#include "tests/sources/Features/Quests/UI/battle_pass_popup_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace battle_pass_ui_test {
namespace {

float barFill(const UIElement* column) {
    const UIElement* bar = column->getChild("Bar");
    const UIPBar* prop = bar ? bar->findProp<UIPBar>() : nullptr;
    return prop ? prop->getValue() : -1.0f;
}
// The button keys of a column's free (0) or premium (1) card; "lock" for the
// lock image.
std::string cardControl(UIElement* column, int card) {
    std::vector<UIElement*> cards =
        findAll(column, [](const UIElement* e) { return e->getName() == "Card"; });
    if (cards.size() != 2)
        return "no cards";
    UIElement* chosen = cards[size_t(card)];
    if (chosen->getChild("Lock"))
        return "lock";
    const UIElement* button = chosen->getChild("Button");
    if (!button || !button->isVisible())
        return "";
    return keyOf(withKey(const_cast<UIElement*>(button), "IDS_COMMON_BUTTON_GET").empty()
                     ? withKey(const_cast<UIElement*>(button), "IDS_COMMON_BUTTON_COLLECT").front()
                     : withKey(const_cast<UIElement*>(button), "IDS_COMMON_BUTTON_GET").front());
}

TEST_F(BattlePassPopupTest, ColumnsStandApartScrolledToTheLastCollectedWithThePartialBarOnTheNext) {
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20, 30, 40, 50, 60, 70, 80}, 25, {0, 1})));
    BattlePassAndTempQuestsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> cols = columns(popup);
    ASSERT_EQ(cols.size(), 8u);
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_FLOAT_EQ(cols[i]->getPos().x, 85.0f + 171.0f * float(i));
    EXPECT_FLOAT_EQ(track(popup)->getProp<UIPScroller>()->getOffset().x, 256.0f - 105.5f);
    // Points 25 between 20 and 30: the third bar half filled, none after it.
    EXPECT_FLOAT_EQ(barFill(cols[0]), 100.0f);
    EXPECT_FLOAT_EQ(barFill(cols[1]), 100.0f);
    EXPECT_NEAR(barFill(cols[2]), 50.0f, 0.01f);
    EXPECT_EQ(barFill(cols[3]), -1.0f);
    EXPECT_EQ(paramOf(cols[3]->getChild("Label"), "&index"), "40");

    // Nothing collected: the track opens at its start.
    popup->closeImmediately();
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20, 30, 40, 50, 60, 70, 80}, 25)));
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(track(popup)->getProp<UIPScroller>()->getOffset().x, 0.0f);
}

TEST_F(BattlePassPopupTest, PremiumCardsShowGetOrALockWithoutPremiumAndCollectWithIt) {
    for (bool premium : {false, true}) {
        SCOPED_TRACE(premium);
        ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, 10, {}, premium)));
        BattlePassAndTempQuestsPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        const std::vector<UIElement*> cols = columns(popup);
        ASSERT_EQ(cols.size(), 2u);
        EXPECT_EQ(cardControl(cols[0], 0), "IDS_COMMON_BUTTON_COLLECT");
        EXPECT_EQ(cardControl(cols[0], 1), premium ? "IDS_COMMON_BUTTON_COLLECT" : "IDS_COMMON_BUTTON_GET");
        EXPECT_EQ(cardControl(cols[1], 0), "");
        EXPECT_EQ(cardControl(cols[1], 1), premium ? "" : "lock");
        EXPECT_EQ(withKey(content(popup), "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM").size(), premium ? 0u : 1u);
        EXPECT_EQ(withKey(content(popup), "IDS_COMMON_BUTTON_COMPLETE").size(), premium ? 1u : 0u);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(BattlePassPopupTest, CollectingACheckpointShowsItsRewardAndTheCardCollected) {
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, 10)));
    BattlePassAndTempQuestsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    UIElement* card = columns(popup)[0]->getChild("Card");
    ASSERT_NO_FATAL_FAILURE(tap(card->getChild("Button")));
    EXPECT_TRUE(pass().getReward(0, false, false).isCollected());
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->getName(), "RewardPopup");
    EXPECT_TRUE(card->getChild("CollectedMark")->isVisible());
    EXPECT_FALSE(card->getChild("Button")->isVisible());
}

TEST_F(BattlePassPopupTest, ThePlusButtonShowsOnlyInTheWindowWithACheckpointAhead) {
    struct Case {
        uint32_t secondsLeft;
        uint32_t points;
        bool shown;
    };
    // The window is the last 72 hours.
    for (const Case& c : {Case{10 * kDay, 5, false}, Case{2 * kDay, 5, true}, Case{2 * kDay, 20, false}}) {
        SCOPED_TRACE(c.secondsLeft);
        ASSERT_NO_FATAL_FAILURE(load(season(c.secondsLeft, {10, 20}, c.points)));
        BattlePassAndTempQuestsPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        UIElement* add = content(popup)->findChild("AddBtn");
        EXPECT_EQ(add != nullptr, c.shown);
        if (add) {
            ASSERT_NO_FATAL_FAILURE(tap(add));
            ASSERT_NE(dynamic_cast<BattlePassBuyPointsPopup*>(top()), nullptr);
            top()->closeImmediately();
        }
        popup->closeImmediately();
        run(2);
    }
}

// The premium dialog's texts in their order.
std::vector<std::string> dialogKeys() {
    const auto* dialog = dynamic_cast<const YesNoDialog*>(page_manager::getPopup(0, true));
    if (!dialog || !dialog->getParam() || !dialog->getParam()->content)
        return {};
    std::vector<std::string> keys;
    for (UIElement* text : findAll(dialog->getParam()->content,
                                   [](const UIElement* e) { return keyOf(e).rfind("IDS_", 0) == 0; }))
        keys.push_back(keyOf(text));
    return keys;
}

TEST_F(BattlePassPopupTest, ThePremiumDialogListsTheAvailableBlockOnlyWithAReachedPremiumReward) {
    openStore();
    for (uint32_t points : {5u, 10u}) {
        SCOPED_TRACE(points);
        ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, points)));
        BattlePassAndTempQuestsPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_NO_FATAL_FAILURE(tap(withKey(content(popup), "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM").front()));
        run(2);
        std::vector<std::string> expected{"IDS_BATTLE_PASS_PREMIUM_PASS_DESC",
                                          "IDS_BATTLE_PASS_PREMIUM_PASS_TOTAL_REWARD"};
        if (points >= 10)
            expected.push_back("IDS_BATTLE_PASS_PREMIUM_PASS_AVAILABLE_REWARD");
        EXPECT_EQ(dialogKeys(), expected);
        top()->closeImmediately();
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(BattlePassPopupTest, ABoughtPremiumRebuildsWithCompleteInPlaceOfBuy) {
    openStore();
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, 10)));
    BattlePassAndTempQuestsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(withKey(content(popup), "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM").front()));
    run(2);
    const std::vector<UIElement*> buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(tap(buttons[0]));
    EXPECT_EQ(storeCalls(), std::vector<std::string>{"krubattlepass"});
    storeAnswer("krubattlepass", true);
    run(30);
    EXPECT_TRUE(pass().isPremium());
    EXPECT_TRUE(withKey(content(popup), "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM").empty());
    EXPECT_EQ(withKey(content(popup), "IDS_COMMON_BUTTON_COMPLETE").size(), 1u);
    EXPECT_EQ(cardControl(columns(popup)[0], 1), "IDS_COMMON_BUTTON_COLLECT");
}

TEST_F(BattlePassPopupTest, AStoreAnswerAfterThePopupClosedStillGivesThePremium) {
    openStore();
    ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, 10)));
    BattlePassAndTempQuestsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(withKey(content(popup), "IDS_BATTLE_PASS_MAIN_BUY_PREMIUM").front()));
    run(2);
    ASSERT_NO_FATAL_FAILURE(tap(dialogButtons().at(0)));
    PopupPage::closeAllPopups();
    run(60);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    storeAnswer("krubattlepass", true);
    EXPECT_TRUE(pass().isPremium());
}

TEST_F(BattlePassPopupTest, EachPassRecordsItsPageVisitAndTitle) {
    struct Case {
        Programme type;
        FeatureType feature;
        proto_vantor::PageType page;
        const char* title;
    };
    for (const Case& c : {Case{Programme::BattlePass, FeatureType::BattlePass,
                               proto_vantor::PAGE_DOG_TAGS_BATTLE_PASS, "IDS_BATTLE_PASS_MAIN_TITLE"},
                          Case{Programme::OilBattlePass, FeatureType::OilBattlePass,
                               proto_vantor::PAGE_OIL_BATTLE_PASS, "IDS_OIL_BATTLE_PASS_MAIN_TITLE"},
                          Case{Programme::GoldBattlePass, FeatureType::GoldBattlePass,
                               proto_vantor::PAGE_GOLD_BATTLE_PASS, "IDS_GOLD_BATTLE_PASS_MAIN_TITLE"}}) {
        SCOPED_TRACE(c.title);
        ASSERT_NO_FATAL_FAILURE(load(season(10 * kDay, {10, 20}, 0), c.feature));
        const size_t before = postedCount();
        BattlePassAndTempQuestsPopup* popup = openPopup(c.type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(keyOf(popup->getRoot()->getChildByPath("Screen.Title")), c.title);
        EXPECT_EQ(keyOf(content(popup)->getChild("Timer")), "IDS_QUESTS_ENDS_IN");
        EXPECT_EQ(columns(popup).size(), 2u);
        const std::vector<proto_vantor::OwnerUserAction> actions = actionsSince(before);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].uncategorized_actions().visit_page().page(), c.page);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(BattlePassPopupTest, TheGoldPassHelpCountsTheSeasonAndWindowInDays) {
    ASSERT_NO_FATAL_FAILURE(load(season(kDay, {10, 20}, 0), FeatureType::GoldBattlePass));
    BattlePassAndTempQuestsPopup* popup = openPopup(Programme::GoldBattlePass);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(popup->getRoot()->getChildByPath("Screen.HelpBtn")));
    run(2);
    auto* help = dynamic_cast<HelpPopup*>(top());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getParagraphs(), std::vector<std::string>{"IDS_GOLD_BATTLE_PASS_HELP"});
    const std::vector<UIElement*> paragraphs = withKey(help->getRoot(), "IDS_GOLD_BATTLE_PASS_HELP");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paramOf(paragraphs[0], "&days"), "30");
    EXPECT_EQ(paramOf(paragraphs[0], "&buy_points_days"), "3");
}

TEST_F(BattlePassPopupTest, BoughtPointsRebuildTheTabAndOtherParametersAreRefused) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {10, 20}, 5)));
    PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Gold, 100});
    BattlePassAndTempQuestsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(cardControl(columns(popup)[0], 0), "");
    ASSERT_TRUE(pass().buyPoints(5));
    EXPECT_EQ(cardControl(columns(popup)[0], 0), "IDS_COMMON_BUTTON_COLLECT");
    EXPECT_EQ(textOf(content(popup)->findChild("Points")->getChild("Value")), "10");

    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(
        PopupPage::show(BattlePassAndTempQuestsPopup::kPageName, Page::Params(UniParam<1024u>(7)), nullptr));
}

} // namespace
} // namespace battle_pass_ui_test
