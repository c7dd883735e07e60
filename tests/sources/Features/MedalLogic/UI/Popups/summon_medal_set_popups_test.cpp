// The medal set and random-set popups over the entered medal owner: the
// set's medals from the summon config in their order, names the model does
// not know left out, the grouping, the close once a medal was taken, and
// opening random medal sets with the reward they bring, also after the popup
// closed, and the random-set popup's buttons clear of its texts and of each
// other.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalByRandomSetPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/SummonMedalBySetPopup.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/set_content_reading.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace medal_popups_test {
namespace {

using medal_logic::ui::MedalInfoPopup;
using medal_logic::ui::SummonMedalByRandomSetPopup;
using medal_logic::ui::SummonMedalBySetPopup;
using ResourceType = gameAPI::resource::Type;
using UnitType = gameAPI::Unit::Type;
using Faction = gameAPI::Unit::Faction;

constexpr unsigned kMedalsSummonConfig = 30;
constexpr const char* kOpenRandomPath = "/proto_gs_api/owner/open_random_medal_set";

std::string nameOf(bool attack, UnitType unitType, Faction faction) {
    return Medal::typeToString(Medal::getType(attack, unitType, faction));
}

class SummonMedalSets : public MedalPopups {
protected:
    void SetUp() override {
        MedalPopups::SetUp();
        // The random set's own card.
        ASSERT_TRUE(Material::loadAtlas("summon_sets", "packs/features/summon_sets", file::stData));
    }
    void TearDown() override {
        PopupPage::closeAllPopups();
        run(2);
        Material::unloadAtlas("summon_sets");
        MedalPopups::TearDown();
    }
    template <class T> static T* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
    }
    static void setSummonSet(const std::vector<std::string>& names) {
        plist::Elem root(config::get(kMedalsSummonConfig));
        root.removeElem("summon_set");
        plist::Elem list = root.addArray("summon_set");
        for (const std::string& name : names)
            list.addString(nullptr, name.c_str());
    }
    SummonMedalBySetPopup* openSet(ResourceType set, bool lookOnly) {
        return showFor<SummonMedalBySetPopup>(Page::Params(SummonMedalBySetPopup::ShowParam{set, lookOnly}),
                                              30);
    }
    void answerRandom(const std::vector<Medal::Info>& medals) {
        const GSProtocol::RequestHandle posted = startedBehindActions(kOpenRandomPath);
        ASSERT_NE(posted, GS_HANDLE_INVALID);
        proto_vantor::OpenRandomMedalSetResponse reply;
        for (const Medal::Info& medal : medals) {
            proto_vantor::MedalInfo* entry = reply.add_medals();
            entry->set_medal_type(Medal::typeToProto(medal.type));
            entry->set_tier(Medal::tierToProto(medal.tier));
        }
        answer(posted, reply);
        run(30);
    }
};

TEST_F(SummonMedalSets, TheSetsMedalsComeByUnitTypeFactionClassAndTypeWithoutUnknownNames) {
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid Medal::Type name!\""));
    setSummonSet(
        {nameOf(true, UnitType::Artillery, Faction::America), nameOf(true, UnitType::Tank, Faction::Ussr),
         nameOf(false, UnitType::Infantry, Faction::Germany), "bogus_type",
         nameOf(true, UnitType::Infantry, Faction::Ussr), nameOf(false, UnitType::Infantry, Faction::Ussr)});
    SummonMedalBySetPopup* popup = openSet(ResourceType::RareMedalSet, true);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> order;
    for (const Medal::Info& medal : popup->getOfferedItems()) {
        order.push_back(Medal::typeToString(medal.type));
        EXPECT_EQ(medal.tier, medal_logic::api::getMedalSetTier(ResourceType::RareMedalSet));
        EXPECT_EQ(medal.grade, 0u);
    }
    EXPECT_EQ(order, (std::vector<std::string>{nameOf(false, UnitType::Infantry, Faction::Ussr),
                                               nameOf(true, UnitType::Infantry, Faction::Ussr),
                                               nameOf(false, UnitType::Infantry, Faction::Germany),
                                               nameOf(true, UnitType::Tank, Faction::Ussr),
                                               nameOf(true, UnitType::Artillery, Faction::America)}));
    const set_content_test::Grid grid = set_content_test::readGrid(popup);
    EXPECT_EQ(grid.headers,
              (std::vector<std::string>{"IDS_UNITS_JOURNAL_INFANTRY", "IDS_UNITS_JOURNAL_TANK line",
                                        "IDS_UNITS_JOURNAL_ARTILLERY line"}));
    ASSERT_EQ(grid.cells.size(), 5u);
    EXPECT_EQ(grid.cells[2].column, 2);
    EXPECT_EQ(grid.cells[3].group, 1);
    EXPECT_EQ(grid.cells[3].column, 0);
    ASSERT_NE(grid.cells[0].element->getChild("MedalCard"), nullptr);
}

