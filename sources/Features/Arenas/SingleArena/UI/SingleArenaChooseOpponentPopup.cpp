#include "sources/Features/Arenas/SingleArena/UI/SingleArenaChooseOpponentPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace single_arena::ui {
namespace {

using api::SingleArenaPlayer;
using api::SingleArenaTournament;
using ArenaState = SingleArenaTournament::SingleArenaState;
using Align = UIElement::Align;

constexpr uint32_t kPowerColor = 0xFFFFFF9Eu;

SingleArenaTournament* tournament() {
    return SingleArenaTournament::get();
}

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color) {
    return lib::textStyle(font, size, color);
}

UIElement* image(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos, float scale,
                 uint32_t argb = 0xFFFFFFFFu) {
    UIElement* elem = ui_lib::image::create(name, sprite, pos, scale);
    elem->getProp<UIPImage>()->setColor(argb);
    parent->addChild(elem);
    return elem;
}

UIElement* leftText(const char* name, const std::string& value, float width, const ui_lib::text::Info& info,
                    const glm::vec2& pos) {
    UIElement* elem = ui_lib::text::create(name, value.c_str(), {width, 0.0f}, info, pos, false);
    ui_tools::setAnchor(elem, 3);
    return elem;
}

void showProfile(const player_info::ui::lib::ProfileInfo& info) {
    PopupPage::show("AnotherPlayerInfoPopup", Page::Params(UniParam<1024u>(info)), nullptr);
}

} // namespace

SingleArenaChooseOpponentPopup::~SingleArenaChooseOpponentPopup() {
    if (SingleArenaTournament* live = tournament())
        live->removeListener(this);
}

bool SingleArenaChooseOpponentPopup::_validateCreationParam(Params& params) {
    if (!params.holds<uint32_t>())
        return false;
    mPosition = 0;
    mRequestedIndex = params.getValue<uint32_t>();
    return true;
}

void SingleArenaChooseOpponentPopup::_onShow() {
    PopupPage::_onShow();
    SingleArenaTournament* live = tournament();
    if (!live) {
        _failCreation();
        return;
    }
    live->addListener(this);
    const bool finished = live->getState() == ArenaState::Finished;
    for (uint32_t i = 0; i < live->getPlayersCount(); ++i) {
        const bool listed = finished ? i != live->getOwnPlayerIndex() : live->canAttack(i);
        if (!listed)
            continue;
        if (i == mRequestedIndex)
            mPosition = static_cast<uint32_t>(mEnemies.size());
        mEnemies.push_back(i);
    }

    UIElement* screen = lib::addScreen(getRoot(), "Screen");
    screen->setZOrder(10);
    const auto alive = getLivenessToken();
    lib::addCloseButton(screen, [alive, this] {
        if (!alive.expired())
            _close();
    });
    UIElement* help = ui_lib::button::createIcon(
        "HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
        [] { PopupPage::show("BattleHelpPopup", nullptr); }, {93.0f, 32.0f}, false);
    ui_tools::setAlign(help, 2);
    screen->addChild(help);

    _arrowButton(DirectionType::Left);
    _arrowButton(DirectionType::Right);
    mSkin = _createSkin(mPosition);
    screen->addChild(mSkin);
    _timer();
    _buttonAttack();
    _buttonMark();
    _createPoints();
    _updateArrows();
    _updatePointMarker();
}

