// The collection journal over the units feature: its parameter forms and
// frame, the units grid laid out by faction and type with placeholders, the
// other tabs' grids, the list the info popup steps through, and the entry
// taps with their reference packs.
#include "tests/sources/Features/UnitsLogic/UI/Journal/units_journal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace units_journal_test {
namespace {

TEST_F(JournalTest, TheParameterPicksTheTabAndAnOutOfRangeInventoryTabIsRefused) {
    UnitsJournalPopup* popup = open(Page::Params(UCTabTypes::Commanders));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getFeatureType(), FeatureType::Commanders);
    EXPECT_TRUE(isSelected(at(popup, "Screen.Tabs.2")));
    EXPECT_FALSE(isSelected(at(popup, "Screen.Tabs.0")));
    PopupPage::closeAllPopups();
    pump(30);

    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_FALSE(PopupPage::show(UnitsJournalPopup::getPageName(), Page::Params(UCTabTypes(2)), nullptr));
    pump(5);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(JournalTest, ARareVolumePreviewHasATitleAndNoTabsAndClosesOnASummon) {
    UnitsJournalPopup* popup = open(Page::Params(UnitsJournalPopup::PopupParam{1, kRareSummonVolume}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(at(popup, "Screen.Title")), "IDS_UNITS_SUMMON_ANYHERO_JOURNAL_TITLE_RARE_VYX");
    EXPECT_EQ(at(popup, "Screen.Tabs"), nullptr);
    EXPECT_EQ(at(popup, "Screen.HaveResourcesPanel"), nullptr);
    EXPECT_FLOAT_EQ(at(popup, "Screen.Scroller")->getSize().y, render::get()->getScreenSize().y - 60.0f);
    event::send<game_event::Id::SummonFromInfoPopup>();
    pump(2);
    EXPECT_EQ(topPopup(), nullptr);

    // The plain preview stays.
    popup = open(Page::Params(UnitsJournalPopup::PopupParam{2, kRareSummonVolume}));
    ASSERT_NE(popup, nullptr);
    event::send<game_event::Id::SummonFromInfoPopup>();
    pump(2);
    EXPECT_EQ(topPopup(), popup);
}

TEST_F(JournalTest, TheUnitsGridFillsEveryRowToSixCentredWithPlaceholdersFirst) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Units));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getShownIds().size(), 73u);
    ASSERT_NE(at(popup, "Screen.Tabs"), nullptr);
    EXPECT_NE(at(popup, "Screen.HaveResourcesPanel"), nullptr);

    // Rows by y: the holders and placeholders of each, left to right.
    std::map<float, std::vector<UIElement*>> rows;
    float firstHeaderY = -1.0f;
    for (UIElement* item : items(popup)) {
        const std::string name = item->getName().data();
        if (name.size() == 2 && name[0] == 'F' && firstHeaderY < 0.0f)
            firstHeaderY = item->getPos().y;
        if (name[0] == 'U' || name == "Image")
            rows[item->getPos().y].push_back(item);
    }
    EXPECT_FLOAT_EQ(firstHeaderY, 38.0f);
    // Positions count from the list's left edge.
    const float centre = at(popup, "Screen.Scroller")->getSize().x / 2.0f;
    size_t holders = 0;
    for (const auto& [y, row] : rows) {
        ASSERT_EQ(row.size(), 6u) << y;
        bool seenUnit = false;
        for (size_t k = 0; k < row.size(); ++k) {
            EXPECT_FLOAT_EQ(row[k]->getPos().x - centre, -337.5f + 135.0f * float(k)) << y;
            const bool unit = row[k]->getName().data()[0] == 'U';
            EXPECT_TRUE(unit || !seenUnit) << "a placeholder after a unit at " << y;
            seenUnit |= unit;
            holders += unit;
        }
    }
    EXPECT_EQ(holders, 73u);
    // Each row holds one faction's one type: the holders' kinds agree.
    for (const auto& [y, row] : rows) {
        int faction = -1;
        int type = -1;
        for (UIElement* item : row) {
            if (item->getName().data()[0] != 'U')
                continue;
            const Unit::Name name = Unit::Name(std::stoi(item->getName().data() + 1));
            if (faction < 0) {
                faction = int(Unit::getFactionByName(name));
                type = int(Unit::getTypeByName(name));
            }
            EXPECT_EQ(int(Unit::getFactionByName(name)), faction) << y;
            EXPECT_EQ(int(Unit::getTypeByName(name)), type) << y;
        }
    }
}

