// The VYX battle page over the shared attack squads on the VYX configs, for
// its tests and golden frames: a VYX player past the tutorial, the page's
// atlases, a campaign-like feature whose restart answer a test sets,
// the VYX mode's own popups found on the stack, and the steps that open,
// start and leave the page; a variant with the video-ads feature over the
// scripted platform, also with a pre-fight no-ads offer and the mercenary;
// a defence-buildings field whose mission shows the headquarters hint;
// spells that kills charge. Main thread of the test; the page manager owns the page.
// Its page and popup registrations are inline: one per test program.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpell.h"
#include "sources/Features/Battle/Api/VYX/Spells/VYXSpells.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/VYX/VYXBattleHint.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXDebriefingDefeatPopup.h"
#include "sources/Features/Battle/UI/VYX/VYXNewUnitPopup.h"
#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"
#include "sources/Features/Battle/UI/VYX/VYXUnitsSpawnUI.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/VYX/VYXBackground.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/VideoAds/Api/VideoAds.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/context/fake_features.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/saved_data.h"
#include "tests/support/game/video_ads_stage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vyx_battle_page_test {

using battle::Team;
using battle::api::Battlefield;
using battle::api::BattleState;
using battle::ui::VYXBattlePage;
using Mode = gameAPI::context::Mode;
using test_support::logs;
namespace vyx = battle::api::vyx_current_battle_context;

class OtherPage : public Page {};
inline PageCreatorOf<OtherPage> gOther("VYXPageTestOther");
// A campaign battle goes back to "CampaignPage", which the KRU page's tests
// in this program register.

// The names of the popups open now, bottom first.
inline std::vector<std::string> openPopupNames() {
    std::vector<std::string> names;
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        names.push_back(page_manager::getPopup(i, false)->getName());
    return names;
}
template <class T> T* topPopup() {
    return page_manager::getPopupsCount() ? dynamic_cast<T*>(page_manager::getPopup(0, true)) : nullptr;
}

// A T-34 of the player's, made the hero as a watched video makes it when
// `asHero`; the new unit popup's look-alikes are random kinds, most without
// card art here.
inline void giveT34(bool asHero) {
    gameAPI::Unit owned;
    const gameAPI::Inventory nothingWorn;
    ASSERT_TRUE(owned.initWithUID(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Common, 5, 900, &nothingWorn));
    PlayerProfile::getUnitsInventory().addUnitSlots(1);
    ASSERT_TRUE(PlayerProfile::getUnitsInventory().addUnit(owned));
    if (asHero)
        vyx::testing::setAdsUnit(owned);
    test_support::logs().expectLog("Fail to get material");
}
inline void giveT34Hero() {
    giveT34(true);
}

class BattleFeature : public battle_test::RecordingFeature {
public:
    bool restartAllowed = true;
    uint32_t neededVipLevel = 0;
    // The speed button's taps switch speed whatever the VIP level.
    bool speedUpAllowed = false;
    bool canSpeedUpBattle(uint32_t* neededVip) override {
        return speedUpAllowed || RecordingFeature::canSpeedUpBattle(neededVip);
    }
    bool canRestartBattle(uint32_t* neededVip) override {
        if (neededVip)
            *neededVip = neededVipLevel;
        return restartAllowed;
    }
};

inline constexpr int kCountry = 5;
inline constexpr unsigned kExperiments = 27;