void SingleArenaChooseOpponentPopup::_arrowButton(DirectionType direction) {
    const bool right = direction == DirectionType::Right;
    UIElement* arrow = ui_lib::empty::create(right ? "Right" : "Left", {10.0f, 10.0f},
                                             {right ? 483.0f : -483.0f, -15.0f});
    arrow->setZOrder(20);
    UIPButton* button = arrow->getProp<UIPButton>();
    button->setHighlight(true);
    for (int state : {0, 1, 2})
        button->setStateInfo(state, "arrow_button_panel");
    button->setUseMaterialSize(true);
    if (right)
        button->setSpriteFlag(1, true);
    const auto alive = getLivenessToken();
    button->setClickCallback([alive, this, direction] {
        if (!alive.expired())
            _move(direction);
    });
    UIElement* back = image(arrow, "_bkg", "arrow_button_triangle_bkg", {0.0f, 1.0f}, 1.0f);
    back->setZOrder(-1);
    back->getProp<UIPImage>()->setFlipX(right);
    getRoot()->getChild("Screen")->addChild(arrow);
}

void SingleArenaChooseOpponentPopup::_move(DirectionType direction) {
    const auto size = static_cast<uint32_t>(mEnemies.size());
    uint32_t position = mPosition;
    if (direction == DirectionType::Left && position > 0)
        --position;
    else if (direction == DirectionType::Right && position + 1 < size)
        ++position;
    else
        return;
    _showEnemy(position, false);
    if (mOldSkin)
        mOldSkin->destroy();
    mOldSkin = nullptr;
}

void SingleArenaChooseOpponentPopup::_showEnemy(uint32_t position, bool destroyOld) {
    UIElement* screen = getRoot()->getChild("Screen");
    mOldSkin = screen->getChild("Skin");
    if (destroyOld && mOldSkin) {
        mOldSkin->destroy();
        mOldSkin = nullptr;
    }
    mPosition = position;
    _updateArrows();
    _updatePointMarker();
    mSkin = _createSkin(position);
    screen->addChild(mSkin);
    if (UIElement* mark = screen->getChild("ButtonMark"))
        mark->destroy();
    _buttonMark();
}

void SingleArenaChooseOpponentPopup::_updateArrows() {
    UIElement* screen = getRoot()->getChild("Screen");
    const auto size = static_cast<uint32_t>(mEnemies.size());
    for (const auto& [name, on] : {std::pair{"Left", mPosition > 0 && size > 0}, std::pair{"Right", mPosition + 1 < size}})
        if (UIElement* arrow = screen->getChild(name)) {
            arrow->setDisabled(!on, true);
            arrow->setSaturation(on ? 1.0f : 0.0f, true);
        }
}

void SingleArenaChooseOpponentPopup::_createPoints() {
    UIElement* screen = getRoot()->getChild("Screen");
    mPointMarker = ui_lib::image::create("arena_point_green", "arena_point_green", glm::vec2(0.0f));
    UIElement* points = ui_lib::empty::create("Points", {10.0f, 10.0f}, {0.0f, 290.0f});
    screen->addChild(points);
    const auto count = static_cast<float>(mEnemies.size());
    for (size_t k = 0; k < mEnemies.size(); ++k) {
        const std::string name = std::to_string(mEnemies[k]);
        points->addChild(ui_lib::image::create(
            name.c_str(), "arena_point_gray", {-(count - 1.0f) * 25.0f / 2.0f + 25.0f * static_cast<float>(k), 0.0f}));
    }
    // Hidden until the shown enemy's point holds it.
    points->addChild(mPointMarker);
    mPointMarker->setVisible(false);
}

void SingleArenaChooseOpponentPopup::_updatePointMarker() {
    UIElement* points = getRoot()->getChildByPath("Screen.Points");
    if (!points || !mPointMarker || !_hasEnemy())
        return;
    if (UIElement* point = points->getChild(std::to_string(mEnemies[mPosition]).c_str())) {
        if (UIElement* former = mPointMarker->getParent())
            former->removeChild(mPointMarker);
        point->addChild(mPointMarker);
        mPointMarker->setVisible(true);
    }
}

UIElement* SingleArenaChooseOpponentPopup::_createSkin(uint32_t position) {
    UIElement* skin = ui_lib::empty::create("Skin", {885.0f, 445.0f}, {0.0f, -15.0f});
    skin->setZOrder(static_cast<int>(position) * 100 + 10);
    skin->addChild(_createUnits(true, position));
    if (position < mEnemies.size())
        skin->addChild(_createUnits(false, position));
    return skin;
}

