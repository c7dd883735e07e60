#include "sources/Features/TournamentsLogic/UI/TournamentRatingPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

namespace tournaments_logic::ui {
namespace {

using Align = UIElement::Align;
namespace button = ui_lib::button;

constexpr uint32_t kHeaderColor = 0xFF7E786Du;
constexpr uint32_t kPlaceColor = 0xFF564E43u;
constexpr uint32_t kSeparatorColor = 0xFFE6D0ACu;
constexpr glm::vec2 kActionPos{264.0f, 189.0f};

UIElement* anchored(UIElement* elem, unsigned anchor) {
    elem->setAnchor(anchor);
    return elem;
}

} // namespace

void addStars(UIElement* text) {
    for (unsigned align : {Align::CenterLeft, Align::CenterRight}) {
        UIElement* star = ui_lib::image::create("icon_text_star", {-10.0f, 0.0f}, 0.4f);
        star->getProp<UIPImage>()->setColor(0xFF000000u);
        star->setAlpha(0.2f, false);
        star->setAlignAndAnchor(align, align == Align::CenterLeft ? Align::CenterRight : Align::CenterLeft);
        text->addChild(star);
    }
}

namespace {

gameAPI::Reward collectedCopy(gameAPI::Reward reward, bool collected) {
    if (collected && !reward.isEmpty() && !reward.isCollected())
        reward._markAsCollected();
    return reward;
}

float randomAngle() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 360.0f)(engine);
}

} // namespace

int firstShownRow(uint32_t place, uint32_t count) {
    if (count < 5)
        return 0;
    if (place + 4 <= count)
        return std::max(0, static_cast<int>(place) - 1);
    return static_cast<int>(count) - 5;
}

void TournamentRatingPopup::_buildFrame(const std::string& titleKey, const std::string& descKey,
                                        const std::string& points) {
    UIElement* root = getRoot();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->setZOrder(10);
    root->addChild(screen);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* close = button::createIcon(
        "CloseBtn", button::Color::Color7, "button_icon_close_2", [this] { _close(); }, {34.0f, 32.0f}, false);
    close->setAlign(Align::TopRight);
    screen->addChild(close);
    UIElement* help = button::createIcon(
        "HelpBtn", button::Color::Color5, "button_icon_help", [this] { _onHelp(); }, {93.0f, 32.0f}, false);
    help->setAlign(Align::TopRight);
    screen->addChild(help);
    UIElement* line = ui_lib::line::create("Line", {10.0f, 40.0f}, {10.0f, 12.0f}, 0xFF000000u, 0.5f);
    line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    screen->addChild(line);
    line->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* elem) { elem->setSize({root->getSize().x - 139.0f, 40.0f}); }, true);
    UIElement* title = ui_lib::text::createLocalized(
        "Title", titleKey.c_str(), {800.0f, -1.0f},
        ui_lib::text::style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 36.0f}, true);
    title->setAlign(Align::TopCenter);
    title->setZOrder(4);
    screen->addChild(title);
    UIElement* text = ui_lib::text::createLocalized(
        "Text", descKey.c_str(), {{"&points", points, {}, false}}, {800.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {0.0f, -240.0f}, true);
    screen->addChild(text);
    UIElement* area = ui_lib::text_area::createTinted("TextArea", {text->getSize().x + 20.0f, 36.0f},
                                                      {0.0f, -1.0f}, 0xFF000000u, 0.5f);
    area->setZOrder(-1);
    text->addChild(area);
    UIElement* skin = ui_lib::skin::create({896.0f, 493.0f}, {0.0f, 71.0f}, 2);
    screen->addChild(skin);
    skin->addChild(ui_lib::paper::createInPopup(skin));
}

UIElement* TournamentRatingPopup::_paper() const {
    return getRoot()->getChildByPath("Screen.Skin.Paper");
}

void TournamentRatingPopup::_content() {
    mRefreshTimer.reset();
    UIElement* paper = _paper();
    if (!paper)
        return;
    paper->removeAllChildren(true);
    _fillContent(paper);
}

