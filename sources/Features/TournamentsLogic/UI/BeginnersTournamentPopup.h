// The beginners tournament of the current number: asks the server for the
// tournament and then its rating behind a busy indicator, then shows the
// rating with days in the game, the own row, the bonus points bar, the time
// left, the chain's registration date and the action of the stage. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/TournamentsLogic/UI/TournamentRatingPopup.h"

namespace tournaments_logic::ui {

class BeginnersTournamentPopup : public TournamentRatingPopup {
public:
    static const char* getPageName() { return "BeginnersTournamentPopup"; }
    static void registerPopup();

    BeginnersTournamentPopup() : TournamentRatingPopup(lib::TournamentType::Beginners) {}

    bool _canCreate() override;
    void _onShow() override;
    void _onShowAnimFinished() override;
    void _onClose() override;

private:
    void _fillContent(UIElement* paper) override;
    void _onHelp() override;
    uint32_t _playersCount() const override;
    Record _record(unsigned index, bool own) const override;
    Bonus _bonus() const override;
    gameAPI::Reward _nextBonusPrize() const override;
    void _collectBonus() override;
    bool _isCommonDone() const override;
    bool _isPremiumDone() const override;
    void _collectPremium() override;

    void _onTournamentLoaded();
    void _onRatingLoaded();
    void _bottomRightAction(UIElement* paper);
};

} // namespace tournaments_logic::ui
