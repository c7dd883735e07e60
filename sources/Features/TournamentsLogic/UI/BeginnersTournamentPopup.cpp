#include "sources/Features/TournamentsLogic/UI/BeginnersTournamentPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>

namespace tournaments_logic::ui {
namespace {

using api::BeginnersTournamentsLogic;
using Align = UIElement::Align;
using game_event::Id;

// Shown only while the logic exists; a full enter makes it anew, so it is
// looked up at each use.
BeginnersTournamentsLogic& logic() {
    return *BeginnersTournamentsLogic::get();
}

std::string numbered(const char* pattern, uint32_t number) {
    char key[128];
    std::snprintf(key, sizeof(key), pattern, number);
    return key;
}

std::string pointsText(uint32_t number) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "[img:tournament_beginner_points;sz:(30,30);off:8] "
                  "<fnt:Tahoma-Bold><clr:#ffe950><sz:20>%u</sz></clr></fnt>",
                  BeginnersTournamentsLogic::cfg_mainSourcePoints(number));
    return text;
}

} // namespace

void BeginnersTournamentPopup::registerPopup() {
    static PopupCreator<BeginnersTournamentPopup> creator(getPageName(), {2, 2});
}

bool BeginnersTournamentPopup::_canCreate() {
    return BeginnersTournamentsLogic::get() != nullptr;
}

void BeginnersTournamentPopup::_onShow() {
    gameAPI::protocol::visitPage(BeginnersTournamentsLogic::kFeatureType, getPageName());
    PopupPage::_onShow();
    const uint32_t number = logic().getNumber();
    _buildFrame(numbered("IDS_BEGINNERS_TOURNAMENT_MAIN_TITLE_%u", number),
                numbered("IDS_BEGINNERS_TOURNAMENT_MAIN_DESC_%u", number), pointsText(number));
    mFirstView = !logic().isTournamentNumberSeen();
    logic().saveTournamentNumber();
    regEvent<Id::BeginnersBonusPrizeCollected>([this] { _content(); });
}

void BeginnersTournamentPopup::_onShowAnimFinished() {
    requests_ui_indicator::start(_paper(), 0.0f, false, true);
    regEvent<Id::BeginnersTournamentChanged>([this] { _onTournamentLoaded(); });
    logic().requestTournament();
}

void BeginnersTournamentPopup::_onTournamentLoaded() {
    regEvent(event::number(Id::BeginnersTournamentChanged), {});
    regEvent<Id::BeginnersTournamentRatingLoaded>([this] { _onRatingLoaded(); });
    if (BeginnersTournamentsLogic* current = BeginnersTournamentsLogic::get())
        current->requestRating();
}

void BeginnersTournamentPopup::_onRatingLoaded() {
    regEvent(event::number(Id::BeginnersTournamentRatingLoaded), {});
    requests_ui_indicator::stop();
    _content();
}

void BeginnersTournamentPopup::_onClose() {
    requests_ui_indicator::stop();
    TournamentRatingPopup::_onClose();
}

void BeginnersTournamentPopup::_fillContent(UIElement* paper) {
    if (!BeginnersTournamentsLogic::get())
        return;
    _columnHeaders(paper, true);
    paper->addChild(_bonusPointsBar({-4.0f, -264.0f}));
    const bool inProgress = logic().getStage() == BeginnersTournamentsLogic::kInProgress;
    const bool finished = logic().isPremiumRewardCollected();
    const bool aside = inProgress || finished;
    _timeText(paper, inProgress ? "IDS_TOURNAMENTS_MAIN_REMAIN_TIME" : "IDS_TOURNAMENTS_MAIN_COLLECT_REMAIN_TIME",
              aside ? glm::vec2(-368.0f, 200.0f) : glm::vec2(0.0f, 190.0f),
              aside ? Align::CenterLeft : Align::Center, logic().getEndsAt(), false);
    if (aside) {
        const String date = ui_tools::dateToString(logic().getChainStartsAt(), true);
        ui_lib::text::Info info;
        info.font = Font::Name::TahomaRegular;
        info.size = Font::Size::S15;
        info.color = 0xFF000000u;
        UIElement* line = ui_lib::text::createLocalized(
            "Date",
            inProgress ? "IDS_BEGINNERS_TOURNAMENT_MAIN_REGISTRATION_DATE" : "IDS_TOURNAMENTS_MAIN_FINISHED",
            {{"&date", date.data() ? date.data() : "", {}, false}}, {500.0f, -1.0f}, info, {-368.0f, 177.0f},
            true);
        line->setAnchor(Align::CenterLeft);
        paper->addChild(line);
    }
    _bottomRightAction(paper);
    _ratingLayout(paper);
}

