// The equipment set and random-set popups over the entered equipment owner:
// what a plain and a faction set offer and how the cards are grouped, the
// info popup a card opens when looking and when taking, the close once a
// piece was taken, and opening random sets with the reward they bring, also
// after the popup closed.
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"
#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipByRandomSetPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/SummonEquipBySetPopup.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/equip_popups_fixture.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/set_content_reading.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace equip_popups_test {
namespace {

using equip_logic::ui::EquipInfoPopup;
using equip_logic::ui::SummonEquipByRandomSetPopup;
using equip_logic::ui::SummonEquipBySetPopup;
using gameAPI::Unit;

constexpr const char* kOpenRandomPath = "/proto_gs_api/owner/open_random_equipment_set";

class SummonEquipSets : public EquipPopups {
protected:
    void SetUp() override {
        EquipPopups::SetUp();
        RecordingPopup::opened().clear();
    }

    template <class T> static T* top() {
        return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
    }
    SummonEquipBySetPopup* openSet(ResourceType set, bool lookOnly) {
        return show<SummonEquipBySetPopup>(Page::Params(SummonEquipBySetPopup::ShowParam{set, lookOnly}));
    }
    SummonEquipByRandomSetPopup* openRandom(ResourceType set, uint64_t owned) {
        setOwned(set, owned);
        return show<SummonEquipByRandomSetPopup>(Page::Params(set));
    }
    // Answers the opening of random sets with these pieces.
    void answerRandom(const std::vector<std::pair<int, int>>& typesAndFactions) {
        // The pieces the units put on in the fixture travel first.
        const GSProtocol::RequestHandle posted = startedBehindActions(kOpenRandomPath);
        ASSERT_NE(posted, GS_HANDLE_INVALID);
        proto_vantor::OpenRandomEquipmentSetResponse reply;
        for (const auto& [type, faction] : typesAndFactions) {
            proto_vantor::EquipmentInfo* piece = reply.add_equipment();
            piece->set_equip_type(proto_vantor::EquipType(type));
            piece->set_tier(proto_vantor::EquipmentTier(3));
            piece->set_faction(proto_vantor::Faction(faction));
        }
        answer(posted, reply);
        run(30);
    }
};

TEST_F(SummonEquipSets, APlainSetOffersTwelvePiecesInOneRowPerUnitType) {
    SummonEquipBySetPopup* popup = openSet(ResourceType::RareEquipmentSet, true);
    ASSERT_NE(popup, nullptr);
    const std::vector<Equip::Info> offered = popup->getOfferedItems();
    ASSERT_EQ(offered.size(), 12u);
    const set_content_test::Grid grid = set_content_test::readGrid(popup);
    ASSERT_TRUE(grid.found);
    EXPECT_EQ(grid.headers,
              (std::vector<std::string>{"IDS_UNITS_JOURNAL_INFANTRY", "IDS_UNITS_JOURNAL_TANK line",
                                        "IDS_UNITS_JOURNAL_ARTILLERY line"}));
    ASSERT_EQ(grid.cells.size(), 12u);
    EXPECT_TRUE(grid.spacer);
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(offered[i].tier, Equip::Tier(2));
        EXPECT_EQ(offered[i].grade, 0u);
        EXPECT_FALSE(offered[i].isModifiedWithEmblem);
        EXPECT_EQ(offered[i].faction, Unit::Faction::Num);
        EXPECT_EQ(static_cast<int>(offered[i].type), static_cast<int>(i / 4));
        EXPECT_EQ(static_cast<int>(offered[i].slot), static_cast<int>(i % 4));
        EXPECT_EQ(grid.cells[i].group, static_cast<int>(i / 4));
        EXPECT_EQ(grid.cells[i].column, static_cast<int>(i % 4));
        EXPECT_EQ(grid.cells[i].row, 0);
        ASSERT_NE(grid.cells[i].element->getChild("EquipCard"), nullptr);
    }
}

TEST_F(SummonEquipSets, AFactionSetOffersFourRowsPerUnitTypeOneRowPerFaction) {
    SummonEquipBySetPopup* popup = openSet(ResourceType::RareFactionEquipmentSet, false);
    ASSERT_NE(popup, nullptr);
    const std::vector<Equip::Info> offered = popup->getOfferedItems();
    const set_content_test::Grid grid = set_content_test::readGrid(popup);
    ASSERT_EQ(offered.size(), 48u);
    ASSERT_EQ(grid.cells.size(), 48u);
    EXPECT_EQ(grid.headers.size(), 3u);
    const Unit::Faction rowFactions[] = {Unit::Faction::Ussr, Unit::Faction::America,
                                         Unit::Faction::UnitedKingdom, Unit::Faction::Germany};
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.cells[i].group, static_cast<int>(i / 16));
        EXPECT_EQ(grid.cells[i].row, static_cast<int>(i % 16 / 4));
        EXPECT_EQ(grid.cells[i].column, static_cast<int>(i % 4));
        EXPECT_EQ(offered[i].faction, rowFactions[i % 16 / 4]);
        EXPECT_EQ(static_cast<int>(offered[i].slot), static_cast<int>(i % 4));
    }
}