void TournamentRatingPopup::_columnHeaders(UIElement* paper, bool withDays) const {
    const ui_lib::text::Info info =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S15, kHeaderColor);
    if (withDays)
        paper->addChild(ui_lib::text::createLocalized("IDS_BEGINNERS_TOURNAMENT_MAIN_COL_DAYS", {100.0f, -1.0f},
                                                      info, {-75.0f, -206.0f}, true));
    paper->addChild(ui_lib::text::createLocalized("IDS_BEGINNERS_TOURNAMENT_MAIN_COL_PRIZES", {200.0f, -1.0f},
                                                  info, {162.0f, -206.0f}, true));
    paper->addChild(anchored(ui_lib::text::createLocalized("IDS_BEGINNERS_TOURNAMENT_MAIN_COL_POINTS",
                                                           {80.0f, -1.0f}, info, {8.0f, -206.0f}, true),
                             Align::CenterLeft));
    paper->addChild(anchored(ui_lib::text::createLocalized("IDS_BEGINNERS_TOURNAMENT_MAIN_COL_PLAYER",
                                                           {200.0f, -1.0f}, info, {-293.0f, -206.0f}, true),
                             Align::CenterLeft));
    UIElement* bonus = ui_lib::text::createLocalized("IDS_BEGINNERS_TOURNAMENT_MAIN_COL_BONUS_PRIZES",
                                                     {180.0f, -1.0f}, info, {319.0f, -206.0f}, true);
    for (unsigned align : {Align::CenterLeft, Align::CenterRight}) {
        UIElement* wing = ui_lib::image::create("wing", {-10.0f, 0.0f});
        wing->getProp<UIPImage>()->setColor(0xFF7A5F36u);
        wing->getProp<UIPImage>()->setFlipX(align == Align::CenterRight);
        wing->setAlignAndAnchor(align, align == Align::CenterLeft ? Align::CenterRight : Align::CenterLeft);
        bonus->addChild(wing);
    }
    paper->addChild(bonus);
    for (float x : {112.0f, 219.0f})
        paper->addChild(ui_lib::line::create({2.0f, 384.0f}, {x, -17.0f}, kSeparatorColor, 1.0f));
}

void TournamentRatingPopup::_ratingLayout(UIElement* paper) {
    const uint32_t place = _record(0, true).place;
    const uint32_t count = _playersCount();
    const bool ownBelow = place > kListedPlaces;
    UIElement* list = ui_lib::empty::create("Empty", {860.0f, ownBelow ? 273.0f : 358.0f}, {0.0f, -194.0f});
    list->setZOrder(50);
    list->setAnchor(Align::TopCenter);
    paper->addChild(list);
    UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
    scroller->setScrollType(UIPDynamicScroller::Vertical, 20);
    scroller->setup([this](unsigned index) { return createRow(index, _record(index, false).isMe, true); },
                    [this](unsigned index) { return index < _playersCount(); }, firstShownRow(place, count),
                    false);
    if (ownBelow) {
        UIElement* own = createRow(0, true, false);
        own->setAlignAndAnchor(Align::Center, Align::Center);
        own->setPos({0.0f, 123.0f}, true);
        paper->addChild(own);
    }
}

void TournamentRatingPopup::_timeText(UIElement* paper, const char* key, const glm::vec2& pos, unsigned anchor,
                                      int64_t deadline, bool longForm) {
    UIElement* text = ui_lib::text::createLocalized(
        "Time", key, {400.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF000000u), pos, true);
    text->setAnchor(anchor);
    paper->addChild(text);
    UIPLocalizable* localized = text->getProp<UIPLocalizable>();
    const std::string keyText = key;
    auto refresh = [this, localized, keyText, deadline, longForm] {
        const int64_t left = std::max<int64_t>(0, deadline - api_tools::getServerTime());
        const String time = longForm ? ui_tools::timeToLongString(left) : ui_tools::timeToShortString(left, false);
        localized->setKeyAndParams(keyText.c_str(), {{"&time", time.data() ? time.data() : "", {}, false}});
        if (left == 0)
            _closeLater();
    };
    refresh();
    mRefreshTimer = VantorTimer::create(refresh, true, "TournamentPopupTime", 1.0f);
}

