// The promote popup on the units tab, driven by taps: its opening, the card
// states of master and donor choices, a common donor, the donor row, the
// buttons and what they open, the grid's order and layout, and the start
// hint over the saved record and as drawn.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromoteConfirmPopup.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Promote/promote_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/popup_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace promote_test {
namespace {

using units_logic::ui::PromoteConfirmPopup;
using units_logic::ui::PromotePopup;
using State = PromotePopup::ItemState;
using units_logic::ui::lib::UCTabTypes;
using units_logic::ui::lib::UnitsFilterType;

// Rare units rise on two rare donors of their faction.
class PromotePopupTest : public PromoteTest {
protected:
    PromotePopup* show(const Page::Params& params) {
        return open<PromotePopup>(PromotePopup::getPageName(), params);
    }
    PromotePopup* show() {
        if (!PopupPage::show(PromotePopup::getPageName(), nullptr))
            return nullptr;
        frames(60);
        return dynamic_cast<PromotePopup*>(topPopup());
    }

    static UIElement* content(const PromotePopup* popup) {
        return at(popup, "Screen.Skin.Paper.Scroller")->getProp<UIPScroller>()->getContainer();
    }
    static UIElement* card(const PromotePopup* popup, uint32_t uid) {
        return content(popup)->getChild(std::to_string(uid).c_str());
    }
    static std::vector<uint32_t> gridUids(const PromotePopup* popup) {
        std::vector<uint32_t> uids;
        for (UIElement* child = content(popup)->getFirstChild(); child; child = child->getNext())
            if (const UIPUserData* data = child->findProp<UIPUserData>())
                uids.push_back(static_cast<uint32_t>(data->getData()));
        return uids;
    }
    // The state a card shows, read back from its markers and looks.
    static int shownState(const UIElement* holder) {
        const auto on = [holder](const char* name) { return holder->getChild(name)->isShown(); };
        const bool maxTier = on("MaxTierMarker");
        if (on("MasterMarker"))
            return 1;
        if (on("DonorMarker"))
            return maxTier ? 7 : 2;
        if (on("LockMarker"))
            return maxTier ? 9 : 5;
        if (on("VariantMarker"))
            return maxTier ? 8 : 3;
        return maxTier ? 6 : 0;
    }
    void tapCard(const PromotePopup* popup, uint32_t uid) {
        test_support::tapOnScreen(card(popup, uid));
        frames(2);
    }
    void tapPath(const PromotePopup* popup, const char* path) {
        test_support::tapOnScreen(at(popup, path));
        frames(2);
    }
};

TEST_F(PromotePopupTest, OpensOnTheUnitsTabWithTheOfferedMasterOnlyWhenItCanRise) {
    PromotePopup* plain = show();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTab(), UCTabTypes::Units);
    EXPECT_EQ(plain->getFilter(), UnitsFilterType::All);
    EXPECT_EQ(plain->getMasterUID(), 0u);
    EXPECT_TRUE(at(plain, "Screen.Skin.Paper.Lines")->isHidden());
    UIElement* promote = at(plain, "Screen.Skin.Paper.PromoteBtn");
    EXPECT_TRUE(promote->isDisabled());
    EXPECT_EQ(promote->getSaturation(), 0.0f);
    EXPECT_TRUE(unit_info_test::hasKey(at(plain, "Screen.Skin.Paper.MasterCard"),
                                       "IDS_UNITS_PROMOTE_SELECT_MASTER_CARD"));
    for (const uint32_t uid : gridUids(plain))
        EXPECT_EQ(shownState(card(plain, uid)), 0) << uid;
    EXPECT_TRUE(at(plain, "Screen.UCTabs.UnitsNotif")->isHidden()) << "the other tab carries the marker";
    EXPECT_FALSE(at(plain, "Screen.UCTabs.CommandersNotif")->isHidden());
    EXPECT_FALSE(at(plain, "Screen.Skin.Paper.AutoBtn.UnitsNotif")->isHidden());
    EXPECT_TRUE(at(plain, "Screen.Skin.Paper.AutoBtn.CommandersNotif")->isHidden());
    plain->close();
    frames(60);

