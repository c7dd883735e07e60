// The periodic event page's tests: an entered owner with a running mission
// of columns 1, 3, 2, 3, 2, 1 (start; reinforcement, hospital, repair shop;
// enemy, mini boss; three enemies; two enemies; the boss) on the popup stage
// with the page's atlas, the event's popups the page registers, and
// recorders of the other popups the page opens by name.
// Main thread of the test only.
#pragma once

#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventBriefingPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventOutroPopup.h"
#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventUnitsInventoryPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/CommonUI/DownloadPopup.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace periodic_event_page_test {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;
using periodic_event::ui::PeriodicEventPage;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr float kScreenCoef = 16.0f;

struct Opened {
    std::string name;
    Page::Params params;
};

class RecordingPopup : public PopupPage {
public:
    static std::vector<Opened>& opened() {
        static std::vector<Opened> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().push_back({getName(), params});
        return true;
    }
};

inline PopupCreator<
    game_test::RecordingPopupFor<periodic_event::ui::PeriodicEventBriefingPopup, RecordingPopup>>
    gBriefing{"PeriodicEventBriefingPopup"};
inline PopupCreator<game_test::RecordingPopupFor<periodic_event::ui::PeriodicEventOutroPopup, RecordingPopup>>
    gOutro{"PeriodicEventOutroPopup"};
inline PopupCreator<
    game_test::RecordingPopupFor<periodic_event::ui::PeriodicEventUnitsInventoryPopup, RecordingPopup>>
    gUnits{"PeriodicEventUnitsInventoryPopup"};
inline PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RecordingPopup>> gReward{
    "RewardPopup"};
// A change to a page whose packs are not downloaded asks for them first.
inline PopupCreator<game_test::RecordingPopupFor<downloader::ui::DownloadPopup, RecordingPopup>> gDownload{
    "DownloadPopup"};

// A level of columns of these sizes and kinds, column by column.
inline LevelInfo levelOf(const std::vector<std::vector<CellObjectType>>& columns) {
    LevelInfo level;
    for (size_t x = 0; x < columns.size(); ++x)
        for (size_t y = 0; y < columns[x].size(); ++y) {
            CellInfo cell;
            cell.x = int32_t(x + 1);
            cell.y = int32_t(y + 1);
            cell.objectType = columns[x][y];
            level.cells.push_back(std::move(cell));
        }
    gameAPI::RewardItem gold(gameAPI::resource::Type::Gold, 100);
    level.reward.addItem(gold, false);
    return level;
}

inline LevelInfo missionLevel() {
    using T = CellObjectType;
    LevelInfo level = levelOf({{T::Start},
                               {T::Reinforcement, T::Hospital, T::RepairShop},
                               {T::Enemy, T::MiniBoss},
                               {T::Enemy, T::Enemy, T::Enemy},
                               {T::Enemy, T::Enemy},
                               {T::Boss}});
    level.cells[0].isCompleted = true;
    return level;
}

class PeriodicEventPageTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        enterOwner(proto_vantor::OwnerEnterResponse());
        ASSERT_NO_FATAL_FAILURE(startStage(
            {"periodic_event", "campaign_ui", "summon", "warbase_hud", "vip_ui", "units_gains"}, true));
        // A 1024 × 768 logical screen drawn at 1/16 of its size, so frames stay cheap.
        render::get()->setScreenSizeCoef(kScreenCoef);
        metalView.hosted().setDrawableSize(uint32_t(1024 / kScreenCoef), uint32_t(768 / kScreenCoef));
        render::get()->setScreenSize(int(1024 / kScreenCoef), int(768 / kScreenCoef));
        PeriodicEventPage::registerPage();
        // The entered owner's tutorial, else a test one, done.
        tutorial_logic::api::TutorialLogic::testing::create();
        tutorial_logic::api::TutorialLogic::get()->setCompleted(true);
        PeriodicEvent::testing::create();
        PeriodicEvent::testing::setMission({missionLevel(), missionLevel(), missionLevel()}, 0, 0,
                                           kNow + 3600);
        RecordingPopup::opened().clear();
        ui_quests_markers::reset();
    }
    void TearDown() override {
        stopStage();
        ui_popup_queue::clear();
        ui_quests_markers::reset();
        PeriodicEvent::testing::remove();
        tutorial_logic::api::TutorialLogic::testing::remove();
        PopupStageTest::TearDown();
    }

    PeriodicEventPage* open(int frames = 2) {
        page_manager::gotoPage(PeriodicEventPage::getPageName(), Page::Params());
        run(frames);
        auto* page = dynamic_cast<PeriodicEventPage*>(page_manager::getCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    static UIElement* at(const BasePage* page, const std::string& path) {
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path.c_str()) : nullptr;
    }
    static UIElement* cell(const BasePage* page, int index, const char* part = nullptr) {
        std::string path = "Field._container.cell_" + std::to_string(index);
        if (part)
            path += std::string(".") + part;
        return at(page, path);
    }
    // The recorded popups, then the event's own popups still shown.
    static std::vector<std::string> openedNames() {
        std::vector<std::string> names;
        for (const Opened& o : RecordingPopup::opened())
            names.push_back(o.name);
        for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i) {
            Page* popup = page_manager::getPopup(i, false);
            if (popup && !dynamic_cast<RecordingPopup*>(popup))
                names.push_back(popup->getName());
        }
        return names;
    }
    // The pages asked for through the downloader's request for their packs.
    static std::vector<std::string> pagesAskedFor() {
        std::vector<std::string> pages;
        for (const Opened& opened : RecordingPopup::opened())
            if (opened.params.holds<downloader::ui::DownloadPopupLogic::Param>())
                pages.push_back(
                    opened.params.getValue<downloader::ui::DownloadPopupLogic::Param>().nextPage.data());
        return pages;
    }
    // How many time-over dialogs show.
    static size_t timeOverDialogs() {
        size_t count = 0;
        for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i) {
            const Page* popup = page_manager::getPopup(i, false);
            count += popup && popup->getName() == "YesNoDialog" ? 1 : 0;
        }
        return count;
    }
    static std::string lastToast() {
        const InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "<no toasts>";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().front().text.data();
        return toasts->getCurrentItem().text.data();
    }
    // Runs the fixed-step clock on by `seconds`.
    void advance(float seconds) { run(int(seconds * 60.0f + 0.5f)); }
    void closeTopPopup(const Page::Params& result) {
        auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(popup, nullptr);
        page_manager::setPopupResult(popup, result);
        popup->closeImmediately();
        run(2);
    }
};

} // namespace periodic_event_page_test
