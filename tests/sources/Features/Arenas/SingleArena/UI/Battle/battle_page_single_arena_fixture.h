// The single arena's battle page over the shared attack squads, with
// pages of nothing for the mode map and the search the page leaves for. Main thread
// of the test only.
#pragma once

#include "sources/Features/Arenas/SingleArena/UI/Battle/BattlePage_SingleArena.h"
#include "tests/sources/Features/Battle/UI/KRU/kru_page_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "tests/support/game/page_for.h"
#include "tests/support/game/recording_popup.h"

#include <string>

namespace single_arena_battle_page_test {
using battle::ui::BattlePage_SingleArena;
using single_arena::api::SingleArena;

inline PageCreatorOf<game_test::PageFor<war_base::ui::ModeMapPage, Page>> gModeMapPage{"ModeMapPage"};
// The search the start opens, as a popup of nothing.
inline PopupCreator<game_test::RecordingPopupFor<single_arena::ui::SingleArenaSearchOpponentsPopup, PopupPage>>
    gSearchPopup{"SingleArenaSearchOpponentsPopup", {2, 2}};

class ArenaBattlePage : public kru_battle_page_test::KRUPage {
protected:
    void SetUp() override {
        SingleArena::registerFeature();
        KRUPage::SetUp();
        battle::ui::registerBattlePage_SingleArena();
        ui_popup_queue::clear();
    }
    void TearDown() override {
        ui_popup_queue::clear();
        KRUPage::TearDown();
        SingleArena::registerFeature(false);
    }
    // The arena's battle: the shared own squad and, in battle mode, the
    // shared enemy squad.
    void loadArenaBattle(bool withEnemy, bool withOwnUnits = true) {
        battle::api::BattleContext::get()->reset();
        battle::api::AttackContext attack;
        if (withOwnUnits)
            ASSERT_TRUE(attack.ownerSquad.load(
                game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/ussr_squad.textproto")));
        if (withEnemy)
            ASSERT_TRUE(attack.enemySquad.load(
                game_test::textFixture<proto_vantor::AttackUnitsInfo>("attack/enemy_squad.textproto")));
        attack.country = gameAPI::Country(kru_battle_page_test::kCountry);
        ASSERT_TRUE(battle::api::BattleContext::get()->load(SingleArena::get(), attack));
    }
    BattlePage_SingleArena* openArenaPage() {
        return dynamic_cast<BattlePage_SingleArena*>(
            openPage(BattlePage_SingleArena::kPageName, Page::Params(kru_battle_page_test::Mode::Attack)));
    }
    static single_arena::api::SingleArenaTournament& tournament() {
        return SingleArena::get()->getArenaTournament();
    }
    static std::string currentPage() {
        const Page* page = page_manager::getCurrentPage();
        return page ? page->getName() : "";
    }
    // `elem` or an element under it shows the localization key.
    static bool hasKey(const UIElement* elem, const std::string& key) {
        const UIPLocalizable* prop = elem ? elem->findProp<UIPLocalizable>() : nullptr;
        if (prop && prop->getKey() == key)
            return true;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            if (hasKey(child, key))
                return true;
        return false;
    }
};

} // namespace single_arena_battle_page_test