    struct Case {
        uint32_t uid;
        uint32_t master;
    };
    // A unit that cannot rise and one not owned open without a master.
    for (const Case c : {Case{kMaster, kMaster}, Case{kCommon, 0}, Case{999, 0}}) {
        PromotePopup* popup = show(Page::Params(PromotePopup::PopupParam{c.uid, 0}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMasterUID(), c.master) << c.uid;
        if (c.master) {
            EXPECT_EQ(shownState(card(popup, c.master)), 1);
        }
        popup->close();
        frames(60);
    }
}

TEST_F(PromotePopupTest, TapsMoveTheCardsThroughTheirStates) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    arena->saveDefenceFormation(gameAPI::Formation({{0, kKv1Low}}, {}));
    struct Step {
        const char* what;
        uint32_t tapped;
        // The tapped card's look (a locked candidate looks like any
        // candidate), then the expected toast (empty for none).
        int state;
        const char* toast;
        std::vector<uint32_t> donors;
    };
    const Step steps[] = {
        {"master", kMaster, 1, "", {}},
        {"other faction", kGerman, 5, "IDS_UNITS_PROMOTE_WRONG_UNIT", {}},
        {"locked", kLocked, 3, "IDS_UNITS_PROMOTE_LOCKED_UNIT", {}},
        {"last defender", kKv1Low, 3, "IDS_CAMPAIGN_FACTION_REINFORCEMENT_UNIT_UNAVAILABLE", {}},
        {"first donor", kKv1, 2, "", {kKv1}},
        {"second donor", kSu76, 2, "", {kKv1, kSu76}},
    };
    for (const Step& step : steps) {
        // The toaster shows the newest toast; the steps' toasts differ in turn.
        const std::vector<std::string> before = toasts();
        tapCard(popup, step.tapped);
        EXPECT_EQ(shownState(card(popup, step.tapped)), step.state) << step.what;
        const std::vector<std::string> after = toasts();
        if (*step.toast)
            EXPECT_TRUE(after != before && after.back() == ui_tools::localize(step.toast)) << step.what;
        else
            EXPECT_EQ(after, before) << step.what;
        EXPECT_EQ(popup->getDonorUIDs(), step.donors) << step.what;
    }
    EXPECT_EQ(card(popup, kGerman)->getSaturation(), 0.0f);
    EXPECT_FALSE(at(popup, "Screen.Skin.Paper.Lines")->isHidden());
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.PromoteBtn")->getSaturation(), 1.0f);

    // The list is full: a third candidate stays a candidate.
    arena->saveDefenceFormation(gameAPI::Formation({}, {}));
    EXPECT_EQ(popup->_onSelectItem(kKv1Low), State::Candidate);
    EXPECT_EQ(popup->getDonorUIDs(), (std::vector<uint32_t>{kKv1, kSu76}));

    // The first donor's card in the row drops it; the second moves up.
    UIElement* row = at(popup, "Screen.Skin.Paper.DonorCards");
    test_support::tapOnScreen(row->getFirstChild());
    frames(2);
    EXPECT_EQ(popup->getDonorUIDs(), (std::vector<uint32_t>{kSu76}));
    EXPECT_EQ(shownState(card(popup, kKv1)), 3);
    std::vector<int> rowData;
    for (UIElement* child = row->getFirstChild(); child; child = child->getNext()) {
        const UIPUserData* data = child->findProp<UIPUserData>();
        rowData.push_back(data ? static_cast<int>(data->getData()) : -1);
    }
    EXPECT_EQ(rowData, (std::vector<int>{-1, 0, 1})) << "donor card, separator, placeholder";

    // The master again: every card back to no master.
    tapCard(popup, kMaster);
    EXPECT_EQ(popup->getMasterUID(), 0u);
    EXPECT_TRUE(popup->getDonorUIDs().empty());
    for (const uint32_t uid : gridUids(popup)) {
        EXPECT_EQ(shownState(card(popup, uid)), 0) << uid;
        EXPECT_EQ(card(popup, uid)->getSaturation(), 1.0f) << uid;
    }
    EXPECT_EQ(row->getFirstChild(), nullptr);
}