TEST_F(SummonMedalSets, OneUnitTypeGivesOneHeaderWithoutALineAndNoListNothing) {
    setSummonSet(
        {nameOf(true, UnitType::Tank, Faction::Ussr), nameOf(false, UnitType::Tank, Faction::Germany)});
    SummonMedalBySetPopup* popup = openSet(ResourceType::RareMedalSet, true);
    ASSERT_NE(popup, nullptr);
    set_content_test::Grid grid = set_content_test::readGrid(popup);
    EXPECT_EQ(grid.headers, std::vector<std::string>{"IDS_UNITS_JOURNAL_TANK"});
    EXPECT_EQ(grid.cells.size(), 2u);
    popup->closeImmediately();
    run(5);

    plist::Elem(config::get(kMedalsSummonConfig)).removeElem("summon_set");
    popup = openSet(ResourceType::RareMedalSet, true);
    ASSERT_NE(popup, nullptr);
    grid = set_content_test::readGrid(popup);
    EXPECT_TRUE(grid.found);
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_FALSE(grid.spacer);
}

TEST_F(SummonMedalSets, LookingLeavesTheSetOpenAndTakingClosesItAtOnce) {
    setSummonSet({Medal::typeToString(kTankAttack)});
    for (const bool lookOnly : {true, false}) {
        SCOPED_TRACE(lookOnly);
        setOwned(ResourceType::RareMedalSet, 1);
        SummonMedalBySetPopup* popup = openSet(ResourceType::RareMedalSet, lookOnly);
        ASSERT_NE(popup, nullptr);
        const set_content_test::Grid grid = set_content_test::readGrid(popup);
        ASSERT_EQ(grid.cells.size(), 1u);
        set_content_test::tapCell(grid.cells[0]);
        run(30);
        auto* info = top<MedalInfoPopup>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getInfo().type, kTankAttack);
        EXPECT_TRUE(popup->isRegistered(static_cast<unsigned short>(game_event::Id::MedalsSummoned)));
        if (lookOnly) {
            info->closeImmediately();
            run(5);
            EXPECT_EQ(top<SummonMedalBySetPopup>(), popup) << "nothing was taken";
            popup->closeImmediately();
            run(5);
            continue;
        }
        info->_onSummon();
        run(30);
        std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_FALSE(buttons.empty());
        test_support::tapElement(buttons.back());
        run(5);
        EXPECT_EQ(owned(ResourceType::RareMedalSet), 0u);
        EXPECT_EQ(top<SummonMedalBySetPopup>(), nullptr);
        EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the reward alone";
        PopupPage::closeAllPopups();
        run(5);
    }
}

TEST_F(SummonMedalSets, RandomSetsOpenUpToTenAndTwinMedalsMakeOneRewardLineEvenAfterClosing) {
    setOwned(ResourceType::RareRandomMedalSet, 25);
    auto* popup = showFor<SummonMedalByRandomSetPopup>(Page::Params(ResourceType::RareRandomMedalSet), 30);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAvailable(), 10);
    EXPECT_EQ(popup->getAmount(), 1);
    PopupPage::closeAllPopups();
    run(5);

    const Medal::Info twin(kTankAttack, Medal::Tier::Rare, 0, 0);
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        RecordingPopup::opened().clear();
        popup = showFor<SummonMedalByRandomSetPopup>(Page::Params(ResourceType::RareRandomMedalSet), 30);
        ASSERT_NE(popup, nullptr);
        popup->_open();
        if (closeFirst) {
            popup->closeImmediately();
            run(5);
        }
        answerRandom({twin, Medal::Info(kInfantryAttack, Medal::Tier::Rare, 0, 0), twin});
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        const Opened& reward = RecordingPopup::opened()[0];
        EXPECT_EQ(reward.name, "RewardPopup");
        ASSERT_EQ(reward.medals.size(), 2u);
        EXPECT_EQ(reward.medals[0].getMedal(), twin);
        EXPECT_EQ(reward.medals[0].getCount(), 2u);
        EXPECT_FALSE(reward.medals[0].isNew());
        EXPECT_EQ(top<SummonMedalByRandomSetPopup>(), nullptr);
        PopupPage::closeAllPopups();
        run(5);
    }
}

TEST_F(SummonMedalSets, TheRandomSetButtonsLeaveTheOwnedAmountAndEachOthersMiddlesFree) {
    for (const uint64_t owned : {uint64_t(0), uint64_t(3)}) {
        SCOPED_TRACE(owned);
        setOwned(ResourceType::RareRandomMedalSet, owned);
        auto* popup =
            showFor<SummonMedalByRandomSetPopup>(Page::Params(ResourceType::RareRandomMedalSet), 30);
        ASSERT_NE(popup, nullptr);
        ui_layout_audit::Snapshot snapshot = ui_layout_audit::snapshot(popup->getRoot());
        // The fixture's screen is smaller than the popup.
        snapshot.screen = {-1000.0f, -1000.0f, 2000.0f, 2000.0f};
        ui_layout_audit::Findings findings;
        ui_layout_audit::checkHiddenTexts(snapshot, findings);
        ui_layout_audit::checkTakenTouches(snapshot, findings);
        EXPECT_EQ(findings, ui_layout_audit::Findings{});
        PopupPage::closeAllPopups();
        run(5);
    }
}

} // namespace
} // namespace medal_popups_test
