#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <string>

namespace single_arena::ui {
namespace {

using api::SingleArenaPlayer;
using api::SingleArenaTournament;
using ArenaState = SingleArenaTournament::SingleArenaState;
using Align = UIElement::Align;

constexpr uint32_t kHighlight = 0xFFFFE950u;
constexpr uint32_t kRed = 0xFFFF0000u;
// An out participant's texts: a lighter red, which reads on its item's dark red.
constexpr uint32_t kOutText = 0xFFFF6B6Bu;
constexpr uint32_t kItemsShown = 10;
constexpr float kBannerTime = 3.0f;
// Over a participant's avatar, clear of its level below.
constexpr glm::vec2 kAvatarFace{-81.0f, -35.0f};
constexpr const char* kValuePath = "ScaledPanel.Row.Value";
constexpr glm::vec2 kItemPositions[kItemsShown] = {{0.0f, -190.0f},  {-117.0f, -55.0f}, {117.0f, -55.0f},
                                                   {-234.0f, 80.0f}, {0.0f, 80.0f},     {234.0f, 80.0f},
                                                   {-351.0f, 215.0f}, {-117.0f, 215.0f}, {117.0f, 215.0f},
                                                   {351.0f, 215.0f}};

bool& tutorialMark() {
    static bool mark = false;
    return mark;
}

SingleArenaTournament* tournament() {
    return SingleArenaTournament::get();
}

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color) {
    return lib::textStyle(font, size, color);
}

UIElement* text(const char* name, const std::string& value, float width, const ui_lib::text::Info& info,
                const glm::vec2& pos) {
    return ui_lib::text::create(name, value.c_str(), {width, 0.0f}, info, pos, true);
}

UIElement* localized(const char* key, float width, const ui_lib::text::Info& info, const glm::vec2& pos,
                     const char* name = nullptr, bool centred = true) {
    return ui_lib::text::createLocalized(name ? name : key, key, {width, -1.0f}, info, pos, centred);
}

UIElement* image(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos, float scale,
                 uint32_t argb = 0xFFFFFFFFu) {
    UIElement* elem = ui_lib::image::create(name, sprite, pos, scale);
    elem->getProp<UIPImage>()->setColor(argb);
    parent->addChild(elem);
    return elem;
}

void setColor(UIElement* elem, uint32_t argb) {
    if (!elem)
        return;
    if (UIPImage* picture = elem->findProp<UIPImage>())
        picture->setColor(argb);
    if (UIPText* words = elem->findProp<UIPText>()) {
        // A text takes its colour as it is drawn: it is drawn again in the new one.
        words->setColor(argb);
        const std::string shown = words->getText();
        words->setText(shown.c_str());
    }
}

// `name` at `pos` from the top right: a strip holding `content` at its right end.
UIElement* stateStrip(UIElement* header, const char* name, UIElement* content, float width, const glm::vec2& pos,
                      uint32_t color, float alpha) {
    UIElement* holder = ui_lib::empty::create(name, {10.0f, 10.0f}, pos);
    holder->setAlignAndAnchor(Align::TopRight, Align::CenterRight);
    UIElement* strip = lib::createScaledPanel(width, glm::vec2(0.0f), color, alpha);
    strip->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    content->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    content->setPos({13.0f, 0.0f});
    strip->addChild(content);
    holder->addChild(strip);
    header->addChild(holder);
    return holder;
}

// "IDS_..." then the icon then the value, right to left from the strip's end
// (offsets from a right edge count leftwards). The value's slot holds "59m";
// a wide icon pushes the caption further left rather than over the value.
UIElement* timedStrip(UIElement* header, const char* name, const char* key, const char* icon, float iconScale,
                      const char* value, const glm::vec2& pos) {
    constexpr float kValueSlot = 46.0f;
    constexpr float kGap = 4.0f;
    UIElement* row = ui_lib::empty::create("Row", {10.0f, 10.0f}, glm::vec2(0.0f));
    UIElement* iconElem = image(row, "Icon", icon, {kValueSlot + kGap, 0.0f}, iconScale);
    iconElem->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    UIElement* valueText = text("Value", value, 0.0f, style(Font::Name::TahomaBold, Font::Size::S20, kHighlight),
                                glm::vec2(0.0f));
    valueText->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    row->addChild(valueText);
    const float captionAt = std::max(98.0f, kValueSlot + 2.0f * kGap + iconElem->getSize().x);
    UIElement* caption = localized(key, 300.0f, style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu),
                                   {captionAt, 0.0f}, nullptr, false);
    caption->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    row->addChild(caption);
    return stateStrip(header, name, row, caption->getSize().x + captionAt + 13.0f, pos, 0xFF000000u, 0.5f);
}

