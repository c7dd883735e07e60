#include "sources/Features/CampaignFaction/UI/CampaignFactionPage.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

namespace campaign_faction_page_test {
namespace {

using campaign_faction::api::CampaignFaction;
using campaign_faction::ui::CampaignFactionPage;
using campaign_faction_test::kNow;

class FactionPageTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    // Two factions available, the united kingdom's period already over.
    static proto_vantor::OwnerEnterResponse ukOver() {
        proto_vantor::OwnerEnterResponse owner = campaign_faction_screens_test::twoAvailable();
        for (auto& progress : *owner.mutable_faction_campaign()->mutable_faction_progresses())
            if (progress.faction() == proto_vantor::UNITED_KINGDOM)
                progress.set_faction_end_timestamp(static_cast<uint32_t>(kNow - 10));
        return owner;
    }
    CampaignFactionPage* show() {
        CampaignFactionPage* page = openPage<CampaignFactionPage>();
        EXPECT_NE(page, nullptr);
        return page;
    }
};

TEST_F(FactionPageTest, TheBoardShowsEachFactionAtItsPlaceWithItsAttackOrCountdown) {
    ASSERT_NO_FATAL_FAILURE(enter(ukOver()));
    CampaignFactionPage* page = show();
    ASSERT_NE(page, nullptr);
    const UIElement* items = page->getRoot()->getChildByPath("Screen.Items");
    ASSERT_NE(items, nullptr);
    struct Expected {
        glm::vec2 pos;
        bool available;
        uint32_t timeLeft;
    };
    const Expected expected[] = {{{-234.0f, -138.0f}, false, 0},   // united kingdom, over
                                 {{234.0f, -138.0f}, true, 0},     // america
                                 {{-234.0f, 110.0f}, true, 0},     // ussr
                                 {{234.0f, 110.0f}, false, 3600}}; // germany
    const UIElement* item = items->getFirstChild();
    for (const Expected& entry : expected) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPos(), entry.pos);
        EXPECT_EQ(item->getChild("Available") != nullptr, entry.available);
        EXPECT_EQ(item->getChild("Countdown") != nullptr, !entry.available);
        if (!entry.available) {
            EXPECT_EQ(textAt(item, "Countdown.Time"),
                      ui_tools::timeToShortString(entry.timeLeft, false).data());
        }
        item = item->getNext();
    }
    EXPECT_EQ(item, nullptr);
    // Only the two counting factions run a timer.
    EXPECT_EQ(page->getItemTimers().size(), 2u);

    // A finished period keeps its "0" while the seconds go by; the other counts down.
    advance(2.0f);
    const UIElement* uk = items->getFirstChild();
    EXPECT_EQ(textAt(uk, "Countdown.Time"), ui_tools::timeToShortString(0, false).data());
    EXPECT_NE(textAt(uk->getNext()->getNext()->getNext(), "Countdown.Time"),
              ui_tools::timeToShortString(3600, false).data());
}

TEST_F(FactionPageTest, TheBottomButtonsTakeTheirPanelsSizeAndStandTheSpacerApart) {
    ASSERT_NO_FATAL_FAILURE(enter(ukOver()));
    CampaignFactionPage* page = show();
    ASSERT_NE(page, nullptr);
    const UIElement* reinforcement = page->getRoot()->getChildByPath("Screen.Buttons.ButtonReinforcement");
    const UIElement* slides = page->getRoot()->getChildByPath("Screen.Buttons.ButtonSlides");
    ASSERT_NE(reinforcement, nullptr);
    ASSERT_NE(slides, nullptr);
    // Faces as wide as the placeholder panel; at the container's 10 x 10 they would overlap.
    EXPECT_GT(reinforcement->getSize().x, 60.0f);
    EXPECT_EQ(slides->getSize(), reinforcement->getSize());
    EXPECT_FLOAT_EQ(slides->getAbsPos().x - (reinforcement->getAbsPos().x + reinforcement->getSize().x), 15.0f);
}