void TournamentRatingPopup::_collectButton(UIElement* paper) {
    const bool empty = lib::prizeOf(mType, _record(0, true).place, 0).isEmpty();
    const bool toResult = empty || lib::isPassPurchased(mType);
    paper->addChild(button::createSmall(
        empty ? "IDS_COMMON_BUTTON_FINISH_NOW" : "IDS_COMMON_BUTTON_COLLECT",
        [this, toResult] {
            PopupPage::show(toResult ? "TournamentsResultPopup" : "TournamentsConfirmPopup",
                            Params(UniParam<1024u>(mType)), this);
        },
        kActionPos));
}

void TournamentRatingPopup::_buyPassButton(UIElement* paper) {
    paper->addChild(button::createSmallColor2(
        "IDS_TOURNAMENTS_MAIN_BUY_BONUS",
        [this] { _showPassPopup(); }, {318.0f, 189.0f}));
}

void TournamentRatingPopup::_showPassPopup() {
    PopupPage::show("TournamentsPassPopup", Params(UniParam<1024u>(mType)), this);
}

void TournamentRatingPopup::_stateLabel(UIElement* paper, const char* key, bool claimed) {
    // The claimed green needs a white ground: on the paper it is too faint.
    // The small note is set in the places' darker grey, which reads at its
    // size where the headers' grey would not even on white.
    if (claimed)
        paper->addChild(ui_lib::text_area::create("ClaimedPlate", ui_lib::text_area::Type::Tinted,
                                                  {210.0f, 32.0f}, kActionPos));
    paper->addChild(ui_lib::text::createLocalized(
        key, {260.0f, claimed ? -1.0f : -2.0f},
        ui_lib::text::style(Font::Name::TahomaBold, claimed ? Font::Size::S17 : Font::Size::S12,
                            claimed ? 0xFF00AA2Cu : kPlaceColor),
        kActionPos, true));
}

UIElement* TournamentRatingPopup::_bonusPointsBar(const glm::vec2& pos) {
    UIElement* bar = ui_lib::progress_bar::createColor3("PointsBar", {480.0f, 23.0f}, pos, true, false);
    UIElement* label = ui_lib::text::createLocalized(
        "IDS_TOURNAMENTS_BONUS_PRIZE", {200.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu), {-10.0f, 0.0f}, false);
    label->setAlignAndAnchor(Align::CenterLeft, Align::CenterRight);
    bar->addChild(label);

    const Bonus bonus = _bonus();
    const uint32_t prizesCount = bonus.count;
    if (TOLMAR_SOFT_ASSERT(prizesCount > 0u)) {
        ui_lib::progress_bar::initValue(bonus.points, bonus.pointsForShown, bar);
        if (UIElement* value = bar->getChildByPath("_content.Text")) {
            UIElement* icon = ui_lib::image::create("tournament_beginner_points", {-6.0f, 1.0f}, 0.25f);
            icon->setAlignAndAnchor(Align::CenterLeft, Align::CenterRight);
            value->addChild(icon);
        }
        if (!bonus.shownPrize.isEmpty()) {
            // All cards in one row: a column would climb out of the bar into the description.
            UIElement* prize = ui_lib::reward::availableAt(bonus.shownPrize, glm::vec2(0.0f), 0,
                                                           ui_lib::reward::LockedType::None, true, false, 0.15f);
            prize->setZOrder(5);
            prize->setAlignAndAnchor(Align::CenterRight, Align::Center);
            if (bonus.next >= bonus.count) {
                prize->setDisabled(true, true);
            } else if (bonus.canCollect) {
                for (int i = 0; i < 2; ++i) {
                    UIElement* rays =
                        ui_lib::glow::createRays("Rays", {121.0f, 113.0f}, glm::vec2(0.0f), 0xFF8B1Au, 1.0f);
                    rays->getProp<UIPImage>()->setRotation(randomAngle());
                    rays->setZOrder(-1);
                    prize->addChild(rays);
                }
                UIElement* attention =
                    ui_lib::markOverlay(ui_lib::image::create("attention", {19.0f, -18.0f}, 0.6f));
                attention->setZOrder(20);
                prize->addChild(attention);
            }
            bar->addChild(prize);
        }
    }
    UIElement* tapArea = ui_lib::empty::create("Tap", bar->getSize() + glm::vec2(60.0f), {-20.0f, 0.0f});
    tapArea->getProp<UIPButton>()->setClickCallback([this] { _onBonusTap(); });
    bar->addChild(tapArea);
    if (bonus.count > 0u && bonus.canCollect) {
        UIElement* prizeTap = ui_lib::empty::create("PrizeTap", {80.0f, 80.0f}, glm::vec2(0.0f));
        prizeTap->setAlignAndAnchor(Align::CenterRight, Align::Center);
        prizeTap->setZOrder(50);
        prizeTap->getProp<UIPButton>()->setClickCallback([this] { _onBonusTap(); });
        bar->addChild(prizeTap);
    }
    return bar;
}