TEST_F(PromotePopupTest, ACommonDonorIsListedAndTakenByATap) {
    // Rare units rise on one common donor of any faction: the Sherman.
    setRareFuse(1);
    game_test::setConfigString(kUnitsSummonConfig, "units_fuse_settings.rare", "tier", "common");
    game_test::setConfigJson(kUnitsSummonConfig, "units_fuse_settings.rare", "is_same_faction", "false");
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    tapCard(popup, kMaster);
    ASSERT_NE(card(popup, kCommon), nullptr);
    EXPECT_EQ(shownState(card(popup, kCommon)), 3) << "a candidate below its highest tier";
    tapCard(popup, kCommon);
    EXPECT_EQ(popup->getDonorUIDs(), std::vector<uint32_t>{kCommon});
    EXPECT_EQ(shownState(card(popup, kCommon)), 2);
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.PromoteBtn")->getSaturation(), 1.0f);
}

TEST_F(PromotePopupTest, TabSwitchAndRisesElsewhereDropTheChoice) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    popup->_onSelectFilter(UnitsFilterType::Ussr);
    tapCard(popup, kMaster);
    tapCard(popup, kKv1);
    ASSERT_EQ(popup->getDonorUIDs().size(), 1u);

    popup->onEvent(179, nullptr);
    EXPECT_EQ(popup->getMasterUID(), 0u);
    EXPECT_TRUE(popup->getDonorUIDs().empty());
    EXPECT_EQ(shownState(card(popup, kMaster)), 0);

    tapCard(popup, kMaster);
    popup->_onSelectUCTab(UCTabTypes::Commanders);
    EXPECT_EQ(popup->getFilter(), UnitsFilterType::Ussr);
    EXPECT_EQ(popup->getMasterUID(), 0u);
    EXPECT_TRUE(popup->getDonorUIDs().empty());
    EXPECT_EQ(card(popup, kMaster), nullptr) << "the grid lists commanders";
    EXPECT_FALSE(at(popup, "Screen.UCTabs.UnitsNotif")->isHidden());
    EXPECT_TRUE(at(popup, "Screen.UCTabs.CommandersNotif")->isHidden());
}

TEST_F(PromotePopupTest, ButtonsOpenTheConfirmPopupOrToast) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    // No auto-rise plan: the button is grey, yet answers with the tab's warning.
    UIElement* autoButton = at(popup, "Screen.Skin.Paper.AutoBtn");
    EXPECT_EQ(autoButton->getSaturation(), 0.0f);
    tapPath(popup, "Screen.Skin.Paper.AutoBtn");
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING"));
    // A toast cannot be answered: the warning says, it does not ask.
    EXPECT_EQ(toasts().back().find('?'), std::string::npos) << toasts().back();

    tapCard(popup, kMaster);
    tapCard(popup, kKv1);
    tapPath(popup, "Screen.Skin.Paper.PromoteBtn");
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_UNITS_PROMOTE_NEED_MORE_DONORS"));
    EXPECT_EQ(topPopup(), popup);

    tapCard(popup, kSu76);
    tapPath(popup, "Screen.Skin.Paper.PromoteBtn");
    const auto* confirm = dynamic_cast<const PromoteConfirmPopup*>(topPopup());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getUID(), kMaster);
    EXPECT_EQ(confirm->getDonorUIDs(), (std::vector<uint32_t>{kKv1, kSu76}));
    EXPECT_EQ(confirm->getType(), 0);
}

TEST_F(PromotePopupTest, AResultPopupClosingWithNothingPendingOpensNoRewards) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    units_logic::api::UnitResetAndFireLogic::takeReturnedReward();
    const size_t shown = page_manager::getPopupsCount();
    for (const char* name : {"PromoteResultPopup", "PromoteAutoResultPopup", "HelpPopup"})
        popup->onPopupClosed(name, Page::Params());
    frames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), shown);
    EXPECT_EQ(topPopup(), popup);
}

TEST_F(PromotePopupTest, AResultPopupClosingShowsWhatTheRiseHandedBack) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    ui_rewards_queue::clear();
    units_logic::api::UnitResetAndFireLogic::takeReturnedReward();
    units_logic::api::getUnitResetAndFireLogic()->_refundUnit(kKv1);
    popup->onPopupClosed("PromoteResultPopup", Page::Params());
    frames(3);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getName(), "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].caption, "IDS_UNITS_RESET_FIRE_RESULT_DESC");
    EXPECT_FALSE(ui_rewards_queue::getRewards()[0].reward.isEmpty());
    EXPECT_TRUE(units_logic::api::UnitResetAndFireLogic::takeReturnedReward().isEmpty()) << "taken";
    ui_rewards_queue::clear();
}

