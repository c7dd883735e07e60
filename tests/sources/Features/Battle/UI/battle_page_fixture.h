// A battle page over an entered owner past the tutorial: the battle configs,
// the battle HUD's atlas, a battle context of the shared attack squads for a
// feature whose restart answer a test sets, the screen-dimming switch
// recorded, and the shortcuts the page tests share (open by name, find by
// path, run seconds of frames, the top popup, the toast, the reports).
// Main thread of the test only; the page manager owns the pages.
#pragma once

#include "sources/CommonApi/Rewards/DebriefingContext.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/platform.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/battle/kru_recording.h"

#include <algorithm>
#include <string>

namespace battle_ui_test {

// The campaign-like feature of the battle, whose restart answer a test sets.
class BattleFeature : public battle_test::RecordingFeature {
public:
    bool restartAllowed = true;
    uint32_t neededVipLevel = 0;
    bool canRestartBattle(uint32_t* neededVip) override {
        if (neededVip)
            *neededVip = neededVipLevel;
        return restartAllowed;
    }
    bool canSpeedUpBattle(uint32_t*) override { return true; }
    bool canAutocast(uint32_t*) override { return true; }
    // What the battle's end hands to the debriefing.
    DebriefingContext debriefing;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& filled) override {
        RecordingFeature::getBattleReward(result, filled);
        filled = debriefing;
    }
};

// A page of nothing, to leave a battle page for.
class PlainPage : public Page {};

class BattlePageTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterOwner(ownerState()));
        battle_test::installKRUBattleConfigs();
        ASSERT_TRUE(Material::loadAtlas("battle_hud", "packs/features/battle", file::stData));
        dimmingAllowed() = true;
        platform::install::setScreenDimming([](bool allowed) { dimmingAllowed() = allowed; });
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::BattleContext::get()->reset();
        Material::unloadAtlas("battle_hud");
        BattleUITest::TearDown();
    }
    // A player past the tutorial, whose input the pages take.
    virtual proto_vantor::OwnerEnterResponse ownerState() const {
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        return owner;
    }
    // The shared attack squads for `attacker` (the fixture's feature when
    // null); without units the owner's side stays empty.
    void loadBattle(bool withOwnerUnits, const char* ownerSquad, int country,
                    gameAPI::AttackingFeature* attacker = nullptr,
                    const char* enemySquad = "attack/enemy_squad.textproto") {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        if (withOwnerUnits) {
            ASSERT_TRUE(
                attack.ownerSquad.load(game_test::textFixture<proto_vantor::AttackUnitsInfo>(ownerSquad)));
        }
        ASSERT_TRUE(
            attack.enemySquad.load(game_test::textFixture<proto_vantor::AttackUnitsInfo>(enemySquad)));
        attack.country = gameAPI::Country(country);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(attacker ? attacker : &feature, attack));
    }
    // The page by name after its first frames.
    Page* openPage(const char* name, const Page::Params& param) {
        page_manager::gotoPage(name, param);
        for (int i = 0; i < 3; ++i)
            frame();
        return page_manager::getCurrentPage();
    }
    UIElement* find(const char* path) const {
        const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
    }
    void runSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            frame();
    }
    static battle::api::Battlefield* battlefield() { return battle::api::Battlefield::findDefaultInstance(); }
    long finishReports() const {
        return std::count_if(feature.calls.begin(), feature.calls.end(),
                             [](const std::string& call) { return call.rfind("onBattleFinished", 0) == 0; });
    }
    static const InGameNotification::Item& toast() { return InGameNotification::get()->getCurrentItem(); }
    // The topmost popup's element at `path` once it has opened.
    UIElement* inTopPopup(const char* path) {
        runSeconds(0.6f);
        auto* popup = dynamic_cast<BasePage*>(page_manager::getPopup(0, true));
        return popup && popup->getRoot() ? popup->getRoot()->getChildByPath(path) : nullptr;
    }
    static std::string topPopupName() {
        const Page* popup = page_manager::getPopup(0, true);
        return popup ? popup->getName() : "";
    }
    // The last screen-dimming switch a page made.
    static bool& dimmingAllowed() {
        static bool allowed = true;
        return allowed;
    }

    BattleFeature feature;
};

} // namespace battle_ui_test
