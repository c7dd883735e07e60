// The KRU battle page over the shared attack squads in the country whose
// packs the fixture loads, the page-started events counted, and the shortcuts
// its tests share: open, wait until the view is ready, start. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/VideoAds/UI/video_ads_ui_lib.h"
#include "tests/sources/Features/Battle/UI/battle_page_fixture.h"
#include "tests/support/engine/touches.h"

#include <vector>

namespace kru_battle_page_test {

using battle::api::Battlefield;
using battle::api::BattleState;
using battle::ui::KRUBattlePage;
using Mode = gameAPI::context::Mode;

constexpr int kCountry = 5;

inline int gStartEvents = 0;
inline void onBattlePageStarted() {
    ++gStartEvents;
}

class KRUPage : public battle_ui_test::BattlePageTest {
protected:
    void SetUp() override {
        BattlePageTest::SetUp();
        // The battle's location, as its packs bring it.
        atlases = battle::view::KRUBackground::getPacks(gameAPI::Country(kCountry));
        for (const String& pack : atlases)
            ASSERT_TRUE(Material::loadAtlas(
                pack.data(), ("packs/features/" + std::string(pack.data())).c_str(), file::stData));
        gStartEvents = 0;
        event::regHandler<game_event::Id::BattlePageStarted, onBattlePageStarted>();
        video_ads::ui::lib::testing::reset();
        loadBattle(true);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<game_event::Id::BattlePageStarted, onBattlePageStarted>();
        video_ads::ui::lib::testing::reset();
        for (const String& pack : atlases)
            Material::unloadAtlas(pack.data());
        BattlePageTest::TearDown();
    }
    void loadBattle(bool withOwnerUnits, const char* ownerSquad = "attack/ussr_squad.textproto") {
        BattlePageTest::loadBattle(withOwnerUnits, ownerSquad, kCountry);
    }
    KRUBattlePage* open(const char* name = KRUBattlePage::kPageName,
                        const Page::Params& param = Page::Params(Mode::Attack)) {
        return dynamic_cast<KRUBattlePage*>(openPage(name, param));
    }
    // Frames until the view has its squads' figures and the start button is on.
    void waitUntilReady() {
        ASSERT_GE(frames.pumpUntil(
                      [this] {
                          UIElement* start = find("__content.StartBtn");
                          return start && !start->isDisabled();
                      },
                      600),
                  0)
            << "the view became ready within 10 s of frames";
    }
    // Taps start and lets both HUD changes end: half a second of hide, then
    // the show's second.
    void startBattle() {
        ASSERT_NO_FATAL_FAILURE(waitUntilReady());
        ASSERT_TRUE(test_support::tapElement(find("__content.StartBtn")));
        runSeconds(1.6f);
        ASSERT_EQ(Battlefield::getDefaultInstance()->getState(), BattleState::Running);
    }
    std::vector<String> atlases;
};

} // namespace kru_battle_page_test