TEST_F(PromotePopupTest, TheGridListsRisableUnitsByAvailabilityThenTier) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    const uint64_t before = PromotePopup::testing::sortKeyComputations();
    popup->_onSelectFilter(UnitsFilterType::All);
    const std::vector<uint32_t> uids = gridUids(popup);
    EXPECT_LE(PromotePopup::testing::sortKeyComputations() - before, 2 * uids.size())
        << "once per uid and key";
    ASSERT_EQ(uids.size(), 8u) << "the common Sherman, which cannot rise, is listed as a donor";
    // Neither German unit has donors: they come after the Soviet ones, the
    // epic one first; the Sherman, which cannot rise, comes last.
    EXPECT_EQ(uids[5], kInfantry);
    EXPECT_EQ(uids[6], kGerman);
    EXPECT_EQ(uids[7], kCommon);
    // Two rows of four: the seventh card and the spacer below the last row.
    EXPECT_EQ(card(popup, uids[6])->getPos(), glm::vec2(67.0f + 2 * 109.0f, 76.0f + 151.0f));
    EXPECT_EQ(content(popup)->getLastChild()->getPos(), glm::vec2(67.0f, 76.0f + 151.0f + 76.0f));

    popup->_onSelectFilter(UnitsFilterType::America);
    EXPECT_EQ(gridUids(popup), std::vector<uint32_t>{kCommon});
    EXPECT_EQ(content(popup)->getLastChild()->getPos(), glm::vec2(67.0f, 152.0f));

    // A filter with nothing to list says why; the next one with units does not.
    const auto note = [popup] { return at(popup, "Screen.Skin.Paper.Scroller")->getChild("EmptyNote"); };
    EXPECT_EQ(note(), nullptr);
    popup->_onSelectFilter(UnitsFilterType::UnitedKingdom);
    EXPECT_TRUE(gridUids(popup).empty());
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->findProp<UIPLocalizable>()->getKey(), "IDS_UNITS_PROMOTE_AUTO_PROMOTE_WARNING");
    popup->_onSelectFilter(UnitsFilterType::All);
    frames(2);
    EXPECT_EQ(note(), nullptr);
}

// Sixty more rare KV-1s: only the rows near the view hold cards; those
// scrolled to are made in the state of the choice as it stands.
class LongPromoteGrid : public PromotePopupTest {
protected:
    static constexpr uint32_t kFirstClone = 200, kClones = 60;
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse owner = PromotePopupTest::ownerState();
        auto* units = owner.mutable_profile()->mutable_units()->mutable_units();
        const proto_vantor::Unit model = units->Get(1);
        for (uint32_t uid = kFirstClone; uid < kFirstClone + kClones; ++uid) {
            proto_vantor::Unit* clone = units->Add();
            *clone = model;
            clone->set_unit_id(uid);
        }
        return owner;
    }
};

TEST_F(LongPromoteGrid, OnlyTheRowsNearTheViewHoldCards) {
    PromotePopup* popup = show();
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t> first = gridUids(popup);
    ASSERT_GE(first.size(), 12u);
    const uint32_t master = first.front();
    tapCard(popup, master);
    ASSERT_LT(first.size(), 40u) << "of 67";
    UIPScroller* list = at(popup, "Screen.Skin.Paper.Scroller")->getProp<UIPScroller>();
    const float rows = float((67 - 1) / 4);
    EXPECT_NEAR(content(popup)->getSize().y, 76.0f + 151.0f * rows + 76.0f, 1.0f)
        << "the whole grid's height";
    list->scrollTo({0.0f, content(popup)->getSize().y});
    const std::vector<uint32_t> last = gridUids(popup);
    ASSERT_FALSE(last.empty());
    EXPECT_LT(last.size(), 40u);
    EXPECT_EQ(card(popup, master), nullptr) << "left behind";
    size_t clones = 0;
    for (uint32_t uid : last) {
        if (uid < kFirstClone)
            continue;
        ++clones;
        EXPECT_EQ(shownState(card(popup, uid)), 3) << uid << ": a candidate of the master chosen before";
    }
    EXPECT_GT(clones, 0u);
    list->scrollTo({0.0f, 0.0f});
    ASSERT_NE(card(popup, master), nullptr);
    EXPECT_EQ(shownState(card(popup, master)), 1);
}

