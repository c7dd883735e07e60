// The unit info popup's bar and the level-up and reset popups through real
// libcurl against the loopback fixture server, entered from the units UI
// owner: what each tap records reaches the server, as protoc decodes it.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitLevelUpPopup.h"
#include "sources/Features/UnitsLogic/UI/Info/UnitResetPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Info/unit_info_popup_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/protocol_fixture.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace unit_info_test {
namespace {

// A reset or a fire ends in the reward popup, which this program does not
// build.
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, OpenedRecorder>> gRewardRecorder{
    "RewardPopup"};

namespace api = units_logic::api;
using units_logic::ui::UnitLevelUpPopup;
using units_logic::ui::UnitResetPopup;

constexpr int kEffectsQueue = 12;
const char* const kAtlases[] = {"units_ui", "commanders", "units_info", "medal_cards", "units_level_up"};

class LevelUpLoopback : public game_test::ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextLoopback::SetUp();
        units_logic::ui::registerInfoPopups();
        ASSERT_TRUE(server.scenario("units_ui.textproto"));
        api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
        ASSERT_NO_FATAL_FAILURE(startContext());
        game_test::installModelConfigs();
        game_test::installUnitConfigs();
        game_test::installCommanderConfigs();
        test_support::logs().expectLog("levelInfo.isValid()");
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        setLevelEconomy();
        // Unit 1's head and medal have a power, so that the best set holds them.
        gameAPI::power_calc::init();
        setHp(kEquipmentStats, "equipment.tank_head", "common", 50);
        setHp(kMedalsStats, "medals.tank_orden_atk_2", "common", 10);
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        vary::createQueue(kEffectsQueue, {512, 0.01f, 0.05f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        // Toasts come once a screen page exists.
        PageStateEvent created{&mScreenPage, 0};
        event::send<game_event::Id::PageState>(&created);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
        gameAPI::context::stop();
        gameAPI::power_calc::shutdown();
        commanders_logic::api::CommandersLogic::registerFeature(false);
        commanders_logic::api::CommanderResetLogic::testing::reset();
        api::UnitsLogic::registerFeature(false);
        ContextLoopback::TearDown();
    }

    static constexpr unsigned kEquipmentStats = 58, kMedalsStats = 63;
    // Grade 0 of a tier of an item kind gets `hp` and nothing else.
    static void setHp(unsigned config, const std::string& kind, const char* tier, float hp) {
        plist::Elem tiers = game_test::configDict(config, kind);
        tiers.removeElem(tier);
        tiers.addArray(tier).addDict(nullptr).addFloat("hp", hp);
    }
    template <class T> T* show(const char* name, const Page::Params& params) {
        if (!PopupPage::show(name, params, nullptr))
            return nullptr;
        run(60);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    void run(int count) {
        for (int i = 0; i < count; ++i)
            frames.frame();
    }
    // The first button under `root` whose texts hold `key`.
    static UIElement* buttonWith(UIElement* root, const std::string& key) {
        for (UIElement* child = root->getFirstChild(); child; child = child->getNext()) {
            if (child->findProp<UIPButton>() && hasKey(child, key))
                return child;
            if (UIElement* inner = buttonWith(child, key))
                return inner;
        }
        return nullptr;
    }
    void tapAndRun(const UIElement* elem) {
        ASSERT_NE(elem, nullptr);
        test_support::tap(elem);
        run(60);
    }
    static std::string compact(std::string text) {
        std::string out;
        bool space = false;
        for (const char c : text) {
            const bool blank = c == ' ' || c == '\n';
            if (blank && !space && !out.empty())
                out += ' ';
            space = blank;
            if (!blank)
                out += c;
        }
        return out;
    }

private:
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };

    oracle::TempDir mBundle;
    ScreenPage mScreenPage;
};

TEST_F(LevelUpLoopback, TheBarAndThePopupsSendTheirActions) {
    Unit* plain = PlayerProfile::getUnit(kFirstLevel, false).get();
    auto* info = show<UnitInfoPopup>(UnitInfoPopup::getPageName(), Page::Params(plain));
    ASSERT_NE(info, nullptr);
    UIElement* paper = info->getRoot()->getChildByPath("Skin.Paper");
    tapAndRun(info->getRoot()->getChildByPath("Skin.Buttons.UpgradeButton"));
    for (UIElement* tab : {info->getTopButtons().at(0), info->getTopButtons().at(0)}) {
        test_support::tapAt(tab->getAbsCenter() - glm::vec2(tab->getSize().x * 0.4f, 0.0f));
        run(3);
    }
    ASSERT_NE(paper, nullptr);
    info->closeImmediately();
    run(3);

    // The most the money buys: 150 less the level above.
    auto* levelUp = show<UnitLevelUpPopup>(UnitLevelUpPopup::getPageName(),
                                           Page::Params(UnitLevelUpPopup::PopupParam{1, plain}));
    ASSERT_NE(levelUp, nullptr);
    ASSERT_EQ(levelUp->getLevelsCount(), 14u);
    tapAndRun(buttonWith(levelUp->getRoot(), "IDS_COMMON_BUTTON_CONFIRM"));

    // Unit 1 takes its head and medal off, then wears them again.
    Unit* wearing = PlayerProfile::getUnit(kWearing, false).get();
    info = show<UnitInfoPopup>(UnitInfoPopup::getPageName(), Page::Params(wearing));
    ASSERT_NE(info, nullptr);
    tapAndRun(buttonWith(info->getRoot()->getChildByPath("Skin.Buttons"), "IDS_UNITS_INFO_DROP_EQUIP"));
    tapAndRun(buttonWith(info->getRoot()->getChildByPath("Skin.Buttons"), "IDS_UNITS_INFO_USE_EQUIP"));
    info->closeImmediately();
    run(3);

    auto* reset = show<UnitResetPopup>(
        UnitResetPopup::getPageName(),
        Page::Params(UnitResetPopup::PopupParam{0, PlayerProfile::getUnit(kCommon, false).get(), nullptr}));
    ASSERT_NE(reset, nullptr);
    tapAndRun(reset->getRoot()->getChildByPath("Skin")->findChild("Button"));
    page_manager::shutdown();
    page_manager::init();
    auto* fire = show<UnitResetPopup>(UnitResetPopup::getPageName(),
                                      Page::Params(UnitResetPopup::PopupParam{1, plain, nullptr}));
    ASSERT_NE(fire, nullptr);
    tapAndRun(buttonWith(fire->getRoot(), "IDS_UNITS_FIRE_BUTTON_FIRE"));
    page_manager::shutdown();
    page_manager::init();

    const std::shared_ptr<gameAPI::Commander> commander =
        PlayerProfile::getCommandersInventory()->getCommander(301);
    ASSERT_NE(commander, nullptr);
    ASSERT_GT(commander->getLevel(), 1u);
    auto* commanderReset = show<UnitResetPopup>(
        UnitResetPopup::getPageName(), Page::Params(UnitResetPopup::PopupParam{0, nullptr, commander.get()}));
    ASSERT_NE(commanderReset, nullptr);
    tapAndRun(commanderReset->getRoot()->getChildByPath("Skin")->findChild("Button"));
    EXPECT_EQ(commander->getLevel(), 1u);

    const std::string sent = compact(sentActions());
    for (const std::string& expected :
         {std::string("unit_upgrade { unit_id: 12 levels_count: 1 }"),
          std::string("unit_lock { unit_id: 12 }"), std::string("unit_unlock { unit_id: 12 }"),
          std::string("unit_upgrade { unit_id: 12 levels_count: 14 }"), std::string("equipment_take_off"),
          std::string("medal_take_off"), std::string("equipment_put_on_unit"),
          std::string("medal_put_on_unit"), std::string("unit_reset { unit_id: 8"),
          std::string("firing_unit { unit_id: 12"), std::string("commander_reset { commander_id: 301 }")})
        EXPECT_NE(sent.find(expected), std::string::npos) << expected << "\nin: " << sent;
}

} // namespace
} // namespace unit_info_test
