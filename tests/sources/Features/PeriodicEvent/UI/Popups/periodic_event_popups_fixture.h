// The periodic event popups' tests: an entered owner with the unit configs, a
// running mission of columns 1, 3, 1 (start; reinforcement, hospital, repair
// shop; enemy) with the marker on the completed start, on the popup stage
// with the popups registered. Units join as the event's own. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popups.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/wrapper_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace periodic_event_popups_test {

using periodic_event::api::CellInfo;
using periodic_event::api::CellObjectType;
using periodic_event::api::LevelInfo;
using periodic_event::api::PeriodicEvent;

inline constexpr int64_t kNow = 1'700'000'000;
inline constexpr float kScreenCoef = 16.0f;
inline constexpr unsigned kReinforcementCell = 1, kHospitalCell = 2, kRepairShopCell = 3, kEnemyCell = 4;

// The page under the popups, naming its units button as a unit's target.
class UnitsButtonPage : public BasePage {
public:
    static const char* getPageName() { return "PeriodicEventPopupsTargetPage"; }
    int _getAtlasesSet() override { return 0; }
    gameAPI::context::Mode getContextMode() override { return gameAPI::context::Mode::Owner; }
    UIElement* _createRootElem(const Params&) override {
        UIElement* root = ui_tools::createElem(getName().c_str(), 0, nullptr, UIElement::Align::TopLeft,
                                               UIElement::Anchor::TopLeft);
        root->addChild(ui_lib::empty::create("ButtonUnits", glm::vec2(40.0f), {400.0f, 300.0f}));
        return root;
    }
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override {
        if (item.getType() == gameAPI::RewardItem::Type::Unit)
            return getRoot()->getChild("ButtonUnits");
        return BasePage::getCollectEffectTarget(item, tag);
    }
};

inline PageCreatorWithPacks<UnitsButtonPage> gTargetPage{UnitsButtonPage::getPageName()};

// The names and results (true only for a stored true) of the closed popups.
class ClosedListener : public PopupListener {
public:
    void onPopupClosed(const std::string& name, const Page::Params& result) override {
        closed.push_back(name);
        results.push_back(result.holds<bool>() && result.getValue<bool>());
    }
    std::vector<std::string> closed;
    std::vector<bool> results;
};

inline gameAPI::Unit unitOf(gameAPI::Unit::Name name, uint32_t uid, uint32_t level,
                            gameAPI::Unit::Tier tier = gameAPI::Unit::Tier::Common) {
    gameAPI::Unit unit;
    const gameAPI::Inventory nothingWorn;
    EXPECT_TRUE(unit.initWithUID(name, tier, level, uid, &nothingWorn));
    return unit;
}

class PeriodicEventPopupsTest : public game_test::PopupStageTest<game_test::ContextTest> {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        // The stage draws through the installed view: a golden test's own view
        // is installed from its construction on and takes the frames' uniforms.
        stageView = dynamic_cast<OffscreenMetalView*>(MetalView::get());
        ASSERT_NE(stageView, nullptr);
        frames.setFrameBracket([this](const auto& updateAndDraw) { stageView->frame(updateAndDraw); });
        // The real summon screens, where this program records none of its own.
        if (!PagePrerequisites::findByName("UnitInfoSimplePopup"))
            units_logic::ui::registerSummonPopups();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        enterOwner(proto_vantor::OwnerEnterResponse());
        // Units' powers read these.
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        gameAPI::Unit::initSystem(100);
        gameAPI::power_calc::init();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"periodic_event_popups", "periodic_event", "periodic_event_map", "units_ui",
                        "units_gains", "summon", "warbase_hud", "vip_ui", "campaign_ui"},
                       true));
        render::get()->setScreenSizeCoef(kScreenCoef);
        stageView->hosted().setDrawableSize(uint32_t(1024 / kScreenCoef), uint32_t(768 / kScreenCoef));
        render::get()->setScreenSize(int(1024 / kScreenCoef), int(768 / kScreenCoef));
        periodic_event::ui::registerPopups();
        PeriodicEvent::testing::create();
        PeriodicEvent::testing::setMission({level()}, 0, 0, kNow + 3600);
        page_manager::gotoPage(UnitsButtonPage::getPageName(), Page::Params());
        run(3);
        game_test::takeActionTexts();
    }
    void TearDown() override {
        stopStage();
        PeriodicEvent::testing::remove();
        gameAPI::power_calc::shutdown();
        PopupStageTest::TearDown();
    }

    static LevelInfo level() {
        using T = CellObjectType;
        const std::vector<std::vector<T>> columns = {
            {T::Start}, {T::Reinforcement, T::Hospital, T::RepairShop}, {T::Enemy}};
        LevelInfo level;
        for (size_t x = 0; x < columns.size(); ++x)
            for (size_t y = 0; y < columns[x].size(); ++y) {
                CellInfo cell;
                cell.x = int32_t(x + 1);
                cell.y = int32_t(y + 1);
                cell.objectType = columns[x][y];
                level.cells.push_back(std::move(cell));
            }
        level.cells[0].isCompleted = true;
        return level;
    }
    static CellInfo& cellAt(unsigned index) { return *PeriodicEvent::get()->getCell(index); }
    // Adds the unit to the event's own units with that health.
    static void addUnit(const gameAPI::Unit& unit, double health) {
        PeriodicEvent::testing::addReinforcementUnit(unit);
        gameAPI::UnitStates states = PeriodicEvent::get()->getUnitStates();
        states._getState(unit.getUID())->health = health;
        PeriodicEvent::testing::setUnitStates(states);
    }
    static double healthOf(uint32_t uid) {
        for (const gameAPI::UnitState& state : PeriodicEvent::get()->getUnitStates())
            if (state.uid == uid)
                return state.health;
        return -1;
    }
    template <class T> T* open(const Page::Params& params, int frames = 30) {
        if (!PopupPage::show(T::getPageName(), params, nullptr))
            return nullptr;
        run(frames);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    static UIElement* at(const BasePage* page, const std::string& path) {
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path.c_str()) : nullptr;
    }
    static void tap(UIElement* element) {
        ASSERT_NE(element, nullptr);
        element->sendEvent(element, UIPButton::kType, UIPButton::Click, 0);
    }
    static std::string lastToast() {
        const InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "<no toasts>";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getCurrentItem().text.data();
    }
    void advance(float seconds) { run(int(seconds * 60.0f + 0.5f)); }

    OffscreenMetalView* stageView = nullptr;
};

} // namespace periodic_event_popups_test
