// The collection journal over the units feature: its parameter forms and
// frame, the units grid laid out by faction and type with placeholders, the
// list the info popup steps through, and a unit tap waiting for its pack.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace units_journal_test {
namespace {

using journal_tool::FeatureType;
using units_logic::ui::PendingEntryInfo;
using units_logic::ui::UnitInfoSimplePopup;
using units_logic::ui::UnitsJournalPopup;
using units_logic::ui::lib::UCTabTypes;
using Unit = gameAPI::Unit;

constexpr int kUIEffectsQueue = 12;
constexpr auto kRareSummonVolume = gameAPI::resource::Type(226);

// "DownloadPopup": the packs it was asked for and the listener it reports to.
class DownloadRecorder : public PopupPage {
public:
    static downloader::api::Packs& asked() {
        static downloader::api::Packs packs;
        return packs;
    }
    bool _validateCreationParam(Params& params) override {
        if (params.holds<downloader::ui::DownloadPopupLogic::Param>())
            asked() = params.getValue<downloader::ui::DownloadPopupLogic::Param>().packs;
        return true;
    }
};
PopupCreator<DownloadRecorder> gDownloadCreator{"DownloadPopup", {3, 3}};

class JournalTest : public units_slots_test::UnitsSlotsTest {
protected:
    void SetUp() override {
        UnitsSlotsTest::SetUp();
        vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PacksManager::init();
        DownloadRecorder::asked().clear();
        UnitsJournalPopup::pendingEntry() = PendingEntryInfo();
        // The test bundle has card art and stats for a few kinds only; the
        // journal lists every kind.
        test_support::logs().expectLog("Fail to get material");
        test_support::logs().expectLog("rootElem.isValid()");
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PacksManager::shutdown();
        UnitsSlotsTest::TearDown();
        UIAffectorsWrapper::shutdown();
    }

    template <class T = UnitsJournalPopup> T* open(const Page::Params& params) {
        EXPECT_TRUE(PopupPage::show(UnitsJournalPopup::getPageName(), params, nullptr));
        pump(60);
        return dynamic_cast<T*>(topPopup());
    }
    void pump(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    static Page* topPopup() {
        return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static std::vector<UIElement*> items(const UnitsJournalPopup* popup) {
        std::vector<UIElement*> list;
        UIPScroller* scroller = at(popup, "Screen.Scroller")->findProp<UIPScroller>();
        for (UIElement* item = scroller->getContainer()->getFirstChild(); item; item = item->getNext())
            list.push_back(item);
        return list;
    }
    static std::string keyOf(const UIElement* elem) {
        const UIPLocalizable* text = elem ? elem->findProp<UIPLocalizable>() : nullptr;
        return text ? text->getKey() : "<none>";
    }
    static bool isSelected(const UIElement* tab) { return tab->findProp<UIPButton>()->isSelected(); }
};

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
    UIElement* holder = nullptr;
    for (UIElement* item : items(popup))
        if (std::string(item->getName().data()) == "U" + std::to_string(id))
            holder = item;
    ASSERT_NE(holder, nullptr);
    // The test screen is too small for a list that takes touches; give it
    // the height a tablet would.
    at(popup, "Screen.Scroller")->setSize({960.0f, 600.0f});

    test_support::tap(holder);
    pump(5);
    ASSERT_EQ(DownloadRecorder::asked().size(), 1u);
    EXPECT_EQ(std::string(DownloadRecorder::asked()[0].data()), pack);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::Unit);

    // Closed without the pack: nothing more opens, the tap stays pending.
    DownloadRecorder::asked().clear();
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(5);
    EXPECT_TRUE(DownloadRecorder::asked().empty());
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::Unit);

    const std::string folder = "packs/" + pack;
    ASSERT_TRUE(file::createDirectotyAtPath(file::stDocuments, folder.c_str()));
    const std::string text = "reference";
    ASSERT_TRUE(file::writeData(file::stDocuments, (folder + "/history_eng.txt").c_str(), text.data(),
                                unsigned(text.size()), true, false));
    ASSERT_TRUE(PacksManager::get()->addPack(String(folder.c_str()), file::stDocuments));
    popup->onPopupClosed("DownloadPopup", Page::Params());
    pump(60);
    auto* info = dynamic_cast<UnitInfoSimplePopup*>(topPopup());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMode(), 1);
    EXPECT_EQ(info->getTier(), Unit::Tier::Num);
    EXPECT_EQ(uint32_t(info->getUnitInfo().name), id);
    EXPECT_EQ(UnitsJournalPopup::pendingEntry().kind, PendingEntryInfo::Kind::None);
}

} // namespace
} // namespace units_journal_test