void setValue(UIElement* strip, const char* path, const std::string& value) {
    if (UIElement* elem = strip ? strip->getChildByPath(path) : nullptr)
        elem->getProp<UIPText>()->setText(value.c_str());
}

UIAffectorsWrapper::UIAffector* fade(float from, float to, float start, float end, bool recursive) {
    return new AlphaUIAffector(recursive, false, 0, start, end, from, to);
}

} // namespace

void SingleArenaMainPopup::setTutorialMark(bool mark) {
    tutorialMark() = mark;
}

bool SingleArenaMainPopup::getTutorialMark() {
    return tutorialMark();
}

glm::vec2 SingleArenaMainPopup::itemPosition(uint32_t index) {
    return index < kItemsShown ? kItemPositions[index] : glm::vec2(0.0f);
}

SingleArenaMainPopup::~SingleArenaMainPopup() {
    _clearWaitPanels();
    if (SingleArenaTournament* live = tournament())
        live->removeListener(this);
}

void SingleArenaMainPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* fx = lib::addScreen(root, "FX");
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    fx->setZOrder(2);
    {
        ui_tools::AlignScope scope(1, 1);
        UIElement* glow = image(fx, "Glow", "glow", {0.0f, -279.0f}, 1.0f);
        glow->setSize({2005.5f, 2094.5f});
        glow->setAlpha(0.5f, false);
        UIElement* glow2 = image(fx, "Glow2", "glow", {0.0f, -618.0f}, 1.0f);
        glow2->getProp<UIPImage>()->setAdditive(true);
        glow2->setSize({1024.0f, 1418.5f});
        fx->addChild(ui_lib::empty::create("Rays", {10.0f, 10.0f}, {0.0f, -211.0f}));
    }

    UIElement* screen = lib::addScreen(root, "Screen");
    const auto alive = getLivenessToken();
    lib::addCloseButton(screen, [alive, this] {
        if (!alive.expired())
            _close();
    });
    UIElement* help = ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                                                 [] {
                                                     HelpPopup::PopupParam param;
                                                     param.title = "IDS_ARENA_SINGLE_LEAGUE_HELP_TITLE";
                                                     param.text = "IDS_ARENA_SINGLE_LEAGUE_HELP_TEXT";
                                                     PopupPage::show(HelpPopup::getPageName(),
                                                                     Page::Params(UniParam<1024u>(param)),
                                                                     nullptr);
                                                 },
                                                 {93.0f, 32.0f}, false);
    ui_tools::setAlign(help, 2);
    screen->addChild(help);
    UIElement* line = ui_lib::line::create("TopLine", {root->getSize().x - 139.0f, 40.0f}, glm::vec2(0.0f),
                                           0xFF000000u, 0.5f);
    line->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    line->getProp<UIPScreenResizable>()->setCallback(
        [root](UIElement* elem) { elem->setSize({root->getSize().x - 139.0f, 40.0f}); }, true);
    screen->addChild(line);
    UIElement* title = localized("IDS_ARENA_SINGLE_MAIN_TITLE", 800.0f,
                                 style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), {0.0f, 35.0f}, "Title");
    title->setZOrder(4);
    ui_tools::setAlign(title, 1);
    screen->addChild(title);

    SingleArenaTournament* live = tournament();
    if (!live) {
        _failCreation();
        return;
    }
    mIsGold = live->getArenaType() == api::ArenaType::Gold;
    _createContent();
    if (mIsGold)
        _applyGoldEffects();
    if (live->getRound() == 1 && live->getState() == ArenaState::SelectEnemy &&
        live->getSelectEnemyTimeLeft() - api::SingleArenaSettings::getTimeForSelectEnemy(0) > 2)
        _startAnim(AnimPopupType::Start, 0.1f, 0);
    live->addListener(this);
    live->checkBattleTimer();
    if (live->isLockedByArenaOfflineSimulator()) {
        requests_ui_indicator::start(root, 0.0f, false, true);
        mUpdateTimer = VantorTimer::create(
            [alive, this] {
                SingleArenaTournament* current = tournament();
                if (alive.expired() || !current || current->isLockedByArenaOfflineSimulator())
                    return;
                requests_ui_indicator::stop();
                _createContent();
                mUpdateTimer.reset();
            },
            true, "SingleArenaMainUpdate", 0.5f);
    }
}

