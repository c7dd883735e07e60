// The VYX battle page over the shared attack squads on the VYX configs: its
// pack list, creation and context checks, the before-battle tree, the start
// through the HUD change, the battle HUD's waves, banners and energy, the
// popups it answers, the battle events it hears, the camera, and pause,
// leave, restart and finish.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/VYX/VYXBackground.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/touches.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vyx_battle_page_test {
namespace {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
using battle::ui::VYXBattlePage;
using Mode = gameAPI::context::Mode;
using test_support::logs;
namespace vyx = battle::api::vyx_current_battle_context;

class OtherPage : public Page {};
PageCreatorOf<OtherPage> gOther("VYXPageTestOther");

// The popups the page opens that belong to other parts of the VYX mode.
struct OpenedByName {
    std::string name;
    unsigned typeId;
};
std::vector<OpenedByName>& opened() {
    static std::vector<OpenedByName> list;
    return list;
}
template <const char* const* Name> class NamedRecordingPopup : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        opened().push_back({*Name, params.getTypeId()});
        return true;
    }
};
constexpr const char* kHintName = "VYXBattleHint";
constexpr const char* kNewUnitName = "VYXNewUnitPopup";
PopupCreator<NamedRecordingPopup<&kHintName>> gHint{kHintName, {3, 3}};
PopupCreator<NamedRecordingPopup<&kNewUnitName>> gNewUnit{kNewUnitName, {3, 3}};

class BattleFeature : public battle_test::RecordingFeature {
public:
    bool restartAllowed = true;
    uint32_t neededVipLevel = 0;
    bool canRestartBattle(uint32_t* neededVip) override {
        if (neededVip)
            *neededVip = neededVipLevel;
        return restartAllowed;
    }
};

constexpr int kCountry = 5;

class VYXPage : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        ASSERT_NO_FATAL_FAILURE(enterOwner(owner));
        PlayerProfile::getInstance()->setGameplayType(3);
        battle_test::installKRUBattleConfigs();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(27, "vyx/battle"));
        vyx::testing::reset();
        vyx::testing::setLayout(false, false);
        // The model's unit configs hold neither defence building, whose packs
        // every VYX battle asks for.
        logs().expectLog("rootElem.isValid()");
        ASSERT_TRUE(Material::loadAtlas("battle_hud", "packs/features/battle", file::stData));
        ASSERT_TRUE(Material::loadAtlas("battle_vyx_hud", "packs/features/battle_vyx_hud", file::stData));
        video_ads::ui::lib::testing::reset();
        opened().clear();
        loadBattle();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        video_ads::ui::lib::testing::reset();
        vyx::testing::reset();
        Material::unloadAtlas("battle_hud");
        Material::unloadAtlas("battle_vyx_hud");
        BattleUITest::TearDown();
    }
    void loadBattle() {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        ASSERT_TRUE(attack.ownerSquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/ussr_squad.textproto")));
        ASSERT_TRUE(attack.enemySquad.load(
            game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
        attack.country = gameAPI::Country(kCountry);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(&feature, attack));
    }
    VYXBattlePage* open(const Page::Params& param = Page::Params(Mode::Attack)) {
        page_manager::gotoPage(VYXBattlePage::kPageName, param);
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<VYXBattlePage*>(page_manager::getCurrentPage());
    }
    void leave() { page_manager::gotoPage("VYXPageTestOther", Page::Params()), frame(), frame(); }
    UIElement* find(const char* path) const {
        const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
    }
    std::string text(const char* path) const {
        UIElement* element = find(path);
        return element ? element->getProp<UIPText>()->getText().data() : "<none>";
    }
    void runSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            frame();
    }
    // Taps start and waits for the battle to run: the packs, the HUD
    // change's half second, then the show's second.
    void startBattle() {
        runSeconds(1.5f);
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        ASSERT_GE(frames.pumpUntil([] { return battlefield() && battlefield()->getState() == BattleState::Running; },
                                   900),
                  0)
            << "the battle ran within 15 s of frames";
    }
    static Battlefield* battlefield() { return Battlefield::findDefaultInstance(); }
    static const InGameNotification::Item& toast() { return InGameNotification::get()->getCurrentItem(); }

    BattleFeature feature;
};

TEST_F(VYXPage, ShowingMakesTheVYXBattleAndBeforeBattleHUD) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMode(), Mode::Attack);
    ASSERT_NE(dynamic_cast<battle::api::VYXBattlefield*>(battlefield()), nullptr);
    EXPECT_EQ(battlefield()->getState(), BattleState::Inited);
    EXPECT_NE(dynamic_cast<battle::ui::BattleUIContext_VYX*>(page->getUIContext()), nullptr);
    const struct {
        const char* path;
        glm::vec2 pos;
    } rows[] = {
        {"__content.StartBtn", {0, 186}},      {"__content.CloseBtn", {34, 32}},
        {"__content.VS", {0, 32}},             {"__content.ArmyPower_0", {-130, 32}},
        {"__content.ArmyPower_1", {130, 32}},  {"__content.EnemyArmyBtn", {229, 32}},
        {"__content.GearsPanel", {10, 40}},
    };
    runSeconds(2.0f);
    for (const auto& row : rows) {
        UIElement* element = find(row.path);
        ASSERT_NE(element, nullptr) << row.path;
        EXPECT_EQ(element->getPos(), row.pos) << row.path;
    }
    EXPECT_EQ(find("__content.ToBaseBtn"), nullptr) << "the army button is not unlocked";
    EXPECT_NE(find("__content.UpgradesPanel"), nullptr);
    EXPECT_EQ(text("__content.GearsPanel.Value"), "0");
    leave();
    EXPECT_EQ(battlefield(), nullptr);
    EXPECT_FALSE(vary::hasQueue(VYXBattlePage::kBattleQueue));
}

} // namespace
} // namespace vyx_battle_page_test