TEST_F(JournalTest, TheNeighbourAccessorsStopAtTheEndsAndAtUnknownIds) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Units));
    ASSERT_NE(popup, nullptr);
    const std::vector<uint32_t>& ids = popup->getShownIds();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(popup->getPrevId(ids.front()), -1);
    EXPECT_EQ(popup->getNextId(ids.back()), -1);
    EXPECT_EQ(popup->getPrevId(999), -1);
    EXPECT_EQ(popup->getNextId(999), -1);
    EXPECT_EQ(popup->getNextId(ids[0]), int32_t(ids[1]));
    EXPECT_EQ(popup->getPrevId(ids[2]), int32_t(ids[1]));
}

TEST_F(JournalTest, AnEmptyListStillEndsWithItsLastElement) {
    UnitsJournalPopup* popup =
        open(Page::Params(UnitsJournalPopup::PopupParam{2, gameAPI::resource::Type(0)}));
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> list = items(popup);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0]->getName().data(), "LastElem");
    EXPECT_EQ(list[0]->getPos(), glm::vec2(at(popup, "Screen.Scroller")->getSize().x / 2.0f, 23.0f));
}

TEST_F(JournalTest, AUnitTapWaitsForItsReferencePackThenOpensTheSimpleInfo) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Units));
    ASSERT_NE(popup, nullptr);
    const uint32_t id = popup->getShownIds().front();
    const std::string pack = units_logic::ui::lib::getIRIKey(Unit::Name(id));

    tapEntry(popup, id);
    EXPECT_EQ(askedPacks(), std::vector<std::string>{pack});
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::Unit);

    // Closed without the pack: nothing more opens, the tap stays pending.
    DownloadRecorder::asked().clear();
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(5);
    EXPECT_TRUE(DownloadRecorder::asked().empty());
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::Unit);

    addPack(pack);
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(60);
    auto* info = dynamic_cast<UnitInfoSimplePopup*>(topPopup());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMode(), 1);
    EXPECT_EQ(info->getTier(), Unit::Tier::Num);
    EXPECT_EQ(uint32_t(info->getUnitInfo().name), id);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::None);
}

TEST_F(JournalTest, EveryTabListsItsKindsWithTheFirstHeaderAtTheSameHeight) {
    struct Case {
        FeatureType tab;
        size_t count;
        float headerWidth;
    };
    for (const Case& c : {Case{FeatureType::Medals, 24, 735.0f}, Case{FeatureType::Commanders, 40, 735.0f},
                          Case{FeatureType::Scientists, 18, 735.0f}}) {
        SCOPED_TRACE(int(c.tab));
        UnitsJournalPopup* popup = open(Page::Params(c.tab));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getShownIds().size(), c.count);
        UIElement* header = nullptr;
        for (UIElement* item : items(popup))
            if (!header && item->getName().data()[0] == 'F')
                header = item;
        ASSERT_NE(header, nullptr);
        EXPECT_FLOAT_EQ(header->getPos().y, 38.0f);
        EXPECT_FLOAT_EQ(header->getSize().x, c.headerWidth);
        PopupPage::closeAllPopups();
        pump(30);
    }
}