UIElement* SingleArenaChooseOpponentPopup::_createUnits(bool own, uint32_t position) {
    SingleArenaTournament& live = *tournament();
    const uint32_t index = own ? live.getOwnPlayerIndex() : mEnemies[position];
    const SingleArenaPlayer& player = live.getPlayer(static_cast<int>(index));
    const lib::RankLook& look = lib::rankLook(index);
    UIElement* panel = ui_lib::text_area::createTinted(own ? "Me" : "Enemy", {435.0f, 445.0f},
                                                       {own ? -230.0f : 230.0f, 0.0f}, 0xFF000000u, 0.5f);
    panel->setZOrder(static_cast<int>(position) * 100 + 10);

    UIElement* avatar = player_info::ui::lib::avatar(
        player.getAvatarId(), player_info::ui::lib::avatarFrameByStage(player.getStageIndex()),
        player.getLevel(), {-185.0f, -190.0f}, 0.6f);
    const player_info::ui::lib::ProfileInfo info =
        own ? player_info::ui::lib::makeOwnProfileInfo() : player_info::ui::lib::makeProfileInfo(player);
    avatar->getProp<UIPButton>()->setClickCallback([info] { showProfile(info); });
    panel->addChild(avatar);
    if (!own) {
        UIElement* mark = image(avatar, "Mark", "mark_enemy", {-19.0f, -20.0f}, 1.0f);
        mark->setZOrder(2);
        mark->setVisible(player.getMark() != 0);
    }
    const ui_lib::text::Info white = style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu);
    // Names come from other players: shown as written, never as markup.
    UIElement* name = leftText("Name", "", 220.0f, white, {-147.0f, -203.0f});
    name->getProp<UIPText>()->setPlainText(player.getName());
    panel->addChild(name);
    UIElement* points = image(panel, "Points", "icon_single_arena_point", {-139.0f, -175.0f}, 0.35f);
    points->addChild(leftText("Value", std::to_string(lib::shownPoints(live, index)), 100.0f, white, {17.0f, -3.0f}));
    UIElement* power = image(panel, "Power", "player_icon_power", {127.0f, -203.0f}, 1.0f);
    power->addChild(leftText("Value", ui_tools::numberToString(static_cast<int>(player.getPower()), true).data(),
                             70.0f, style(Font::Name::TahomaBold, Font::Size::S20, kPowerColor), {17.0f, 0.0f}));
    if (!own) {
        UIElement* reward = image(panel, "Reward", "icon_single_arena_point", {127.0f, -175.0f}, 0.35f);
        UIElement* caption = ui_lib::text::createLocalized(
            "IDS_ARENA_CHOOSE_OPPONENT_REWARD", {100.0f, 0.0f},
            style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), {-17.0f, 0.0f}, false);
        ui_tools::setAnchor(caption, 5);
        reward->addChild(caption);
        reward->addChild(leftText("Value", "+" + std::to_string(lib::rewardFor(live, index)), 70.0f,
                                  style(Font::Name::TahomaBold, Font::Size::S20, kPowerColor), {17.0f, -3.0f}));
    }
    image(panel, "Back", own ? "battle_back_left" : "battle_back_right", {0.0f, 30.0f}, 1.0f);
    const gameAPI::Squad squad = player.getSquad();
    panel->addChild(units_logic::ui::lib::previewUnitsSquad(&squad, {0.0f, 30.0f}, 1.0f, own, true));

    // The place badge and the premium marker lie over the avatar's corner.
    UIElement* place =
        ui_lib::markOverlay(image(panel, "Place", "arena_player_place_bg", {-185.0f, -132.0f}, 1.0f));
    place->setAlpha(0.6f, false);
    place->setZOrder(20);
    UIElement* glow = image(place, "glow", "glow", glm::vec2(0.0f), 1.0f, look.glow);
    glow->setSize({100.0f, 100.0f});
    glow->setAlpha(0.5f, false);
    glow->setZOrder(1);
    image(place, "Cup", look.cup, {0.0f, 2.0f}, 1.0f);
    place->addChild(ui_lib::text::create("Value", std::to_string(index + 1).c_str(), {100.0f, 0.0f},
                                         style(Font::Name::TahomaBold, Font::Size::S12, look.number), {0.0f, -8.0f},
                                         true));
    if (player.isPremium()) {
        UIElement* premium =
            ui_lib::markOverlay(image(panel, "Premium", "arena_player_place_bg", {-136.0f, -132.0f}, 1.0f));
        premium->setAlpha(0.6f, false);
        premium->setZOrder(20);
        UIElement* premiumGlow = image(premium, "glow", "glow", glm::vec2(0.0f), 1.0f, 0xFFFFC600u);
        premiumGlow->setSize({50.0f, 50.0f});
        premiumGlow->setAlpha(0.5f, false);
        premiumGlow->setZOrder(1);
        image(premium, "arena_premium_marker", "arena_premium_marker", {-0.5f, 0.0f}, 0.8f);
    }
    return panel;
}