void SingleArenaMainPopup::_createContent() {
    _clearWaitPanels();
    UIElement* root = getRoot();
    if (UIElement* old = root->getChild("Content"))
        old->destroy();
    mItems.clear();
    mRoundTimer.reset();
    mBonusTimer.reset();
    SingleArenaTournament* live = tournament();
    if (!live)
        return;

    UIElement* content = lib::addScreen(root, "Content");
    UIElement* header = lib::addScreen(content, "Header");
    UIElement* badge = lib::createArenaTypeMarker(mIsGold, {20.0f, 78.0f});
    header->addChild(badge);

    UIElement* roundPanel =
        ui_lib::empty::create("RoundPanel", {10.0f, 10.0f}, {badge->getSize().x + 30.0f, 78.0f});
    roundPanel->setAlignAndAnchor(Align::TopLeft, Align::CenterLeft);
    UIElement* roundText = localized("IDS_ARENA_SINGLE_MAIN_ROUND_NUM", 300.0f,
                                     style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), glm::vec2(0.0f),
                                     nullptr, false);
    roundText->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    const std::string roundValue =
        std::to_string(std::min(live->getRound(), SingleArenaTournament::kRoundsCount)) + "/" +
        std::to_string(SingleArenaTournament::kRoundsCount);
    UIElement* align = ui_lib::empty::create("Align", {10.0f, 10.0f}, {17.0f, 0.0f});
    align->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    align->addChild(roundText);
    UIElement* value = text("Value", roundValue, 0.0f, style(Font::Name::TahomaBold, Font::Size::S15, kHighlight),
                            {roundText->getSize().x + 5.0f, 0.0f});
    value->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    align->addChild(value);
    align->setSize({roundText->getSize().x + 5.0f + value->getSize().x, 10.0f});
    roundPanel->setSize({align->getSize().x + 34.0f, 10.0f});
    UIElement* strip = lib::createScaledPanel(roundPanel->getSize().x, glm::vec2(0.0f), 0xFF000000u, 0.5f);
    strip->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    roundPanel->addChild(strip);
    roundPanel->addChild(align);
    header->addChild(roundPanel);

    _createStatePanels(header, *live);
    _createOwnPlace(header, *live);

    UIElement* items = ui_lib::empty::create("Items", {10.0f, 10.0f}, glm::vec2(0.0f));
    content->addChild(items);
    for (uint32_t i = 0; i < std::min(live->getPlayersCount(), kItemsShown); ++i) {
        UIElement* item = _getItem(i, false);
        item->setPos(kItemPositions[i]);
        items->addChild(item);
    }
    for (const float side : {-1.0f, 1.0f}) {
        UIElement* wing = image(items, "icon_wing", "icon_wing", {184.0f * side, -212.0f}, 0.5f, 0xFFFFECB4u);
        UIElement* shadow = image(items, "icon_wing", "icon_wing", {184.0f * side, -209.0f}, 0.5f, 0xFF000000u);
        shadow->setZOrder(1);
        shadow->setAlpha(0.5f, false);
        for (UIElement* elem : {wing, shadow})
            elem->getProp<UIPImage>()->setFlipX(side > 0.0f);
    }
}

void SingleArenaMainPopup::_createStatePanels(UIElement* header, SingleArenaTournament& live) {
    const auto alive = getLivenessToken();
    switch (live.getState()) {
    case ArenaState::Finished:
    case ArenaState::WaitEnemies: {
        const bool finished = live.getState() == ArenaState::Finished;
        UIElement* caption = localized(
            finished ? "IDS_ARENA_SINGLE_MAIN_BANNER_FINISH" : "IDS_ARENA_SINGLE_MAIN_FINISHING_ROUND", 800.0f,
            style(Font::Name::TahomaBold, Font::Size::S17, finished ? kHighlight : 0xFFFFFFFFu), glm::vec2(0.0f),
            nullptr, false);
        stateStrip(header, "StatePanel", caption, caption->getSize().x + 26.0f, {10.0f, 83.0f},
                   finished ? 0xFFFFCC43u : 0xFF000000u, finished ? 0.2f : 0.5f);
        if (!finished)
            _createBonusPanel(header, " -- ");
        break;
    }
    case ArenaState::SelectEnemy: {
        UIElement* timer = timedStrip(header, "StatePanel", "IDS_ARENA_CHOOSE_OPPONENT_TIME", "icon_time", 0.8f,
                                      "30s", {10.0f, 83.0f});
        auto tickRound = [alive, timer] {
            const SingleArenaTournament* current = tournament();
            if (!alive.expired() && current)
                setValue(timer, kValuePath, ui_tools::timeToShortString(lib::selectCountdown(*current), false).data());
        };
        tickRound();
        mRoundTimer = VantorTimer::create(tickRound, true, "SingleArenaMainRound", 1.0f);
        UIElement* bonus = _createBonusPanel(header, "");
        auto tickBonus = [alive, bonus] {
            const SingleArenaTournament* current = tournament();
            if (!alive.expired() && current)
                setValue(bonus, kValuePath,
                         std::to_string(current->getSelectBonusPoints(current->getSelectEnemyTimeLeft())));
        };
        tickBonus();
        mBonusTimer = VantorTimer::create(tickBonus, true, "SingleArenaMainBonus", 1.0f);
        break;
    }
    default:
        break;
    }
}