TEST_F(JournalTest, TheMedalsGridHasThreeColumnsOf151AndRows157Apart) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Medals));
    ASSERT_NE(popup, nullptr);
    std::map<float, std::vector<float>> rows;
    for (UIElement* item : items(popup))
        if (item->getName().data()[0] == 'U')
            rows[item->getPos().y].push_back(item->getPos().x);
    ASSERT_GE(rows.size(), 2u);
    const float centre = at(popup, "Screen.Scroller")->getSize().x / 2.0f;
    // Rows of one faction follow at the row step; a new faction adds its
    // header's space.
    std::vector<float> ys;
    for (const auto& [y, xs] : rows) {
        ASSERT_LE(xs.size(), 3u) << y;
        const float first = -151.0f * float(xs.size() - 1) / 2.0f;
        for (size_t k = 0; k < xs.size(); ++k)
            EXPECT_FLOAT_EQ(xs[k] - centre, first + 151.0f * float(k)) << y;
        ys.push_back(y);
    }
    for (size_t k = 1; k < ys.size(); ++k) {
        const float step = ys[k] - ys[k - 1];
        EXPECT_TRUE(step == 157.0f || step == 157.0f + 65.0f) << step;
    }
}

TEST_F(JournalTest, AMedalTapDownloadsItsPackThenOpensTheInfoAtTheCardsGrade) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Medals));
    ASSERT_NE(popup, nullptr);
    const uint32_t id = popup->getShownIds().front();
    tapEntry(popup, id);
    EXPECT_EQ(askedPacks(), std::vector<std::string>{"iri_medal"});
    EXPECT_EQ(page_manager::getPopup(0, true), static_cast<Page*>(topPopup()));
    EXPECT_TRUE(MedalInfoRecorder::opened().empty());

    // Still missing after the download: nothing opens.
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(5);
    EXPECT_TRUE(MedalInfoRecorder::opened().empty());

    addPack("iri_medal");
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(5);
    ASSERT_EQ(MedalInfoRecorder::opened().size(), 1u);
    const auto& param = MedalInfoRecorder::opened()[0];
    const gameAPI::Medal::Tier tier = gameAPI::Medal::getMaxExistingTier();
    EXPECT_EQ(param.mode, 1);
    EXPECT_EQ(uint32_t(param.info.type), id);
    EXPECT_EQ(param.info.tier, tier);
    EXPECT_EQ(param.info.grade, gameAPI::Medal::getMaxGrade(tier));
    EXPECT_EQ(param.info.gradePoints, 0u);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::None);
}

TEST_F(JournalTest, ACommanderTapOpensItsInfoWithoutAnyPack) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Commanders));
    ASSERT_NE(popup, nullptr);
    const uint32_t id = popup->getShownIds().front();
    tapEntry(popup, id);
    EXPECT_TRUE(DownloadRecorder::asked().empty());
    ASSERT_EQ(CommanderInfoRecorder::opened().size(), 1u);
    EXPECT_EQ(CommanderInfoRecorder::opened()[0].mode, 1);
    EXPECT_EQ(uint32_t(CommanderInfoRecorder::opened()[0].info.name), id);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::None);
}

TEST_F(JournalTest, ALockedScientistOnlyWarnsAndLeavesThePendingEntry) {
    UnitsJournalPopup* popup = open(Page::Params(FeatureType::Scientists));
    ASSERT_NE(popup, nullptr);
    // Every card carries its marker, obtained or not.
    for (const uint32_t id : popup->getShownIds())
        EXPECT_NE(holderOf(popup, id)->findChild("Notification"), nullptr) << id;
    UnitsJournalPopup::pendingEntry().kind = PendingEntryInfo::Kind::Medal;
    tapEntry(popup, popup->getShownIds().front());
    EXPECT_EQ(toasts(),
              std::vector<std::string>{ui_tools::localize("IDS_SCIENTISTS_JOURNAL_LOCKED_WARNING")});
    EXPECT_TRUE(DownloadRecorder::asked().empty());
    EXPECT_EQ(topPopup(), popup);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::Medal);
}