TEST_F(PromotePopupTest, TheStartHintFollowsTheSavedRecord) {
    struct Case {
        const char* what;
        std::vector<int64_t> record;
        bool shown;
        std::vector<int64_t> after;
    };
    const Case cases[] = {
        {"full record", {91, 92, 93}, false, {91, 92, 93}},
        {"room for one", {3000000000, 92}, true, {3000000000, 92, kMaster}},
        {"the same master", {kMaster}, false, {kMaster}},
    };
    for (const Case& c : cases) {
        PromotePopup::testing::resetHintCheck();
        setHintRecord(c.record);
        PromotePopup* popup = show();
        ASSERT_NE(popup, nullptr);
        const int masterOrder = at(popup, "Screen.Skin.Paper.MasterCard")->getZOrder();
        tapCard(popup, kMaster);
        UIElement* hint = popup->getRoot()->getChild("StartHint");
        EXPECT_EQ(hint != nullptr, c.shown) << c.what;
        EXPECT_EQ(hintRecord(), c.after) << c.what;
        if (hint) {
            EXPECT_EQ(at(popup, "Screen.Skin.Paper.MasterCard")->getZOrder(), masterOrder + 200);
            EXPECT_TRUE(test_support::tapElement(hint->getChild("Button")));
            frames(2);
            EXPECT_EQ(popup->getRoot()->getChild("StartHint"), nullptr);
            EXPECT_EQ(at(popup, "Screen.Skin.Paper.MasterCard")->getZOrder(), masterOrder);
        }
        // One check a run: a second master in the same run gets no hint.
        setHintRecord({});
        tapCard(popup, kMaster);
        tapCard(popup, kKv1);
        EXPECT_EQ(popup->getRoot()->getChild("StartHint"), nullptr) << c.what;
        EXPECT_TRUE(hintRecord().empty()) << c.what;
        popup->close();
        frames(60);
    }
}

TEST_F(PromotePopupTest, AnOfferedMasterBuildsTheHintOnce) {
    setHintRecord({});
    PromotePopup* popup = show(Page::Params(PromotePopup::PopupParam{kMaster, 0}));
    ASSERT_NE(popup, nullptr);
    int hints = 0;
    for (UIElement* child = popup->getRoot()->getFirstChild(); child; child = child->getNext())
        hints += child->getName() == String("StartHint") ? 1 : 0;
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(hintRecord(), (std::vector<int64_t>{kMaster}));
}

// Real touches through the page manager over the window, which lies under
// the shade: each ends the hint, and nothing beneath reacts.
TEST_F(PromotePopupTest, ATapAnywhereEndsTheStartHint) {
    for (const float corner : {0.5f, 0.1f}) {
        PromotePopup::testing::resetHintCheck();
        setHintRecord({});
        PromotePopup* popup = show(Page::Params(PromotePopup::PopupParam{kMaster, 0}));
        ASSERT_NE(popup, nullptr);
        UIElement* hint = popup->getRoot()->getChild("StartHint");
        ASSERT_NE(hint, nullptr);
        const Rect<float> button = hint->getChild("Button")->getScreenRect();
        const glm::vec2 point(button.x + button.w * corner, button.y + button.h * corner);
        const Rect<float> skin = at(popup, "Screen.Skin")->getScreenRect();
        ASSERT_TRUE(point.x > skin.x && point.x < skin.x + skin.w && point.y > skin.y &&
                    point.y < skin.y + skin.h)
            << "the point lies over the window";
        test_support::tapAt(point);
        frames(2);
        EXPECT_EQ(popup->getRoot()->getChild("StartHint"), nullptr) << corner;
        EXPECT_EQ(popup->getMasterUID(), kMaster) << corner;
        EXPECT_EQ(topPopup(), popup) << corner;
        // The window hears touches again.
        tapCard(popup, kMaster);
        EXPECT_EQ(popup->getMasterUID(), 0u) << corner;
        popup->close();
        frames(60);
    }
}