class VYXPage : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        beforeOwnerEnter();
        ASSERT_NO_FATAL_FAILURE(enterOwner(enteredOwner()));
        PlayerProfile::getInstance()->setGameplayType(3);
        // The experiments the enter carried stand over the tests' battle configs.
        plist::Element* entered =
            keepsEnteredExperiments() ? tools::clonePlist(config::get(kExperiments), nullptr, nullptr) : nullptr;
        battle_test::installKRUBattleConfigs();
        if (entered)
            ASSERT_TRUE(config::set(kExperiments, entered, nullptr));
        else
            ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(kExperiments, "vyx/battle"));
        vyx::testing::reset();
        vyx::testing::setLayout(false, false);
        // The model's unit configs hold neither defence building, whose packs
        // every VYX battle asks for.
        logs().expectLog("rootElem.isValid()");
        ASSERT_TRUE(Material::loadAtlas("battle_hud", "packs/features/battle", file::stData));
        ASSERT_TRUE(Material::loadAtlas("battle_vyx_hud", "packs/features/battle_vyx_hud", file::stData));
        ASSERT_TRUE(
            Material::loadAtlas("battle_vyx_controls", "packs/features/battle_vyx_controls", file::stData));
        ASSERT_TRUE(
            Material::loadAtlas("battle_vyx_upgrades", "packs/features/battle_vyx_upgrades", file::stData));
        video_ads::ui::lib::testing::reset();
        loadBattle();
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        video_ads::ui::lib::testing::reset();
        vyx::testing::reset();
        if (mPowerCoefs)
            gameAPI::power_calc::shutdown();
        Material::unloadAtlas("battle_hud");
        Material::unloadAtlas("battle_vyx_hud");
        Material::unloadAtlas("battle_vyx_controls");
        Material::unloadAtlas("battle_vyx_upgrades");
        BattleUITest::TearDown();
    }
    virtual void beforeOwnerEnter() {}
    // A player past the tutorial, on the VYX configs of the tests.
    virtual proto_vantor::OwnerEnterResponse enteredOwner() {
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        return owner;
    }
    virtual bool keepsEnteredExperiments() const { return false; }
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
    // Frames in `seconds` at 60 a second.
    static int framesIn(float seconds) { return int(seconds * 60.0f + 0.5f); }
    void runSeconds(float seconds) {
        for (int i = 0; i < framesIn(seconds); ++i)
            frame();
    }
    // Taps start and waits for the battle to run: the packs, the HUD
    // change's half second, then the show's second.
    void startBattle() {
        runSeconds(1.5f);
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        // The start waits for the view's packs, which load on a worker thread.
        ASSERT_GE(frames.pumpUntilReal(
                      [] { return battlefield() && battlefield()->getState() == BattleState::Running; }),
                  0)
            << "the battle ran";
    }
    static Battlefield* battlefield() { return Battlefield::findDefaultInstance(); }
    // A T-34 of the level in the enemy's first slot, the record kept by the
    // fixture; the enemy's squad comes in waves and fills none.
    void placeEnemy(uint32_t level) {
        weighTanks();
        gameAPI::Unit model;
        ASSERT_TRUE(model.init(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::Rare, level, true));
        enemy = std::make_unique<gameAPI::EquippedUnitWithState>(model);
        battlefield()->getUnitSlots()->getSlots(Team::Right)[0].setUnit(enemy.get());
    }
    // Tanks weigh their health, so they have a power.
    void weighTanks() {
        game_test::setConfigFloat(65, "attr_power_coefs_by_class.tank", "hp", 1.0f);
        gameAPI::power_calc::loadCoefs();
        mPowerCoefs = true;
    }
    static const InGameNotification::Item& toast() { return InGameNotification::get()->getCurrentItem(); }

    BattleFeature feature;
    std::unique_ptr<gameAPI::EquippedUnitWithState> enemy;

private:
    bool mPowerCoefs = false;
};

// The headquarters hint of a defence-buildings battlefield in the second
// mission of the first country, which the config lists.
class VYXHQHint : public VYXPage {
protected:
    void SetUp() override {
        VYXPage::SetUp();
        vyx::testing::setLayout(false, true);
        game_test::FakeCampaign::get()->setProgress(0, 1);
        game_test::setConfigJson(27, "vyx.defense_buildings.help_bubble_missions", "1", "[2]");
        loadBattle();
    }
    UIElement* hint() { return find("__content.HQHint"); }
};