void SingleArenaChooseOpponentPopup::_timer() {
    SingleArenaTournament& live = *tournament();
    UIElement* panel = ui_lib::empty::create("TimerPanel", {10.0f, 10.0f}, {0.0f, -277.0f});
    getRoot()->getChild("Screen")->addChild(panel);
    const ArenaState state = live.getState();
    if (state == ArenaState::Finished)
        return;
    if (state != ArenaState::SelectEnemy) {
        panel->addChild(ui_lib::text::createLocalized("IDS_ARENA_SINGLE_MAIN_FINISHING_ROUND", {600.0f, 0.0f},
                                                      style(Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu),
                                                      glm::vec2(0.0f), true));
        return;
    }
    UIElement* caption = ui_lib::text::createLocalized("IDS_ARENA_CHOOSE_OPPONENT_TIME",
                                                       "IDS_ARENA_CHOOSE_OPPONENT_TIME", {600.0f, 0.0f},
                                                       style(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu),
                                                       glm::vec2(0.0f), false);
    caption->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    panel->addChild(caption);
    UIElement* icon = image(caption, "icon_time", "icon_time", {-5.0f, 0.0f}, 1.0f);
    icon->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    UIElement* value = ui_lib::text::create("Value", "00h 00m", {800.0f, 0.0f},
                                            style(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFFFFFu),
                                            {-5.0f, 0.0f}, false);
    value->setAlignAndAnchor(Align::CenterRight, Align::CenterLeft);
    icon->addChild(value);
    const api::SingleArena* arena = lib::feature();
    if (arena && arena->getLeague().isActive()) {
        const auto alive = getLivenessToken();
        auto tick = [alive, value] {
            const SingleArenaTournament* current = tournament();
            if (alive.expired() || !current)
                return;
            value->getProp<UIPText>()->setText(
                ui_tools::timeToShortString(lib::selectCountdown(*current), false).data());
            if (current->getSelectEnemyTimeLeft() <= 5) {
                value->getProp<UIPText>()->setColor(0xFFFF0000u);
                value->setScale(glm::vec2(1.2f), false);
            }
        };
        tick();
        mTimer = VantorTimer::create(tick, true, "SingleArenaChooseTime", 1.0f);
    }
    panel->setSize({caption->getSize().x + icon->getSize().x + value->getSize().x + 10.0f, 10.0f});
}

