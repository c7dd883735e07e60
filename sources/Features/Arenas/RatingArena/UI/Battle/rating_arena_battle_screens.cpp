#include "sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_battle_screens.h"

#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleVictoryPopup.h"

namespace rating_arena::ui {

void registerBattleScreens() {
    battle::ui::registerBattlePage_RatingArena();
    static PopupCreator<RatingArenaBattleVictoryPopup> victory(RatingArenaBattleVictoryPopup::getPageName(),
                                                               PopupPage::CreationParam{1, 1});
}

} // namespace rating_arena::ui