void TournamentRatingPopup::_onBonusTap() {
    if (!_bonus().canCollect || mBonusTimer.isActive())
        return;
    // Collecting rebuilds the content, the tapped element with it, so it
    // runs once the tap's handler has returned.
    mBonusTimer = VantorTimer::create(
        [this] {
            if (!_bonus().canCollect)
                return;
            const gameAPI::Reward prize = _nextBonusPrize();
            _collectBonus();
            if (!prize.isEmpty())
                PopupPage::show("RewardPopup", Params(UniParam<1024u>(prize)), this);
        },
        false, "TournamentPopupBonus", 0.0f);
}

UIElement* TournamentRatingPopup::createRow(unsigned index, bool own, bool withRewards) {
    const Record record = _record(index, own);
    UIElement* row = ui_lib::empty::create("Empty", {0.0f, 80.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);

    UIElement* place = ui_lib::text::create(
        "Place", std::to_string(record.place).c_str(), {50.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, kPlaceColor), {-401.0f, 0.0f}, true);
    if (record.place != 0)
        addStars(place);
    row->addChild(place);

    const ui_lib::text::Info rowText =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u);
    UIElement* area = ui_lib::text_area::create2({453.0f, 62.0f}, {-134.0f, 0.0f});
    row->addChild(area);
    static const gameAPI::AlienProfile kNobody;
    const gameAPI::AlienProfile& profile = record.profile ? *record.profile : kNobody;
    UIElement* avatar = player_info::ui::lib::avatar(profile, {26.0f, -1.0f}, 0.8f);
    avatar->setAlign(Align::CenterLeft);
    // The own row shows the own profile, as the player's avatar does.
    player_info::ui::lib::ProfileInfo info = own || record.isMe ? player_info::ui::lib::makeOwnProfileInfo()
                                                                : player_info::ui::lib::makeProfileInfo(profile);
    avatar->getProp<UIPButton>()->setClickCallback([info = std::move(info)] {
        PopupPage::show("AnotherPlayerInfoPopup", Page::Params(UniParam<1024u>(info)), nullptr);
    });
    area->addChild(avatar);
    UIElement* name = ui_lib::text::create("Name", "", {200.0f, -1.0f}, rowText, {-159.0f, 0.0f}, false);
    // Other players' names are shown as written.
    name->getProp<UIPText>()->setPlainText(profile.getName().data() ? profile.getName().data() : "");
    name->setZOrder(1);
    name->setAnchor(Align::CenterLeft);
    area->addChild(name);
    if (record.daysInGame) {
        UIElement* days = ui_lib::text::create("Days", std::to_string(*record.daysInGame).c_str(),
                                               {100.0f, -1.0f}, rowText, {60.0f, 0.0f}, true);
        days->setZOrder(1);
        area->addChild(days);
    }
    UIElement* pointsIcon = ui_lib::image::create("Points", "tournament_beginner_points", {122.0f, 0.0f}, 0.35f);
    pointsIcon->setZOrder(1);
    pointsIcon->addChild(anchored(ui_lib::text::create("Value", std::to_string(record.points).c_str(),
                                                       {80.0f, -1.0f}, rowText, {20.0f, 0.0f}, true),
                                  Align::CenterLeft));
    area->addChild(pointsIcon);
    if (own) {
        area->getProp<UIPScaledBg>()->setColor(0xFFE4FFEEu);
        area->addChild(ui_lib::image::create("player_badge", {215.0f, -16.0f}));
    }

    const auto prize = [&](int kind) {
        return withRewards ? lib::prizeOf(mType, record.place, kind) : gameAPI::Reward();
    };
    const bool pass = lib::isPassPurchased(mType);
    const bool commonDone = own && _isCommonDone();
    const bool premiumDone = own && _isPremiumDone();
    row->addChild(lib::createRewardIcon(collectedCopy(prize(0), commonDone), false, false, {162.0f, 0.0f}, 0.25f));
    row->addChild(
        lib::createRewardIcon(collectedCopy(prize(1), premiumDone), true, !pass, {273.0f, 0.0f}, 0.25f));
    row->addChild(
        lib::createRewardIcon(collectedCopy(prize(2), premiumDone), true, !pass, {364.0f, 0.0f}, 0.25f));
    if (own && commonDone && !premiumDone) {
        UIElement* get = button::createSmall("IDS_COMMON_BUTTON_GET", [this] { _onGetPremium(); }, {318.5f, 0.0f});
        get->setZOrder(11);
        row->addChild(get);
    }
    return row;
}

