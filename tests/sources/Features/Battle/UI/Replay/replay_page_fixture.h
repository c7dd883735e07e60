// The replay page over a KRU battle fought by the battle core and recorded by
// its writer (both sides named, the opponent with markup in the name): the
// configs and atlases it draws with, the replay loaded into the battle
// context, and the page's elements, frames and steps the tests use.
// Main thread of the test only; the page manager owns the page.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Replay/last_replay.h"
#include "sources/Features/Battle/UI/Replay/BattlePageReplay.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "tests/sources/Features/Battle/UI/battle_ui_fixture.h"
#include "tests/support/battle/kru_recording.h"
#include "tests/support/engine/touches.h"

#include <string>
#include <vector>

namespace battle_replay_test {

using battle::api::BattleContext;
using battle::api::LogReplayReader;
using battle::ui::BattlePageReplay;
using Mode = gameAPI::context::Mode;

constexpr int kCountry = 5;
constexpr const char* kMarkupName = "<sz:2000000000>x";

class ReplayPageTest : public battle_ui_test::BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        battle::ui::registerBattlePageReplay();
        // Each test's page finds its start button as a run's first page does.
        battle::ui::testing::resetReplayRefreshClock();
        ASSERT_NO_FATAL_FAILURE(enter());
        battle_test::installKRUBattleConfigs();
        atlases = battle::view::KRUBackground::getPacks(gameAPI::Country(kCountry));
        for (const String& pack : atlases)
            ASSERT_TRUE(Material::loadAtlas(
                pack.data(), ("packs/features/" + std::string(pack.data())).c_str(), file::stData));
        ASSERT_TRUE(Material::loadAtlas("battle_hud", "packs/features/battle", file::stData));
        ASSERT_TRUE(Material::loadAtlas("battle_replay", "packs/features/battle_replay", file::stData));
        // Both sides named; the opponent's name would be markup if not shown plainly.
        static const battle_test::KRURecording recorded = [this] {
            battle_test::KRURecording fought = battle_test::recordKRUBattle(feature, 7, kCountry);
            fought.info.attackPlayer.profile.setName("Ann");
            fought.info.defensePlayer.profile.setName(kMarkupName);
            // The sides' powers and a result, as the server keeps them.
            fought.info.result = uint32_t(gameAPI::BattleResult::Win);
            fought.info.attackPlayer.power = 18446744073709551615u;
            fought.info.defensePlayer.power = 987;
            return fought;
        }();
        recording = &recorded;
        ASSERT_TRUE(recording->info.isPlayable());
        BattleContext::get()->reset();
        ASSERT_TRUE(BattleContext::get()->loadReplay(recording->info));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        battle::api::testing::forgetLastReplay();
        BattleContext::get()->reset();
        Material::unloadAtlas("battle_hud");
        Material::unloadAtlas("battle_replay");
        for (const String& pack : atlases)
            Material::unloadAtlas(pack.data());
        BattleUITest::TearDown();
    }
    // A player past the tutorial, whose input the pages take.
    virtual void enter() {
        proto_vantor::OwnerEnterResponse owner;
        owner.mutable_tutorial()->mutable_campaign_tutorial()->set_is_complete(true);
        enterOwner(owner);
    }
    void remember(const std::string& body) {
        battle::api::rememberLastReplay(recording->info, body.data(), unsigned(body.size()));
    }
    BattlePageReplay* open(const char* name = BattlePageReplay::kPageName) {
        page_manager::gotoPage(name, Page::Params(Mode::Replay));
        for (int i = 0; i < 3; ++i)
            frame();
        return dynamic_cast<BattlePageReplay*>(page_manager::getCurrentPage());
    }
    static BattlePageReplay* current() {
        return dynamic_cast<BattlePageReplay*>(page_manager::getCurrentPage());
    }
    static UIElement* find(const char* path) {
        const BattlePageReplay* page = current();
        return page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr;
    }
    static std::string text(const char* path) {
        UIElement* element = find(path);
        return element ? element->getProp<UIPText>()->getText() : "(none)";
    }
    static std::string key(UIElement* element) {
        return element ? std::string(element->getProp<UIPLocalizable>()->getKey().data()) : "(none)";
    }
    void runSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
            frame();
    }
    void waitUntilReady() {
        ASSERT_GE(frames.pumpUntil(
                      [] {
                          UIElement* start = find("__content.StartBtn");
                          return start && !start->isDisabled();
                      },
                      900),
                  0)
            << "the start was enabled within 15 s of frames";
    }
    // Taps start and lets both HUD changes end.
    void startReplay() {
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        runSeconds(1.6f);
        ASSERT_NE(find("__content.BottomButtons"), nullptr);
    }
    static bool onCampaignPage() {
        const Page* page = page_manager::getCurrentPage();
        return page && page->getName() == std::string("CampaignPage");
    }
    static UIElement* speedButton(unsigned index) {
        return find(String("__content.BottomButtons.SpeedBtn_%u", index).data());
    }

    battle_test::RecordingFeature feature;
    const battle_test::KRURecording* recording = nullptr;
    std::vector<String> atlases;
};

} // namespace battle_replay_test