TEST_F(FactionPageTest, AnItemMakesItsFactionCurrentAndOpensTheMainPopup) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionPage* page = show();
    ASSERT_NE(page, nullptr);
    UIElement* germany =
        page->getRoot()->getChildByPath("Screen.Items")->getFirstChild()->getNext()->getNext()->getNext();
    EXPECT_TRUE(test_support::tapElement(germany));
    // The main popup opens behind the page's fade.
    run(40);
    EXPECT_EQ(CampaignFaction::getCurrentFaction(), 3u);
    EXPECT_EQ(topName(), "CampaignFactionMainPopup");
}

TEST_F(FactionPageTest, ThePeriodsEndClosesPopupsBlocksInputAndReloadsAfterThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionPage* page = show();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PopupPage::show("CampaignFactionMainPopup", nullptr));
    run(40);
    ASSERT_EQ(topName(), "CampaignFactionMainPopup");

    event::send<game_event::Id::FactionPeriodEnded>();
    run(2);
    EXPECT_EQ(topName(), "");
    EXPECT_FALSE(page->_isInputAllowed());
    advance(2.5f);
    EXPECT_TRUE(page_hooks_recorder::pagesAfterContext().empty());
    advance(1.0f);
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), std::vector<std::string>{"CampaignFactionPage"});

    // Back does nothing while the page waits.
    page->onBackButtonPressed();
    run(30);
    EXPECT_EQ(page_manager::getCurrentPage(), page);
}

TEST_F(FactionPageTest, AReloadWaitsForARunningRequestAndIsAskedOnce) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionPage* page = show();
    ASSERT_NE(page, nullptr);
    event::send<game_event::Id::FactionPeriodEnded>();
    // Someone else's refresh is on its way when the three seconds end.
    CampaignFaction::get()->_markAsOutOfDate();
    std::vector<game_test::Outcome> outcomes;
    ASSERT_TRUE(gameAPI::context::request(gameAPI::context::Mode::Owner, recorder(outcomes)));
    const GSProtocol::RequestHandle other = started(game_test::kPartialUpdatePath);
    ASSERT_NE(other, GS_HANDLE_INVALID);
    advance(4.5f);
    EXPECT_TRUE(page_hooks_recorder::pagesAfterContext().empty());

    proto_vantor::PartialUpdateResponse update;
    *update.mutable_faction_campaign() = campaign_faction_test::factionOwner().faction_campaign();
    answer(other, update);
    ASSERT_GE(frames.pumpUntil([&outcomes] { return !outcomes.empty(); }, 60), 0);
    // The feature timers' queue, paused while the request ran, runs again.
    ASSERT_TRUE(gameAPI::context::switchToRequestedMode());
    // The three seconds count only while no request runs.
    ASSERT_GE(frames.pumpUntil([] { return !page_hooks_recorder::pagesAfterContext().empty(); }, 300), 0);
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), std::vector<std::string>{"CampaignFactionPage"});
    advance(2.0f);
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext().size(), 1u) << "asked once";
}

TEST_F(FactionPageTest, OpeningOutOfDateGoesThroughTheContextAndWithoutAFeatureNowhere) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFaction::get()->_markAsOutOfDate();
    CampaignFactionPage::open();
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext(), std::vector<std::string>{"CampaignFactionPage"});
    run(30);
    EXPECT_EQ(dynamic_cast<CampaignFactionPage*>(page_manager::getCurrentPage()), nullptr);

    CampaignFaction::registerFeature(false);
    gameAPI::context::stop();
    test_support::logs().expectLog(test_support::checkReport("!\"Fail to \" \"logic != nullptr\"\" !!!\""));
    CampaignFactionPage::open();
    EXPECT_EQ(page_hooks_recorder::pagesAfterContext().size(), 1u);
}

} // namespace
} // namespace campaign_faction_page_test