TEST_F(JournalTest, ARareVolumePreviewShowsItsUnitsAtTierOneAndOpensTheSummonChoice) {
    game_test::installConfigText(
        66, "<key>rare_unit_for_mission_win</key><dict><key>vyx</key><dict><key>units</key>"
            "<array><string>kv_1</string><string>t_34</string></array></dict></dict>");
    const std::string pack = units_logic::ui::lib::getIRIKey(Unit::Name::Kv1);
    addPack(pack);
    ASSERT_EQ(pack, units_logic::ui::lib::getIRIKey(Unit::Name::T34));
    // The preview's mode and the mode the simple popup gets.
    for (const auto& [mode, infoMode] : {std::pair{1, 2}, std::pair{2, 0}}) {
        SCOPED_TRACE(mode);
        UnitsJournalPopup* popup = open(Page::Params(UnitsJournalPopup::PopupParam{mode, kRareSummonVolume}));
        ASSERT_NE(popup, nullptr);
        std::vector<uint32_t> ids = popup->getShownIds();
        std::sort(ids.begin(), ids.end());
        std::vector<uint32_t> expected{uint32_t(Unit::Name::Kv1), uint32_t(Unit::Name::T34)};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
        for (UIElement* item : items(popup)) {
            const std::string name = item->getName().data();
            if (name[0] == 'U') {
                EXPECT_EQ(item->findChild("Notification"), nullptr);
                EXPECT_FLOAT_EQ(item->getAlpha(), 1.0f);
            } else if (name.size() == 2 && name[0] == 'F') {
                EXPECT_FLOAT_EQ(item->getAlpha(), 0.25f);
            }
        }
        tapEntry(popup, popup->getShownIds().front());
        pump(60);
        auto* info = dynamic_cast<UnitInfoSimplePopup*>(topPopup());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getMode(), infoMode);
        EXPECT_EQ(info->getTier(), Unit::Tier(1));
        EXPECT_EQ(info->getUnitInfo().tier, Unit::Tier(1));
        EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::None);
        PopupPage::closeAllPopups();
        pump(30);
    }
}

TEST_F(JournalTest, OverTheJournalTheInfoStepsThroughItsListAndStopsAtItsStart) {
    UnitsJournalPopup* journal = open(Page::Params(FeatureType::Units));
    ASSERT_NE(journal, nullptr);
    const std::vector<uint32_t> ids = journal->getShownIds();
    ASSERT_GE(ids.size(), 2u);
    addPack(units_logic::ui::lib::getIRIKey(Unit::Name(ids[0])));
    tapEntry(journal, ids[0]);
    pump(60);
    auto* info = dynamic_cast<UnitInfoSimplePopup*>(topPopup());
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(at(info, "Left")->getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(at(info, "Right")->getSaturation(), 1.0f);
    // A kind not in the units journal shows no tabs.
    const auto* unitsJournal = units_logic::api::getUnitsJournal();
    ASSERT_FALSE(unitsJournal && unitsJournal->isOpened(Unit::Name(ids[0])));
    int hiddenTabs = 0;
    for (const UIElement* child = at(info, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
        if (std::string(child->getName().data()) == "Button" && !child->isVisible())
            ++hiddenTabs;
    EXPECT_EQ(hiddenTabs, 2);

    info->_switchUnit(units_logic::ui::lib::DirectionType::Left);
    EXPECT_EQ(uint32_t(info->getUnitInfo().name), ids[0]);
    info->_switchUnit(units_logic::ui::lib::DirectionType::Right);
    EXPECT_EQ(uint32_t(info->getUnitInfo().name), ids[1]);
    EXPECT_EQ(info->getUnitInfo().tier, Unit::getMaxTier(Unit::Name(ids[1])));
    EXPECT_FLOAT_EQ(at(info, "Left")->getSaturation(), 1.0f);

    // The journal gone, the arrows step nowhere.
    journal->closeImmediately();
    pump(5);
    info->_switchUnit(units_logic::ui::lib::DirectionType::Right);
    EXPECT_EQ(uint32_t(info->getUnitInfo().name), ids[1]);
}

} // namespace
} // namespace units_journal_test