// Spells on, each needing a hundred points that a German tank's kill pays
// one of; before the battle starts, which reads them.
inline void installChargeableSpells() {
    game_test::setConfigJson(27, "vyx", "abilities_enabled", "true");
    plist::Elem abilities = game_test::configDict(15, "abilities");
    for (const auto& [name, stat] :
         std::vector<std::pair<const char*, const char*>>{{"vyx_ability_rocket_strike", "dmg"},
                                                          {"vyx_ability_heal", "hps"},
                                                          {"vyx_ability_morale", "crit_chance_modifier"},
                                                          {"vyx_ability_barricade", "barricade_hp"},
                                                          {"vyx_ability_propaganda", "duration"},
                                                          {"vyx_ability_pierce_armor", "armor_reduction"}}) {
        abilities.removeElem(name);
        game_test::addJsonElem(abilities, name,
                               {{"base_stats",
                                 {{stat, 1},
                                  {"duration", 1},
                                  {"ability_points_required", 100},
                                  {"ability_points_for_kills", {{"tank", 1}, {"germany", 1}}}}},
                                {"levels", {nlohmann::json::object(), {{stat, 1}}}}});
    }
}

inline void chargeSpell(int type, int kills) {
    gameAPI::Unit::Name tank = gameAPI::Unit::Name::Num;
    for (int i = 0; i < int(gameAPI::Unit::Name::Num) && tank == gameAPI::Unit::Name::Num; ++i)
        if (gameAPI::Unit::getTypeByName(gameAPI::Unit::Name(i)) == gameAPI::Unit::Type::Tank &&
            gameAPI::Unit::getFactionByName(gameAPI::Unit::Name(i)) == gameAPI::Unit::Faction::Germany)
            tank = gameAPI::Unit::Name(i);
    battle::api::VYXSpell* spell = battle::api::VYXBattlefield::get()->getSpells()->getSpell(type);
    ASSERT_TRUE(spell && tank != gameAPI::Unit::Name::Num);
    for (int i = 0; i < kills; ++i)
        spell->onKill(tank);
}

// The screen point of a battlefield point.
inline glm::vec2 onScreen(glm::vec2 battlePoint) {
    glm::vec2 view = battle::view::params::toView(battlePoint);
    return battle::view::params::fieldToScreen(view);
}

class VYXPageWithAds : public VYXPage {
protected:
    void beforeOwnerEnter() override { videoAds = std::make_unique<game_test::VideoAdsStage>(); }
    void TearDown() override {
        VYXPage::TearDown();
        videoAds.reset();
    }
    // The mega force videos stay off, so that only the tested video shows.
    void loadAds(const nlohmann::json& settings = nlohmann::json::object()) {
        nlohmann::json all = {
            {"segments",
             {{"seg",
               {{"force_videos", {{"disabled", true}}}, {"force_videos_missions", {{"disabled", true}}}}}}}};
        all.merge_patch(settings);
        game_test::VideoAdsStage::configure(all);
        ASSERT_NO_FATAL_FAILURE(videoAds->load("battle_try_video { video_ids: [\"f1\"] }"));
    }
    size_t shows() const {
        return size_t(std::count_if(videoAds->platform.asked.begin(), videoAds->platform.asked.end(),
                                    [](const std::string& asked) { return asked.rfind("show", 0) == 0; }));
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
};

// A pre-fight no-ads offer on sale and the mercenary enabled.
class VYXFullPanel : public VYXPageWithAds {
protected:
    void SetUp() override {
        VYXPageWithAds::SetUp();
        game_test::setConfigJson(27, "vyx.additional_hero", "is_enabled", "true");
        ASSERT_NO_FATAL_FAILURE(
            loadAds({{"rewarded_features_settings", {{"vyx_pre_fight_screen_ads", {{"is_enabled", true}}}}}}));
        shop_test::loadOffersLogic("offers { offers { " +
                                   shop_test::offerText("n", "", shop_test::kFarEnd, "offer_type: PREBATTLE_OFFER") +
                                   " } }");
    }
    void TearDown() override {
        shop::api::ShopOffersLogic::testing::remove();
        VYXPageWithAds::TearDown();
    }
};

} // namespace vyx_battle_page_test