void SingleArenaChooseOpponentPopup::_buttonAttack() {
    const SingleArenaTournament& live = *tournament();
    const auto alive = getLivenessToken();
    UIElement* attack = ui_lib::button::create("AttackBtn", ui_lib::button::Type::Normal,
                                               ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_ATTACK",
                                               [alive, this] {
                                                   if (!alive.expired())
                                                       _attack();
                                               },
                                               {0.0f, 245.0f});
    attack->getProp<UIPButton>()->setSilent(true);
    const bool enabled = live.getState() == ArenaState::SelectEnemy && !live.hasNoFormationUnits() && _hasEnemy();
    attack->setDisabled(!enabled, true);
    getRoot()->getChild("Screen")->addChild(attack);
}

void SingleArenaChooseOpponentPopup::_buttonMark() {
    const SingleArenaTournament& live = *tournament();
    const bool marked = _hasEnemy() && live.getPlayer(static_cast<int>(mEnemies[mPosition])).getMark() != 0;
    const auto alive = getLivenessToken();
    UIElement* button = ui_lib::button::create(
        "ButtonMark", ui_lib::button::Type::Normal, ui_lib::button::Color::Color6,
        marked ? "IDS_ARENA_BUTTON_UNMARK_ENEMY" : "IDS_ARENA_BUTTON_MARK_ENEMY",
        [alive, this, marked] {
            if (!alive.expired())
                _setMark(!marked);
        },
        {343.0f, 245.0f});
    // Without an enemy there is nothing to mark.
    button->setDisabled(!_hasEnemy(), true);
    getRoot()->getChild("Screen")->addChild(button);
}

void SingleArenaChooseOpponentPopup::_setMark(bool mark) {
    SingleArenaTournament* live = tournament();
    if (!live || !_hasEnemy() || !live->setPlayerMark(mEnemies[mPosition], mark ? 1 : 0))
        return;
    UIElement* screen = getRoot()->getChild("Screen");
    if (UIElement* button = screen->getChild("ButtonMark"))
        button->destroy();
    _buttonMark();
    if (UIElement* avatarMark = screen->getChildByPath("Skin.Enemy.Avatar.Mark"))
        avatarMark->setVisible(mark);
}

void SingleArenaChooseOpponentPopup::_attack() {
    SingleArenaTournament* live = tournament();
    api::SingleArena* arena = lib::feature();
    if (!live || !live->isTournamentActive() || !_hasEnemy())
        return;
    live->removeListener(this);
    live->setEnemyIndex(mEnemies[mPosition]);
    if (arena)
        page_context::requestFeatureUpdate(arena);
}

void SingleArenaChooseOpponentPopup::onStateChanged(ArenaState state) {
    if (state != ArenaState::WaitEnemies)
        return;
    lib::showLatenessWarningPopup();
    closeImmediately();
}

void SingleArenaChooseOpponentPopup::onRoundFinished() {
    closeImmediately();
}

void SingleArenaChooseOpponentPopup::_onClose() {
    if (SingleArenaTournament* live = tournament())
        live->removeListener(this);
}

void SingleArenaChooseOpponentPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Skin", glm::vec2(0.0f), false),
                     UIEffectItem("Screen.CloseBtn", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.HelpBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Left", {50.0f, 0.0f}, true),
                     UIEffectItem("Screen.Right", {-50.0f, 0.0f}, false),
                     UIEffectItem("Screen.AttackBtn", {0.0f, -50.0f}, false),
                     UIEffectItem("Screen.ButtonMark", {0.0f, -50.0f}, false),
                     UIEffectItem("Screen.TimerPanel", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Points", {0.0f, -50.0f}, true)},
                    nullptr, 0.0f);
}

void SingleArenaChooseOpponentPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Skin", glm::vec2(0.0f)),
                                  UIEffectItem("Screen.CloseBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.HelpBtn", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Left", {-50.0f, 0.0f}),
                                  UIEffectItem("Screen.Right", {50.0f, 0.0f}),
                                  UIEffectItem("Screen.AttackBtn", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.ButtonMark", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.Points", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.TimerPanel", {0.0f, -50.0f})});
}

} // namespace single_arena::ui