void BeginnersTournamentPopup::_bottomRightAction(UIElement* paper) {
    if (logic().isCommonRewardCollected())
        _stateLabel(paper, "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED", true);
    else if (logic().getStage() == BeginnersTournamentsLogic::kRewardsCollection)
        _collectButton(paper);
    else if (logic().isPassPurchased())
        _stateLabel(paper, "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT", false);
    else
        _buyPassButton(paper);
}

void BeginnersTournamentPopup::_onHelp() {
    const uint32_t number = logic().getNumber();
    HelpPopup::PopupParam param;
    param.title = numbered("IDS_BEGINNERS_TOURNAMENT_NAME_%u", number);
    param.text = numbered("IDS_BEGINNERS_TOURNAMENT_HELP_TEXT_%u", number) +
                 ",IDS_BEGINNERS_TOURNAMENT_HELP_TEXT_COMMON";
    param.parameters = {
        {"&points", std::to_string(BeginnersTournamentsLogic::cfg_mainSourcePoints(number)), {}, false},
        {"&tournament_duration", std::to_string(BeginnersTournamentsLogic::cfg_tournamentDuration(number) / 3600),
         {}, false},
        {"&players_in_chain", std::to_string(BeginnersTournamentsLogic::cfg_playersInChain()), {}, false}};
    PopupPage::show(HelpPopup::getPageName(), Params(UniParam<1024u>(param)), nullptr);
}

uint32_t BeginnersTournamentPopup::_playersCount() const {
    return static_cast<uint32_t>(logic().getPlayers().size());
}

TournamentRatingPopup::Record BeginnersTournamentPopup::_record(unsigned index, bool own) const {
    const BeginnersTournamentsLogic::Player& player =
        own ? logic().getPlayer() : logic().getPlayer(static_cast<int>(index));
    return {&player, player.points, player.place, player.daysInGame, player.isMe};
}

TournamentRatingPopup::Bonus BeginnersTournamentPopup::_bonus() const {
    const uint32_t number = logic().getNumber();
    Bonus bonus;
    bonus.count = BeginnersTournamentsLogic::cfg_bonusPrizesCount(number);
    bonus.next = logic().getCurrentBonusPrizeNum();
    bonus.points = logic().getCurrentBonusPoints();
    if (bonus.count > 0) {
        const int shown = static_cast<int>(std::min(bonus.next, bonus.count - 1));
        bonus.pointsForShown = BeginnersTournamentsLogic::cfg_bonusPointsForPrize(number, shown);
        bonus.shownPrize = BeginnersTournamentsLogic::cfg_bonusPrize(number, shown);
    }
    bonus.canCollect = logic().canCollectBonusPrize();
    return bonus;
}

gameAPI::Reward BeginnersTournamentPopup::_nextBonusPrize() const {
    return BeginnersTournamentsLogic::cfg_bonusPrize(logic().getNumber(),
                                                     static_cast<int>(logic().getCurrentBonusPrizeNum()));
}

void BeginnersTournamentPopup::_collectBonus() {
    // Its event rebuilds the content.
    logic().collectBonusPrize();
}

bool BeginnersTournamentPopup::_isCommonDone() const {
    return logic().isCommonRewardCollected();
}

bool BeginnersTournamentPopup::_isPremiumDone() const {
    return logic().isPremiumRewardCollected();
}

void BeginnersTournamentPopup::_collectPremium() {
    logic().collectPremiumReward(true);
}

} // namespace tournaments_logic::ui