UIElement* SingleArenaMainPopup::_createBonusPanel(UIElement* header, const char* value) {
    return timedStrip(header, "BonusPanel", "IDS_ARENA_SINGLE_MAIN_BONUS_POINTS", "icon_single_arena_point", 0.35f,
                      value, {10.0f, 125.0f});
}

void SingleArenaMainPopup::_createOwnPlace(UIElement* header, SingleArenaTournament& live) {
    UIElement* place = image(header, "arena_ribbon_red", "arena_ribbon_red", {95.0f, 155.0f}, 1.0f);
    place->setAlignAndAnchor(Align::TopLeft, Align::Center);
    UIElement* title = localized("IDS_ARENA_SINGLE_MAIN_YOUR_PLACE", 800.0f,
                                 style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), glm::vec2(0.0f), "Title");
    UIElement* value = text("Value", std::to_string(live.getOwnPlayerIndex() + 1), 0.0f,
                            style(Font::Name::TahomaBold, Font::Size::S20, kHighlight), {0.0f, -2.0f});
    // The caption and the place side by side, centred on the ribbon together.
    constexpr float kGap = 6.0f;
    title->setPos({-(value->getSize().x + kGap) * 0.5f, 0.0f});
    value->setPos({(title->getSize().x + kGap) * 0.5f, -2.0f});
    place->addChild(title);
    place->addChild(value);
    if (live.getState() != ArenaState::Finished)
        return;
    const auto alive = getLivenessToken();
    UIElement* collect = ui_lib::button::create("CollectBtn", ui_lib::button::Type::Small,
                                                ui_lib::button::Color::Color2, "IDS_COMMON_BUTTON_COLLECT",
                                                [alive, this] {
                                                    if (!alive.expired())
                                                        _showResultPopup();
                                                },
                                                {95.0f, 200.0f});
    collect->setAlignAndAnchor(Align::TopLeft, Align::Center);
    UIElement* glow = image(collect, "glow", "glow", glm::vec2(0.0f), 1.0f, 0xFFFFC000u);
    glow->setSize({304.0f, 100.0f});
    glow->setAlpha(0.5f, false);
    glow->setZOrder(-1);
    UIElement* icon = image(collect, "arena_button_reward_icon", "arena_button_reward_icon", {92.0f, 4.0f}, 1.0f);
    UIElement* iconGlow = image(icon, "glow", "glow", glm::vec2(0.0f), 1.0f, 0xFFFFC000u);
    iconGlow->setSize({100.0f, 96.0f});
    iconGlow->setAlpha(0.5f, false);
    iconGlow->setZOrder(-1);
    header->addChild(collect);
}

UIElement* SingleArenaMainPopup::_getItem(uint32_t index, bool force) {
    if (!force) {
        const auto found = mItems.find(index);
        if (found != mItems.end())
            return found->second;
    }
    const SingleArenaTournament* live = tournament();
    UIElement* item = _createItem(index, live->getPlayer(static_cast<int>(index)));
    mItems[index] = item;
    return item;
}

