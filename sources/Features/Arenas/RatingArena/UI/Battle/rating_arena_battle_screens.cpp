#include "sources/Features/Arenas/RatingArena/UI/Battle/rating_arena_battle_screens.h"

#include "sources/Features/Arenas/RatingArena/UI/Battle/BattlePage_RatingArena.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleDefeatPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaBattleVictoryPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/Battle/RatingArenaEarlyPromotionPopup.h"

namespace rating_arena::ui {

void registerBattleScreens() {
    battle::ui::registerBattlePage_RatingArena();
    static PopupCreator<RatingArenaBattleVictoryPopup> victory(RatingArenaBattleVictoryPopup::getPageName(),
                                                               PopupPage::CreationParam{1, 1});
    static PopupCreator<RatingArenaBattleDefeatPopup> defeat(RatingArenaBattleDefeatPopup::getPageName(),
                                                             PopupPage::CreationParam{1, 1});
    static PopupCreator<RatingArenaEarlyPromotionPopup> earlyPromotion(
        RatingArenaEarlyPromotionPopup::getPageName(), PopupPage::CreationParam{0, 0});
}

} // namespace rating_arena::ui
