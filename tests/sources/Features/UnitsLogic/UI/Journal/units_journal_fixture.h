// The collection journal over the units feature, for its tests: the popup
// stage with the UI effects and the packs manager, recorders of the popups a
// tap opens by name, and helpers to open, tap and add reference packs. Main
// thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitsJournal.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace units_journal_test {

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
inline PopupCreator<game_test::RecordingPopupFor<downloader::ui::DownloadPopup, DownloadRecorder>>
    gDownloadCreator{"DownloadPopup", {3, 3}};

// An info popup the journal opens by name: the parameter it was opened with.
template <class Param> class InfoRecorder : public PopupPage {
public:
    static std::vector<Param>& opened() {
        static std::vector<Param> params;
        return params;
    }
    bool _validateCreationParam(Params& params) override {
        if (params.holds<Param>())
            opened().push_back(params.getValue<Param>());
        return true;
    }
};
using MedalInfoRecorder = InfoRecorder<medal_logic::ui::MedalInfoPopup::PopupParam>;
using CommanderInfoRecorder = InfoRecorder<commanders_logic::ui::CommanderEnemyInfoPopup::PopupParam>;
inline PopupCreator<game_test::RecordingPopupFor<medal_logic::ui::MedalInfoPopup, MedalInfoRecorder>>
    gMedalInfoCreator{"MedalInfoPopup", {3, 3}};
inline PopupCreator<
    game_test::RecordingPopupFor<commanders_logic::ui::CommanderEnemyInfoPopup, CommanderInfoRecorder>>
    gCommanderInfoCreator{"CommanderEnemyInfoPopup", {3, 3}};

class JournalTest : public units_slots_test::UnitsSlotsTest {
protected:
    void SetUp() override {
        UnitsSlotsTest::SetUp();
        units_logic::ui::registerJournalPopup();
        units_logic::ui::registerSummonPopups();
        vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PacksManager::init();
        ASSERT_NO_FATAL_FAILURE(game_test::installCommanderConfigs());
        DownloadRecorder::asked().clear();
        MedalInfoRecorder::opened().clear();
        CommanderInfoRecorder::opened().clear();
        UnitsJournalPopup::pendingEntry() = PendingEntryInfo();
        // The test bundle has card art and stats for a few kinds only; the
        // journal lists every kind of every tab.
        for (const char* missing :
             {"Fail to get material", "rootElem.isValid()", "Fail to set image of UI element",
              "typeName && *typeName", "abilityName && *abilityName", "\"Type\" \" enum value",
              "\"AbilityType\" \" enum value"})
            test_support::logs().expectLog(missing);
        // Its level table gives some kinds' highest tier a last level beyond
        // the level coefficients; the info popup shows kinds at that level.
        test_support::logs().expectLog("\"MAX_COEF_LEVEL\"");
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
    static UIElement* holderOf(const UnitsJournalPopup* popup, uint32_t id) {
        for (UIElement* item : items(popup))
            if (std::string(item->getName().data()) == "U" + std::to_string(id))
                return item;
        return nullptr;
    }
    // Taps an entry's card in a list tall enough to take touches, as on a
    // tablet; the test screen is smaller.
    void tapEntry(const UnitsJournalPopup* popup, uint32_t id) {
        at(popup, "Screen.Scroller")->setSize({960.0f, 600.0f});
        UIElement* holder = holderOf(popup, id);
        ASSERT_NE(holder, nullptr) << id;
        test_support::tap(holder);
        pump(5);
    }
    static void addPack(const std::string& pack) {
        const std::string folder = "packs/" + pack;
        ASSERT_TRUE(file::createDirectotyAtPath(file::stDocuments, folder.c_str()));
        const std::string text = "reference";
        ASSERT_TRUE(file::writeData(file::stDocuments, (folder + "/history_eng.txt").c_str(), text.data(),
                                    unsigned(text.size()), true, false));
        ASSERT_TRUE(PacksManager::get()->addPack(String(folder.c_str()), file::stDocuments));
    }
    static std::vector<std::string> askedPacks() {
        std::vector<std::string> packs;
        for (const String& pack : DownloadRecorder::asked())
            packs.emplace_back(pack.data());
        return packs;
    }
};

} // namespace units_journal_test