UIElement* SingleArenaMainPopup::_createItem(uint32_t index, const SingleArenaPlayer& player) {
    SingleArenaTournament& live = *tournament();
    const lib::RankLook& look = lib::rankLook(index);
    const bool own = index == live.getOwnPlayerIndex();
    char name[16];
    std::snprintf(name, sizeof(name), "Item_%u", index);
    UIElement* item = ui_lib::image::create(name, "arena_player_item_blur", glm::vec2(0.0f));
    UIElement* tint = ui_lib::text_area::createTinted("Tint", {225.0f, 125.0f}, {0.0f, 1.0f}, 0xFF000000u, 0.5f);
    tint->setZOrder(-2);
    item->addChild(tint);
    UIElement* gradient = image(item, "Gradient", "arena_player_item_gradient", glm::vec2(0.0f), 1.0f, look.glow);
    gradient->setZOrder(1);
    UIElement* pressed =
        image(item, "ButtonGradient", "arena_player_item_gradient", glm::vec2(0.0f), 1.0f, look.glow);
    pressed->getProp<UIPImage>()->setAdditive(true);
    pressed->setZOrder(1);
    pressed->setAlpha(0.0f, false);
    item->addChild(ui_lib::line::create({148.0f, 2.0f}, {28.0f, -4.0f}, 0xFFFFFFFFu, 0.1f));
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    item->addChild(content);
    if (player.isPremium())
        image(item, "arena_premium_marker", "arena_premium_marker", {97.0f, -46.0f}, 0.6f)->setZOrder(4);

    UIElement* place = image(content, "Place", look.cup, {-81.0f, 30.0f}, 1.0f);
    UIElement* placeGlow = image(place, "Glow", "glow", glm::vec2(0.0f), 1.4f, look.glow);
    placeGlow->setAlpha(0.5f, false);
    placeGlow->setZOrder(-1);
    place->addChild(text("Value", std::to_string(index + 1), 100.0f,
                         style(Font::Name::TahomaBold, Font::Size::S12, look.number), {0.0f, -8.0f}));
    if (index <= 2) {
        UIElement* top = image(item, "TopGlow", "glow", {0.0f, -30.0f}, 1.0f, look.glow);
        top->setSize({400.0f, 160.0f});
        top->setZOrder(-1);
    }
    UIElement* avatar = player_info::ui::lib::avatar(
        player.getAvatarId(), player_info::ui::lib::avatarFrameByStage(player.getStageIndex()),
        player.getLevel(), {-81.0f, -30.0f}, 0.6f);
    content->addChild(avatar);
    UIElement* mark = image(avatar, "Mark", "mark_enemy", {-19.0f, -20.0f}, 1.0f);
    mark->setZOrder(2);
    mark->setVisible(player.getMark() != 0);

    const auto left = [](UIElement* elem) {
        ui_tools::setAnchor(elem, 3);
        return elem;
    };
    // Names come from other players: shown as written, never as markup.
    UIElement* nameText = left(ui_lib::text::create("Name", "", {player.isPremium() ? 125.0f : 155.0f, 0.0f},
                                                    style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu),
                                                    {-46.0f, -44.0f}, false));
    nameText->getProp<UIPText>()->setPlainText(player.getName());
    content->addChild(nameText);
    const auto row = [&](const char* rowName, const char* icon, float scale, const glm::vec2& pos,
                         const std::string& value) {
        UIElement* elem = image(content, rowName, icon, pos, scale);
        elem->addChild(left(text("Value", value, 110.0f, style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFF9Eu),
                                 {10.0f, -1.0f})));
        return elem;
    };
    row("Power", "player_icon_power", 0.7f, {-39.0f, -22.0f}, ui_tools::numberToString(player.getPower(), true).data());
    row("Points", "icon_single_arena_point", 0.25f, {-39.0f, 19.0f},
        std::to_string(lib::shownPoints(live, index)));
    const uint32_t battle = player.getBattleResult();
    if (!player.isOut() && battle == 0 && !own && live.getRound() <= SingleArenaTournament::kRoundsCount) {
        UIElement* reward = left(localized("IDS_IDLE_QUESTS_START_REWARD", 0.0f,
                                           style(Font::Name::TahomaBold, Font::Size::S12, 0xFFFFFFFFu),
                                           {-46.0f, 44.0f}, "Reward"));
        UIElement* amount = text("Value", "+" + std::to_string(lib::rewardFor(live, index)), 0.0f,
                                 style(Font::Name::TahomaBold, Font::Size::S15, 0xFFFFFFFFu), {-3.0f, 0.0f});
        amount->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
        reward->addChild(amount);
        content->addChild(reward);
    }

    const bool finished = live.getState() == ArenaState::Finished;
    if (player.isOut()) {
        for (UIElement* elem : {gradient, pressed})
            setColor(elem, kRed);
        item->getProp<UIPImage>()->setColor(0x00FFFFFFu);
        for (const char* path : {"Content.Avatar", "Content.Avatar.LevelBg", "Content.Power",
                                 "Content.Points", "Content.Place", "Content.Place.Glow"})
            setColor(item->getChildByPath(path), kRed);
        // The level keeps its own colour: drawn at the avatar's scale, it
        // reads on its red plate as it is.
        for (const char* path :
             {"Content.Name", "Content.Power.Value", "Content.Points.Value", "Content.Place.Value"})
            setColor(item->getChildByPath(path), kOutText);
        constexpr float kSkullScale = 0.7f;
        UIElement* skull = image(item, "Skull", "arena_icon_skull", kAvatarFace, kSkullScale, kRed);
        skull->setZOrder(10);
        image(skull, "Shadow", "arena_icon_skull", {0.0f, 2.0f}, kSkullScale, 0xFF000000u)->setZOrder(-1);
        if (own) {
            avatar->multiplyAlpha(0.3f, true);
            image(item, "Bg", "arena_player_item_bg", {-1.0f, 0.0f}, 1.0f, 0xFFFF2222u)->setZOrder(-2);
        } else {
            content->multiplyAlpha(0.3f, true);
        }
        if (finished && !own)
            _makeTappable(item, index, false);
        return item;
    }
    if (own) {
        for (UIElement* elem : {gradient, pressed})
            setColor(elem, 0xFF00FF00u);
        image(item, "Bg", "arena_player_item_bg", {-1.0f, 0.0f}, 1.0f, 0xFF22FF80u)->setZOrder(-2);
        return item;
    }
    if (battle == 1 || battle == 2) {
        item->multiplyAlpha(0.3f, true);
        place->setAlpha(1.0f, true);
        item->getProp<UIPImage>()->setColor(0x00FFFFFFu);
        tint->setAlpha(0.5f, false);
        for (UIElement* elem : {gradient, pressed})
            elem->getProp<UIPImage>()->setFlipY(true);
        setColor(placeGlow, 0xFFFFFFFFu);
        UIElement* result = ui_lib::empty::create("Result", {10.0f, 10.0f}, {0.0f, 46.0f});
        UIElement* check = image(result, "Icon", "check_box_2_marker", glm::vec2(0.0f), 0.4f);
        check->setAlignAndAnchor(Align::Center, Align::CenterRight);
        UIElement* caption =
            localized(battle == 1 ? "IDS_BATTLE_DEBRIEFING_VICTORY" : "IDS_BATTLE_DEBRIEFING_DEFEAT", 0.0f,
                      style(Font::Name::TahomaBold, Font::Size::S14, battle == 1 ? 0xFF00FF00u : 0xFFFFFFFFu),
                      {3.0f, 0.0f});
        caption->setAlignAndAnchor(Align::Center, Align::CenterLeft);
        result->addChild(caption);
        item->addChild(result);
    }
    _makeTappable(item, index, !finished && (battle == 1 || battle == 2));
    if (!finished && live.isPlayerInBattle(index))
        _addWaitPanel(item, player.endTimestamp() - api_tools::getServerTime(), battle == 0, index);
    return item;
}