// The start hint as drawn: the window dimmed under the shade, the master
// card and the donor row lit above it and clear of the hint's plates, and
// the three hint texts whole and readable on their plates. The shade and its
// tap-anywhere button lie over the window by design: nothing under them
// counts as covered.
using PromoteHintFrame = game_test::PopupFrameTest<PromotePopupTest>;

TEST_F(PromoteHintFrame, TheHintTextsReadOnTheirPlatesAboveTheShade) {
    setHintRecord({});
    PromotePopup* popup = show(Page::Params(PromotePopup::PopupParam{kMaster, 0}));
    ASSERT_NE(popup, nullptr);
    UIElement* hint = popup->getRoot()->getChild("StartHint");
    ASSERT_NE(hint, nullptr);
    const Rect<float> lit[] = {at(popup, "Screen.Skin.Paper.MasterCard.UnitCard")->getScreenRect(),
                               at(popup, "Screen.Skin.Paper.DonorCards")->getScreenRect()};
    int plates = 0;
    for (UIElement* child = hint->getFirstChild(); child; child = child->getNext()) {
        const UIElement* plate = child->getChild("Bkg");
        if (!plate)
            continue;
        ++plates;
        const Rect<float> box = plate->getScreenRect();
        for (const Rect<float>& cards : lit)
            EXPECT_FALSE(box.x < cards.x + cards.w && cards.x < box.x + box.w && box.y < cards.y + cards.h &&
                         cards.y < box.y + box.h)
                << child->getProp<UIPText>()->getText();
    }
    EXPECT_EQ(plates, 3);
    for (const std::string& finding : auditDrawn(3))
        if (finding.find("PromotePopup.StartHint") != std::string::npos)
            ADD_FAILURE() << finding;
}

TEST_F(PromotePopupTest, NoHintCheckOnTheCommandersTab) {
    setHintRecord({});
    PromotePopup* popup = show(Page::Params(PromotePopup::PopupParam{0, 1}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTab(), UCTabTypes::Commanders);
    tapPath(popup, "Screen.Skin.Paper.AutoBtn");
    EXPECT_EQ(toasts().back(), ui_tools::localize("IDS_COMMANDERS_PROMOTE_AUTO_PROMOTE_WARNING"));
    EXPECT_EQ(toasts().back().find('?'), std::string::npos) << toasts().back();
    popup->_onSelectUCTab(UCTabTypes::Units);
    tapCard(popup, kMaster);
    EXPECT_NE(popup->getRoot()->getChild("StartHint"), nullptr) << "the run's check was still due";
}

// The comparison table over the owner's kinds: an arrow and a second value
// green exactly where the texts differ, and the secondary damage row for
// vehicles and guns only.
TEST_F(PromotePopupTest, TheComparisonTableMarksTheValuesThatChange) {
    namespace lib = units_logic::ui::lib;
    struct Case {
        uint32_t uid;
        size_t rows;
    };
    for (const Case c : {Case{kMaster, 5}, Case{kSu76, 5}, Case{kInfantry, 4}}) {
        UIElement* table = lib::promoteParamsItem(c.uid, lib::PromoteItemType::Comparison, glm::vec2(0.0f));
        size_t rows = 0;
        for (UIElement* row = table->getFirstChild(); row; row = row->getNext(), ++rows) {
            std::vector<const UIPText*> values;
            const UIElement* arrow = nullptr;
            for (UIElement* child = row->getFirstChild(); child; child = child->getNext()) {
                if (child->findProp<UIPImage>())
                    arrow = child;
                else if (const UIPText* text = child->findProp<UIPText>();
                         text && !child->findProp<UIPLocalizable>())
                    values.push_back(text);
            }
            ASSERT_EQ(values.size(), 2u) << c.uid << " row " << rows;
            ASSERT_NE(arrow, nullptr);
            const uint32_t expected =
                values[0]->getText() == values[1]->getText() ? 0xFF000000u : 0xFF114E00u;
            EXPECT_EQ(values[1]->getColor(), expected) << values[0]->getText() << " " << values[1]->getText();
        }
        EXPECT_EQ(rows, c.rows) << c.uid;
        UIElement::destroyElement(table);
    }
}

} // namespace
} // namespace promote_test
