#include "sources/Features/TournamentsLogic/UI/ChampionsTournamentPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/page_context/page_context.h"

#include <cstdio>
#include <string>

namespace tournaments_logic::ui {
namespace {

using api::ChampionsTournamentsLogic;
using Align = UIElement::Align;

// Shown only while the logic exists; a full enter makes it anew, so it is
// looked up at each use.
const ChampionsTournamentsLogic& logic() {
    return *ChampionsTournamentsLogic::get();
}

std::string pointsText() {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "[img:tournament_beginner_points;sz:(30,30);off:8] "
                  "<fnt:Tahoma-Bold><clr:#ffe950><sz:20>%u-%u</sz></clr></fnt>",
                  ChampionsTournamentsLogic::cfg_pointsByPlace(10), ChampionsTournamentsLogic::cfg_pointsByPlace(1));
    return text;
}

ui_lib::text::Info style(Font::Size size, uint32_t color, Font::Name font = Font::Name::TahomaRegular) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    return info;
}

void goToArenaButton(UIElement* paper, const glm::vec2& pos) {
    paper->addChild(ui_lib::button::createSmall(
        "IDS_CHAMPIONS_TOURNAMENT_BUTTON_GO_TO_ARENA",
        [] { page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage")); }, pos));
}

std::string placeRange(int since, int to) {
    return since == to ? std::to_string(since) : std::to_string(since) + "-" + std::to_string(to);
}

gameAPI::Reward itemAt(const plist::Elem& list, unsigned index) {
    gameAPI::Reward reward;
    const plist::Elem item = list.getElemAt(index);
    if (item.isValid())
        reward.addItem(gameAPI::RewardItem::fromPlist(item), false);
    return reward;
}

} // namespace

void ChampionsTournamentPopup::registerPopup() {
    static PopupCreator<ChampionsTournamentPopup> creator(getPageName(), {2, 2});
}

bool ChampionsTournamentPopup::_canCreate() {
    return ChampionsTournamentsLogic::get() != nullptr;
}

void ChampionsTournamentPopup::_onShow() {
    PopupPage::_onShow();
    _buildFrame("IDS_WINNERS_TOURNAMENT_MAIN_TITLE", "IDS_WINNERS_TOURNAMENT_MAIN_DESC", pointsText());
    _content();
    if (ChampionsTournamentsLogic* current = ChampionsTournamentsLogic::get()) {
        mFirstView = !current->isStartTimestampSeen();
        current->saveStartTimestampSeen();
    }
}

void ChampionsTournamentPopup::_fillContent(UIElement* paper) {
    if (!ChampionsTournamentsLogic::get())
        return;
    paper->addChild(_bonusPointsBar({-4.0f, -264.0f}));
    const bool running = logic().isRunning();
    if (_playersCount() == 0) {
        _invitationLayout(paper, running);
        return;
    }
    _columnHeaders(paper, false);
    _timeText(paper, running ? "IDS_TOURNAMENTS_MAIN_REMAIN_TIME" : "IDS_TOURNAMENTS_MAIN_COLLECT_REMAIN_TIME",
              {0.0f, 200.0f}, Align::Center,
              running ? logic().getEndTimestamp() : logic().getCollectRewardBeforeTimestamp(), false);
    if (running)
        goToArenaButton(paper, {-318.0f, 189.0f});
    _bottomRightAction(paper, running);
    _ratingLayout(paper);
}

void ChampionsTournamentPopup::_bottomRightAction(UIElement* paper, bool running) {
    const bool purchased = logic().isPassPurchased();
    if (running) {
        if (purchased)
            _stateLabel(paper, "IDS_TOURNAMENTS_MAIN_BONUS_BOUGHT", false);
        else
            _buyPassButton(paper);
        return;
    }
    const bool placeHasPrize =
        !ChampionsTournamentsLogic::cfg_prize(static_cast<int>(logic().getPlayer().place), 0).isEmpty();
    if (logic().isRewardDone(false) && placeHasPrize)
        _stateLabel(paper, "IDS_TOURNAMENTS_MAIN_REWARD_CLAIMED", true);
    else
        _collectButton(paper);
}

void ChampionsTournamentPopup::_invitationLayout(UIElement* paper, bool running) {
    paper->addChild(ui_lib::text::createLocalized("IDS_CHAMPIONS_TOURNAMENT_INVITATION_DESC", {700.0f, -2.0f},
                                                  style(Font::Size::S17, 0xFF000000u), {0.0f, -191.0f}, true));
    UIElement* scrollerElem = ui_lib::scroller::createVertical("Scroller", {700.0f, 321.0f}, {0.0f, -5.0f});
    paper->addChild(scrollerElem);
    UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
    const plist::Elem prizes =
        plist::Elem(config::getNum() > ChampionsTournamentsLogic::kConfig
                        ? config::get(static_cast<unsigned>(ChampionsTournamentsLogic::kConfig))
                        : nullptr)
            .getElem("prizes");
    float y = 0.0f;
    for (unsigned i = 0; i < prizes.getNumElems(); ++i, y += 76.0f) {
        const plist::Elem range = prizes.getElemAt(i);
        UIElement* row = ui_lib::empty::create({76.0f, 76.0f}, {0.0f, y});
        row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        const plist::Elem common = range.getElem("common_rewards");
        const plist::Elem premium = range.getElem("premium_rewards");
        row->addChild(lib::createRewardIcon(itemAt(common, 0), false, false, {-90.0f, 0.0f}, 0.25f));
        row->addChild(lib::createRewardIcon(itemAt(premium, 0), true, false, {0.0f, 0.0f}, 0.25f));
        row->addChild(lib::createRewardIcon(itemAt(premium, 1), true, false, {90.0f, 0.0f}, 0.25f));
        for (float x : {-45.0f, 45.0f})
            row->addChild(ui_lib::line::create({2.0f, 65.0f}, {x, 0.0f}, 0xFFE6D0ACu, 1.0f));
        UIElement* place = ui_lib::text::createLocalized(
            "IDS_CHAMPIONS_TOURNAMENT_INVITATION_REWARD_PLACE",
            {{"&place",
              placeRange(static_cast<int>(range.getElem("place_since").getInt(0)),
                         static_cast<int>(range.getElem("place_to").getInt(0))),
              {},
              false}},
            {200.0f, -1.0f}, style(Font::Size::S17, 0xFF564E43u, Font::Name::TahomaBold), {-162.0f, 0.0f}, true);
        place->setAnchor(Align::CenterRight);
        addStars(place);
        row->addChild(place);
        scroller->addElement(row);
    }
    scroller->updateContent();
    if (running)
        goToArenaButton(paper, {-296.0f, 189.0f});
    _timeText(paper, running ? "IDS_TOURNAMENTS_MAIN_REMAIN_TIME" : "IDS_TOURNAMENTS_MAIN_COLLECT_REMAIN_TIME",
              {0.0f, 191.0f}, Align::Center,
              running ? logic().getEndTimestamp() : logic().getCollectRewardBeforeTimestamp(), true);
}

void ChampionsTournamentPopup::_onHelp() {
    HelpPopup::PopupParam param;
    param.title = "IDS_WINNERS_TOURNAMENT_NAME";
    param.text = "IDS_WINNERS_TOURNAMENT_HELP_TEXT";
    param.parameters = {{"&points", std::to_string(ChampionsTournamentsLogic::cfg_arenaPoint()), {}, false}};
    PopupPage::show(HelpPopup::getPageName(), Params(UniParam<1024u>(param)), nullptr);
}

uint32_t ChampionsTournamentPopup::_playersCount() const {
    return static_cast<uint32_t>(logic().getPlayers().size());
}

TournamentRatingPopup::Record ChampionsTournamentPopup::_record(unsigned index, bool own) const {
    const ChampionsTournamentsLogic::Player& player =
        own ? logic().getPlayer() : logic().getPlayer(static_cast<int>(index));
    return {&player, player.points, player.place, std::nullopt, player.isMe};
}

TournamentRatingPopup::Bonus ChampionsTournamentPopup::_bonus() const {
    Bonus bonus;
    bonus.count = ChampionsTournamentsLogic::cfg_bonusPrizesCount();
    bonus.next = logic().getCurrentBonusPrizeNum();
    bonus.points = logic().getCurrentBonusPoints();
    if (bonus.count > 0) {
        const int shown = static_cast<int>(std::min(bonus.next, bonus.count - 1));
        bonus.pointsForShown = ChampionsTournamentsLogic::cfg_bonusPointsForPrize(shown);
        bonus.shownPrize = ChampionsTournamentsLogic::cfg_bonusPrize(shown);
    }
    bonus.canCollect = logic().canCollectBonusPrize();
    return bonus;
}

gameAPI::Reward ChampionsTournamentPopup::_nextBonusPrize() const {
    return ChampionsTournamentsLogic::cfg_bonusPrize(static_cast<int>(logic().getCurrentBonusPrizeNum()));
}

void ChampionsTournamentPopup::_collectBonus() {
    if (ChampionsTournamentsLogic* current = ChampionsTournamentsLogic::get()) {
        current->collectBonusPrize();
        // This logic sends no event of its own, so the bar is rebuilt here.
        _content();
    }
}

bool ChampionsTournamentPopup::_isCommonDone() const {
    return logic().isRewardDone(false);
}

bool ChampionsTournamentPopup::_isPremiumDone() const {
    return logic().isRewardDone(true);
}

void ChampionsTournamentPopup::_collectPremium() {
    if (ChampionsTournamentsLogic* current = ChampionsTournamentsLogic::get())
        current->collectPremiumReward(true);
}

} // namespace tournaments_logic::ui