void TournamentRatingPopup::_onGetPremium() {
    if (!lib::isPassPurchased(mType)) {
        _showPassPopup();
        return;
    }
    const uint32_t place = _record(0, true).place;
    gameAPI::Reward premium = lib::prizeOf(mType, place, 1);
    premium.addReward(lib::prizeOf(mType, place, 2), false);
    _collectPremium();
    PopupPage::show("RewardPopup", Params(UniParam<1024u>(premium)), this);
}

void TournamentRatingPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "TournamentsResultPopup" && lib::prizeOf(mType, _record(0, true).place, 0).isEmpty()) {
        _closeLater();
        return;
    }
    if (name == "TournamentsPassPopup" || name == "RewardPopup" || name == "TournamentsConfirmPopup" ||
        name == "TournamentsResultPopup")
        _content();
}

void TournamentRatingPopup::_closeLater() {
    if (mCloseTimer.isActive())
        return;
    mCloseTimer = VantorTimer::create([this] { _close(); }, false, "TournamentPopupClose", 0.0f);
}

void TournamentRatingPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(player_info::ui::lib::kAtlases);
    _addAtlases({"tournaments"});
}

void TournamentRatingPopup::_onClose() {
    mRefreshTimer.reset();
    mCloseTimer.reset();
    mBonusTimer.reset();
}

void TournamentRatingPopup::_onStartClose() {
    mRefreshTimer.reset();
    if (mFirstView)
        lib::showTournamentsChanges();
}

void TournamentRatingPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Line", {0.0f, 50.0f}, false},
                     {"Screen.Title", {0.0f, 50.0f}, false},
                     {"Screen.HelpBtn", {0.0f, 50.0f}, false},
                     {"Screen.CloseBtn", {0.0f, 50.0f}, false},
                     {"Screen.Text", {0.0f, 50.0f}, true},
                     {"Screen.Skin", {-100.0f, 0.0f}, true}},
                    [] {}, 0.0f, 0.3f);
}

void TournamentRatingPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}, false},
                                  {"Screen.Title", {0.0f, -50.0f}, false},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}, false},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}, false},
                                  {"Screen.Text", {0.0f, -50.0f}, false},
                                  {"Screen.Skin", {100.0f, 0.0f}, false}});
}

} // namespace tournaments_logic::ui