void SingleArenaMainPopup::_makeTappable(UIElement* item, uint32_t index, bool battled) {
    const auto alive = getLivenessToken();
    UIPButton* button = item->getProp<UIPButton>();
    button->setClickCallback(nullptr);
    item->setEventHandler([alive, this, item, index, battled](unsigned, unsigned code, uint64_t) {
        if (alive.expired())
            return true;
        UIElement* pressed = item->getChild("ButtonGradient");
        if (code == 2 && pressed)
            pressed->setAlpha(0.75f, false);
        else if (code == 7 && pressed)
            pressed->setAlpha(0.0f, false);
        else if (code == 1 && battled)
            InGameNotification::show(ui_tools::localize("IDS_ARENA_SINGLE_MAIN_ALREADY_BATTLED_WARNING"));
        else if (code == 1)
            PopupPage::show("SingleArenaChooseOpponentPopup", Page::Params(UniParam<1024u>(index)), this);
        return true;
    });
}

void SingleArenaMainPopup::_addWaitPanel(UIElement* item, int64_t duration, bool dim, uint32_t index) {
    if (dim) {
        item->multiplyAlpha(0.3f, true);
        item->getProp<UIPImage>()->setColor(0x00FFFFFFu);
        if (UIElement* gradient = item->getChild("Gradient"))
            gradient->setAlpha(0.0f, false);
    }
    // Over the avatar's face, as the skull of one who is out: the card's
    // middle holds its power and points.
    UIElement* spinner = image(item, "unit_load", "unit_load", kAvatarFace, 0.7f);
    spinner->setZOrder(10);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(spinner, -1);
    if (!wrapper)
        return;
    wrapper->addAffector(new TurnBaseRotateUIAffector(0.0f, static_cast<float>(duration), 0.08f, 30.0f));
    mWaitPanels.push_back(wrapper);
    const auto alive = getLivenessToken();
    wrapper->finishCallback = [alive, this, item, index](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        UIElement* items = getRoot()->getChildByPath("Content.Items");
        if (!TOLMAR_SOFT_ASSERT(items))
            return;
        item->destroy();
        UIElement* fresh = _getItem(index, true);
        fresh->setPos(kItemPositions[index]);
        items->addChild(fresh);
    };
    wrapper->endCallback = [alive, this](UIAffectorsWrapper* ended) {
        if (!alive.expired())
            std::erase(mWaitPanels, ended);
    };
}