TEST_F(SummonEquipSets, OtherResourcesOfferNothingAndOtherParametersRefuseThePopup) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(SummonEquipBySetPopup::getPageName(),
                                 Page::Params(ResourceType::RareEquipmentSet), nullptr));
    SummonEquipBySetPopup* popup = openSet(ResourceType::RareMedalSet, false);
    ASSERT_NE(popup, nullptr);
    const set_content_test::Grid grid = set_content_test::readGrid(popup);
    EXPECT_TRUE(grid.found);
    EXPECT_TRUE(grid.cells.empty());
    EXPECT_FALSE(grid.spacer);
}

TEST_F(SummonEquipSets, LookingOpensThePlainInfoAndTakingClosesTheSetAtOnce) {
    for (const bool lookOnly : {true, false}) {
        SCOPED_TRACE(lookOnly);
        setOwned(ResourceType::RareFactionEquipmentSet, 1);
        SummonEquipBySetPopup* popup = openSet(ResourceType::RareFactionEquipmentSet, lookOnly);
        ASSERT_NE(popup, nullptr);
        const set_content_test::Grid grid = set_content_test::readGrid(popup);
        ASSERT_EQ(grid.cells.size(), 48u);
        // A second tap replaces the first tap's registration.
        set_content_test::tapCell(grid.cells[0]);
        run(30);
        ASSERT_NE(top<EquipInfoPopup>(), nullptr);
        top<EquipInfoPopup>()->closeImmediately();
        run(5);
        // The USSR infantry body: the stats know infantry pieces of the USSR.
        set_content_test::tapCell(grid.cells[1]);
        run(30);
        auto* info = top<EquipInfoPopup>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getInfo().type, Unit::Type::Infantry);
        EXPECT_EQ(info->getInfo().faction, Unit::Faction::Ussr);
        EXPECT_EQ(static_cast<int>(info->getInfo().slot), 1);
        // The take button shows only in the take-from-set mode.
        bool takeButton = false;
        forEachInTop([&takeButton](UIElement* elem) {
            takeButton = takeButton || text(elem) == ui_tools::localize("IDS_COMMON_BUTTON_GET");
        });
        EXPECT_EQ(takeButton, !lookOnly);
        if (lookOnly) {
            info->closeImmediately();
            run(5);
            EXPECT_EQ(top<SummonEquipBySetPopup>(), popup) << "nothing was taken";
            EXPECT_TRUE(popup->isRegistered(static_cast<unsigned short>(game_event::Id::EquipSummoned)));
            popup->closeImmediately();
            run(5);
            continue;
        }
        info->_onSummon();
        run(30);
        std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 2u);
        set_content_test::tapCell({buttons[0]});
        run(5);
        EXPECT_EQ(top<SummonEquipBySetPopup>(), nullptr);
        EXPECT_EQ(owned(ResourceType::RareFactionEquipmentSet), 0u);
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        EXPECT_EQ(RecordingPopup::opened()[0].name, "RewardPopup");
        PopupPage::closeAllPopups();
        run(5);
    }
}

TEST_F(SummonEquipSets, TheRandomSetCountStopsAtTenStartsAtOneAndNeedsASet) {
    struct Case {
        uint64_t owned;
        int available;
        int start;
    } cases[] = {{25, 10, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        SummonEquipByRandomSetPopup* popup = openRandom(ResourceType::RareRandomEquipmentSet, c.owned);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getAvailable(), c.available);
        EXPECT_EQ(popup->getAmount(), c.start);
        EXPECT_EQ(at(popup, "Skin.Paper.Select")->getProp<UIPLocalizable>()->getKey(),
                  "IDS_EQUIPS_SUMMON_BY_RANDOM_SET_SELECT");
        const bool disabled = c.owned == 0;
        UIElement* open = at(popup, disabled ? "Skin.Paper.ButtonOff" : "Skin.Paper.ButtonOn");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->getSaturation() == 0.0f, disabled);
        if (!disabled) {
            popup->_open();
            answerRandom({});
        }
        PopupPage::closeAllPopups();
        run(5);
    }
}

TEST_F(SummonEquipSets, TwinPiecesMakeOneRewardLineWhichShowsEvenAfterThePopupClosed) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        RecordingPopup::opened().clear();
        SummonEquipByRandomSetPopup* popup = openRandom(ResourceType::RareRandomEquipmentSet, 3);
        ASSERT_NE(popup, nullptr);
        popup->_open();
        if (closeFirst) {
            popup->closeImmediately();
            run(5);
        }
        answerRandom({{1, 1}, {2, 2}, {1, 1}});
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        EXPECT_EQ(RecordingPopup::opened()[0].name, "RewardPopup");
        const std::vector<gameAPI::RewardItem>& items = RecordingPopup::opened()[0].items;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].getCount(), 2u);
        EXPECT_EQ(items[1].getCount(), 1u);
        EXPECT_EQ(top<SummonEquipByRandomSetPopup>(), nullptr) << "the random-set popup has closed";
        PopupPage::closeAllPopups();
        run(5);
    }
}

} // namespace
} // namespace equip_popups_test
