#include "sources/Features/Arenas/SingleArena/UI/single_arena_popups.h"

#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleDefeatPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaBattleVictoryPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaChooseOpponentPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeagueRewards.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeaguesPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaResultPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSelectMultiplierPopup.h"

#include <cstdint>

namespace single_arena::ui {

void registerPopups() {
    static PopupCreator<SingleArenaLeaguesPopup> leagues(SingleArenaLeaguesPopup::getPageName(),
                                                         PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaMainPopup> main(SingleArenaMainPopup::getPageName(),
                                                   PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaChooseOpponentPopup> choose(SingleArenaChooseOpponentPopup::getPageName(),
                                                               PopupPage::CreationParam{0, 0});
    static PopupCreator<SingleArenaResultPopup> result(SingleArenaResultPopup::getPageName(),
                                                       PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaBattleVictoryPopup> victory(SingleArenaBattleVictoryPopup::getPageName(),
                                                               PopupPage::CreationParam{1, 1});
    static PopupCreator<SingleArenaLeagueRewards> rewards(SingleArenaLeagueRewards::getPageName(),
                                                          PopupPage::CreationParam{0, 0});
    static PopupCreator<SingleArenaSelectMultiplierPopup> multiplier(
        SingleArenaSelectMultiplierPopup::getPageName(), PopupPage::CreationParam{0, 0});
    static PopupCreator<SingleArenaSearchOpponentsPopup> search(
        SingleArenaSearchOpponentsPopup::getPageName(), PopupPage::CreationParam{2, 2});
    static PopupCreator<SingleArenaBattleDefeatPopup> defeat(SingleArenaBattleDefeatPopup::getPageName(),
                                                             PopupPage::CreationParam{1, 1});
}

} // namespace single_arena::ui