void SingleArenaMainPopup::_clearWaitPanels() {
    std::vector<UIAffectorsWrapper*> panels;
    panels.swap(mWaitPanels);
    for (UIAffectorsWrapper* wrapper : panels)
        UIAffectorsWrapper::destroy(wrapper);
}

void SingleArenaMainPopup::_applyGoldEffects() {
    UIElement* rays = lib::applyGoldGlows(getRoot()->getChild("FX"));
    if (!rays)
        return;
    _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder()), 0xFFDC5323u, nullptr,
                     1.5f);
}

void SingleArenaMainPopup::_startAnim(AnimPopupType type, float delay, uint32_t round) {
    static constexpr uint32_t kStripColors[] = {0xFFED1100u, 0xFF00B2EDu, 0xFFED1100u};
    static constexpr const char* kKeys[] = {"IDS_ARENA_SINGLE_MAIN_BANNER_ROUND", "IDS_ARENA_SINGLE_MAIN_BANNER_FINISH",
                                            "IDS_ARENA_SINGLE_MAIN_BANNER_START"};
    const float end = delay + kBannerTime;
    if (mAnimLayer)
        mAnimLayer->destroy();
    const Render* renderer = render::get();
    const glm::vec2 screenSize = renderer ? renderer->getScreenSize() : getRoot()->getSize();
    mAnimLayer = ui_lib::image::create("AnimLayer", "_white_4x4_", glm::vec2(0.0f));
    mAnimLayer->getProp<UIPImage>()->setColor(0xFF000000u);
    mAnimLayer->setSize(screenSize);
    mAnimLayer->setAlpha(0.6f, false);
    mAnimLayer->setZOrder(500);
    getRoot()->addChild(mAnimLayer);

    const auto alive = getLivenessToken();
    const auto addFade = [&](UIElement* elem, bool recursive) {
        UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(elem, -1);
        if (wrapper) {
            wrapper->addAffector(fade(0.0f, 1.0f, delay, delay + 0.2f, recursive));
            wrapper->addAffector(fade(1.0f, 0.0f, end - 0.2f, end, recursive));
        }
        return wrapper;
    };
    if (UIAffectorsWrapper* layer = addFade(mAnimLayer, false)) {
        layer->finishCallback = [alive, this](UIAffectorsWrapper*) {
            if (alive.expired())
                return;
            if (mAnimLayer)
                mAnimLayer->destroy();
            mAnimLayer = nullptr;
            mBannerLock = false;
            _hideBannerEffects();
            if (mIsGold)
                _applyGoldEffects();
        };
        mBannerLock = true;
        mAnimTimer = VantorTimer::create(
            [alive, this] {
                if (!alive.expired())
                    _showBannerEffects();
            },
            false, "SingleArenaMainBanner", delay);
    }
    if (UIElement* fx = getRoot()->getChild("FX"))
        addFade(fx, false);

    const auto index = static_cast<uint32_t>(type);
    UIElement* strip = ui_lib::image::create("Strip", "_white_4x4_", glm::vec2(0.0f));
    strip->getProp<UIPImage>()->setColor(kStripColors[index]);
    strip->setSize({screenSize.x, 80.0f});
    strip->setAlpha(0.8f, false);
    mAnimLayer->addChild(strip);
    UIElement* back = image(strip, "Shadow", "_white_4x4_", {0.0f, 5.0f}, 1.0f, 0xFF000000u);
    back->setSize(strip->getSize());
    back->setAlpha(0.5f, false);
    back->setZOrder(-1);
    if (UIAffectorsWrapper* wrapper = addFade(strip, true)) {
        wrapper->addAffector(new ScaleUIAffector({1.0f, 0.01f}, {1.0f, 1.0f}, true, 0, false, delay, delay + 0.2f));
        wrapper->addAffector(new ScaleUIAffector({1.0f, 1.0f}, {1.0f, 0.01f}, true, 0, false, end - 0.2f, end));
    }
    UIElement* caption = ui_lib::text::createLocalized(
        "Text", kKeys[index], {{"&value", std::to_string(round), {}, false}}, {screenSize.x, 0.0f},
        style(Font::Name::PobedaRegular, Font::Size::S35, 0xFFFFFFFFu), {20.0f, 8.0f}, true);
    strip->addChild(caption);
    if (UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(caption, -1))
        wrapper->addAffector(new PositionUIAffector({20.0f, 8.0f}, {-20.0f, 8.0f}, true, 0, delay, end));
    for (const auto& [pos, side] : {std::pair{glm::vec2(-22.0f, -6.0f), 3u}, std::pair{glm::vec2(-15.0f, -6.0f), 5u}}) {
        UIElement* star = image(caption, "icon_text_star", "icon_text_star", pos, 1.0f);
        ui_tools::setAlign(star, side);
    }
    mAnimLayer->setFadeAlpha(0.0f, true);
}

