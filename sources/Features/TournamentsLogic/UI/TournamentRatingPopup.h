// What the champions and beginners tournament popups share: the frame with
// title, description and help, the rating list built row by row as it
// scrolls with the own row pinned under it past place 50, each row's avatar,
// points and prizes, the bonus points bar, the time text that closes the
// popup when its deadline comes, and the bottom-right action of the state.
// The two popups say where their data comes from. Main thread only; the page
// manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_logic_ui_lib.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tournaments_logic::ui {

// The first row the list shows for the own place among `count` rated players;
// never below 0.
int firstShownRow(uint32_t place, uint32_t count);
// An "icon_text_star" on each side of a place text.
void addStars(UIElement* text);

class TournamentRatingPopup : public PopupPage {
public:
    static constexpr uint32_t kListedPlaces = 50;

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _collectAtlases() override;
    void _onClose() override;
    void _onStartClose() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    String _getBlurElementName() override { return String("background"); }

    // Rebuilds everything on the paper.
    void _content();

protected:
    struct Record {
        const gameAPI::AlienProfile* profile = nullptr;
        uint32_t points = 0;
        uint32_t place = 0;
        std::optional<uint32_t> daysInGame;
        bool isMe = false;
    };
    struct Bonus {
        uint32_t count = 0;
        uint32_t next = 0;
        uint32_t points = 0;
        // Of min(next, count - 1).
        uint32_t pointsForShown = 0;
        gameAPI::Reward shownPrize;
        bool canCollect = false;
    };

    explicit TournamentRatingPopup(lib::TournamentType type) : mType(type) {}

    // "Screen" with its buttons, title, description and the empty paper.
    void _buildFrame(const std::string& titleKey, const std::string& descKey, const std::string& points);
    UIElement* _paper() const;

    // Pieces of the content, each added to `paper`.
    void _columnHeaders(UIElement* paper, bool withDays) const;
    void _ratingLayout(UIElement* paper);
    // The time until `deadline`, refreshed every second; the popup closes once
    // none is left.
    void _timeText(UIElement* paper, const char* key, const glm::vec2& pos, unsigned anchor, int64_t deadline,
                   bool longForm);
    // The collect button of the collecting stage, or the finish one when the
    // own place has no common prize.
    void _collectButton(UIElement* paper);
    void _buyPassButton(UIElement* paper);
    static void _stateLabel(UIElement* paper, const char* key, bool claimed);
    UIElement* _bonusPointsBar(const glm::vec2& pos);
    UIElement* createRow(unsigned index, bool own, bool withRewards);

    // Closes once the running handler has returned.
    void _closeLater();

    virtual void _fillContent(UIElement* paper) = 0;
    virtual void _onHelp() = 0;
    virtual uint32_t _playersCount() const = 0;
    virtual Record _record(unsigned index, bool own) const = 0;
    virtual Bonus _bonus() const = 0;
    // The prize the next collect gives.
    virtual gameAPI::Reward _nextBonusPrize() const = 0;
    virtual void _collectBonus() = 0;
    virtual bool _isCommonDone() const = 0;
    virtual bool _isPremiumDone() const = 0;
    virtual void _collectPremium() = 0;

    const lib::TournamentType mType;
    bool mFirstView = false;
    Timer::Owner mRefreshTimer;

private:
    void _onBonusTap();
    void _showPassPopup();
    void _onGetPremium();

    Timer::Owner mCloseTimer;
    Timer::Owner mBonusTimer;
};

} // namespace tournaments_logic::ui
