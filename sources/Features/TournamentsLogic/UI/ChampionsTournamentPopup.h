// The champions tournament: the rating with prizes and the own row, the bonus
// points bar, the time left and the action of the tournament's state, or,
// before anybody is rated, the invitation with the prizes by place. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/TournamentsLogic/UI/TournamentRatingPopup.h"

namespace tournaments_logic::ui {

class ChampionsTournamentPopup : public TournamentRatingPopup {
public:
    static const char* getPageName() { return "ChampionsTournamentPopup"; }
    static void registerPopup();

    ChampionsTournamentPopup() : TournamentRatingPopup(lib::TournamentType::Champions) {}

    bool _canCreate() override;
    void _onShow() override;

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

    void _invitationLayout(UIElement* paper, bool running);
    void _bottomRightAction(UIElement* paper, bool running);
};

} // namespace tournaments_logic::ui