void SingleArenaMainPopup::_showBannerEffects() {
    UIElement* glow = getRoot()->getChildByPath("FX.Glow");
    UIElement* glow2 = getRoot()->getChildByPath("FX.Glow2");
    UIElement* rays = getRoot()->getChildByPath("FX.Rays");
    if (!glow || !glow2 || !rays)
        return;
    for (UIElement* elem : {glow, glow2}) {
        setColor(elem, 0xFF9E1A00u);
        elem->setZOrder(500);
    }
    glow->setAlpha(0.5f, false);
    glow2->setAlpha(1.0f, false);
    _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder() + 500), 0xFF9E1A00u,
                     nullptr, 2.0f);
}

void SingleArenaMainPopup::_hideBannerEffects() {
    for (const char* path : {"FX.Glow", "FX.Glow2"})
        if (UIElement* elem = getRoot()->getChildByPath(path))
            elem->setAlpha(0.0f, false);
    _stopRaysEffects();
}

void SingleArenaMainPopup::onStateChanged(ArenaState state) {
    if (state != ArenaState::WaitEnemies)
        return;
    _createContent();
    if (page_manager::getTopPage() == this)
        lib::showLatenessWarningPopup();
}

void SingleArenaMainPopup::onRoundFinished() {
    _createContent();
    const SingleArenaTournament* live = tournament();
    if (live && live->getState() == ArenaState::Finished)
        _startAnim(AnimPopupType::Finish, 0.1f, 0);
    else if (live)
        _startAnim(AnimPopupType::Round, 0.1f, live->getRound());
}

void SingleArenaMainPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "SingleArenaResultPopup")
        _close();
    else if (name == "SingleArenaChooseOpponentPopup")
        _createContent();
}

void SingleArenaMainPopup::_showResultPopup() {
    const api::SingleArena* logic = lib::feature();
    if (!logic)
        return;
    TOLMAR_SOFT_ASSERT(logic->getArenaTournament().getState() ==
                       single_arena::api::SingleArenaTournament::SingleArenaState::Finished);
    PopupPage::show("SingleArenaResultPopup",
                    Page::Params(UniParam<1024u>(logic->getArenaTournament().getOwnPlayerIndex() + 1)), this);
}

void SingleArenaMainPopup::_onShowAnimFinished() {
    api::SingleArena* arena = lib::feature();
    if (arena && _canShowCampaignRequirementHint())
        lib::showCampaignRequirementHint(*arena);
}

void SingleArenaMainPopup::_onHideAnimFinished() {
    if (mAnimLayer)
        mAnimLayer->destroy();
    mAnimLayer = nullptr;
    mBannerLock = false;
}

void SingleArenaMainPopup::_onClose() {
    _clearWaitPanels();
    if (SingleArenaTournament* live = tournament())
        live->removeListener(this);
}

void SingleArenaMainPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.TopLine", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Title", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.HelpBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Content.Header", {0.0f, 50.0f}, true),
                     UIEffectItem("Content.Items", {-50.0f, 0.0f}, true)},
                    nullptr, 0.3f);
}

void SingleArenaMainPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.TopLine", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Title", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.HelpBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Content.Header", {0.0f, -50.0f}),
                                  UIEffectItem("Content.Items", {50.0f, 0.0f})});
}

} // namespace single_arena::ui
