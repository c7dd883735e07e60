// The unit info popups over the units UI owner: its twelve units, the item
// and medal cards' atlases, the queue of UI effects the opening effect runs
// on, recorders of the popups the info popups open, and an inventory list
// below them in the order a test gives. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitEnemyInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Popups/UnitsInventoryList.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Features/UnitsLogic/UI/Slots/units_slots_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/config_plists.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace unit_info_test {

using gameAPI::Unit;
using Resource = gameAPI::resource::Type;
using units_logic::ui::UnitEnemyInfoPopup;
using units_logic::ui::UnitInfoPopup;

// Units of units_ui.textproto: 1 wears head 101 and attack medal 201; 8 is a
// common M4 at level 8; 9 a locked common at level 5; 12 a common at level 1.
constexpr uint32_t kWearing = 1, kWearingToo = 2, kCommon = 8, kLocked = 9, kFirstLevel = 12;

// A popup opened by name that keeps the parameter it was shown with.
class OpenedRecorder : public PopupPage {
public:
    static std::vector<std::pair<std::string, Params>>& opened() {
        static std::vector<std::pair<std::string, Params>> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        opened().emplace_back(getName(), params);
        return true;
    }
};

// Every level costs kLevelPrice money; level 21 needs war base level 10,
// and the base stands at 9. A reset costs kResetGold gold; firing gives
// kFiringTokens unit tokens.
constexpr uint64_t kLevelPrice = 10;
constexpr int kResetGold = 50;
constexpr int kFiringTokens = 5;
inline void setLevelEconomy() {
    plist::Elem units = game_test::configDict(units_test::kUnitsConfig, "");
    units.removeElem("unit_upgrade_info");
    plist::Elem prices = units.addArray("unit_upgrade_info");
    for (int level = 0; level <= 120; ++level)
        prices.addDict(nullptr).addInt("money", static_cast<int>(kLevelPrice));
    game_test::setConfigInt(units_test::kUnitsConfig, "unit_level_limit", "21", 10);
    game_test::setConfigInt(units_test::kUnitsConfig, "", "reset_unit_cost", kResetGold);
    game_test::setConfigInt(units_test::kUnitsConfig, "", "unit_tokens_for_firing", kFiringTokens);
    if (auto* warBase = game_test::FakeWarBase::get())
        warBase->setHQLevel(9);
}

// The texts of the subtree, depth first: a localization key where one is
// bound, else the text as shown (a key the test tables lack shows as
// written).
inline std::vector<std::string> keysUnder(const UIElement* elem) {
    std::vector<std::string> keys;
    if (!elem)
        return keys;
    const UIPLocalizable* localized = elem->findProp<UIPLocalizable>();
    const UIPText* text = elem->findProp<UIPText>();
    if (localized && !localized->getKey().empty())
        keys.push_back(localized->getKey());
    else if (text && !text->getText().empty())
        keys.push_back(text->getText());
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        for (std::string& key : keysUnder(child))
            keys.push_back(std::move(key));
    return keys;
}
inline bool hasKey(const UIElement* elem, const std::string& key) {
    const std::vector<std::string> keys = keysUnder(elem);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The inventory list below the info popup, in the order the test gives.
class TestInventoryPopup : public PopupPage, public units_logic::ui::UnitsInventoryList {
public:
    static std::vector<unsigned>& nextList() {
        static std::vector<unsigned> uids;
        return uids;
    }
    bool _validateCreationParam(Params&) override {
        mShownUids = nextList();
        return true;
    }
};

class UnitInfoTest : public units_slots_test::UnitsSlotsTest {
protected:
    static constexpr int kUIEffectsQueue = 12;

    proto_vantor::OwnerEnterResponse ownerState() override {
        return game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("units_ui.textproto");
    }
    // The real info popups; a fixture whose program records some of their
    // names leaves them out.
    virtual void registerPopups() { units_logic::ui::registerInfoPopups(); }

    void SetUp() override {
        UnitsSlotsTest::SetUp();
        registerPopups();
        vary::createQueue(kUIEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        // The test stats configs give no levels for what units 1 and 2 wear,
        // and miss the stats of some of the owner's kinds.
        test_support::logs().expectLog("levelInfo.isValid()");
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        setLevelEconomy();
        for (const char* atlas : {"units_info", "medal_cards", "units_level_up"})
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        OpenedRecorder::opened().clear();
        TestInventoryPopup::nextList().clear();
        video_ads::ui::lib::testing::reset();
        // Rewards other suites of the program queued are not this test's.
        ui_rewards_queue::clear();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        OpenedRecorder::opened().clear();
        video_ads::ui::lib::testing::reset();
        if (app::getInitCount() > 0)
            for (const char* atlas : {"units_level_up", "medal_cards", "units_info"})
                Material::unloadAtlas(atlas);
        UnitsSlotsTest::TearDown();
        // Last: the toasts end their effects when the UI library stops.
        UIAffectorsWrapper::shutdown();
    }

    static std::shared_ptr<Unit> unit(uint32_t uid) { return PlayerProfile::getUnit(uid, false); }
    // Shows the popup and lets its opening effect end; null when refused.
    template <class T = UnitInfoPopup> T* open(const char* name, const Page::Params& params) {
        if (!PopupPage::show(name, params, nullptr))
            return nullptr;
        for (int i = 0; i < 60; ++i)
            frame();
        return dynamic_cast<T*>(topPopup());
    }
    UnitInfoPopup* openOwned(uint32_t uid) {
        Unit* shown = unit(uid).get();
        return open(UnitInfoPopup::getPageName(), Page::Params(shown));
    }
    void frames(int count = 3) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Frames until `done` holds; their number, negative when it never did.
    int pumpUntil(const std::function<bool()>& done, int maxFrames) {
        return game_test::ContextTest::frames.pumpUntil(done, maxFrames);
    }
    static Page* topPopup() {
        return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr;
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    // A tab hangs out of the paper's left edge, under it: its outer part.
    static void tapTab(const UIElement* tab) {
        test_support::tapAt(tab->getAbsCenter() - glm::vec2(tab->getSize().x * 0.4f, 0.0f));
    }
};

} // namespace unit_info_test
