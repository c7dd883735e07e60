#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"

#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArena.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/page_context/page_context.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace single_arena::ui {
namespace {

using Align = UIElement::Align;

constexpr float kSweepSpeed = 60.0f;
constexpr float kRadarRadius = 62.0f;
constexpr float kPointMinRadius = 20.0f;
constexpr float kPointRadiusRange = 65.0f;
// A point keeps this many degrees off both edges of its sector.
constexpr float kPointSectorMargin = 10.0f;
constexpr float kEffectTime = 0.3f;

float radians(float degrees) {
    return degrees * float(M_PI) / 180.0f;
}

UIElement* topCentred(UIElement* elem) {
    ui_tools::setAlign(elem, Align::TopCenter);
    return elem;
}

// The premium look's glows: transparent until it applies.
UIElement* glow(const char* name, float scale) {
    UIElement* elem = ui_lib::image::create(name, "glow", {0.0f, -211.0f}, scale);
    elem->setAlpha(0.0f, false);
    return topCentred(elem);
}

// The sprite's image under `parent`, named `name`.
UIElement* namedImage(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos) {
    UIElement* elem = ui_lib::image::create(name, sprite, pos);
    parent->addChild(elem);
    return elem;
}

} // namespace

SingleArenaSearchOpponentsPopup::~SingleArenaSearchOpponentsPopup() {
    // A page change closes the popup without its closing hook.
    _releasePoints();
}

void SingleArenaSearchOpponentsPopup::_onShow() {
    _drawSearch();
    PopupPage::_onShow();
    _build();
    mPlayersCount = uint32_t(mStartPlayers);
    mIsSearching = true;
    _updatePlayers(false);
    _drawTimeToNextPlayer();
    _placePoints();
    _setWaveAngle(0.0f);
    if (mIsPremium)
        _applyPremiumLook();
}

void SingleArenaSearchOpponentsPopup::_drawSearch() {
    const api::SingleArena* arena = lib::feature();
    mIsPremium = arena && arena->isGoldArena();
    mMaxPlayers = uint32_t(std::max(1, api::SingleArenaSettings::getParticipantsCount()));
    // Configured values out of range would show a negative time or a counter
    // starting beyond the field.
    const api::SingleArenaSettings::SearchOpponent search = api::SingleArenaSettings::getSearchOpponent();
    mSearchTime = std::max(0, math::randomInt(search.minTime, std::max(search.minTime, search.maxTime)));
    mStartPlayers = std::clamp(
        math::randomInt(search.minStartPlayer, std::max(search.minStartPlayer, search.maxStartPlayer)), 0,
        int(mMaxPlayers));
    const float players = float(mMaxPlayers) - float(mStartPlayers);
    mTimePerPlayer = float(mSearchTime) / (players < 1.0f ? 1.0f : players);
}

void SingleArenaSearchOpponentsPopup::_build() {
    UIElement* screen = lib::addScreen(getRoot(), "Screen");

    UIElement* fx = lib::addScreen(screen, "FX");
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    fx->setZOrder(2);
    fx->addChild(glow("Glow", 32.0f));
    UIElement* glow2 = glow("Glow2", 16.0f);
    glow2->getProp<UIPImage>()->setAdditive(true);
    fx->addChild(glow2);
    UIElement* rays = ui_lib::empty::create("Rays", {10.0f, 10.0f}, {0.0f, -211.0f});
    ui_tools::setAlign(rays, Align::TopCenter);
    fx->addChild(rays);

    screen->addChild(lib::createArenaTypeMarker(mIsPremium, {20.0f, 105.0f}));
    mPlayersText = topCentred(ui_lib::text::create(
        "Players", "", {800.0f, 0.0f}, lib::textStyle(Font::Name::TahomaBold, Font::Size::S30, 0xFFFFFFFFu),
        {0.0f, 105.0f}, true));
    screen->addChild(mPlayersText);
    const std::string time = std::to_string(mSearchTime) + ui_tools::localize("IDS_COMMON_TIME_SECOND_SHORT");
    screen->addChild(topCentred(ui_lib::text::createLocalized(
        "Time", "IDS_ARENA_SEARCH_OPPONENTS_TIME", {{"&time", time, {}, false}}, {800.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFFFFFFFu), {0.0f, 154.0f}, true)));

    UIElement* radar = namedImage(screen, "Radar", "radar_screen", {0.0f, 2.0f});
    UIElement* wave = namedImage(radar, "Wave", "radar_wave", glm::vec2(0.0f));
    wave->getProp<UIPImage>()->setAdditive(true);
    for (int i = 0; i < kRadarPoints; ++i) {
        UIElement* point = namedImage(radar, "Point", "radar_point", glm::vec2(0.0f));
        point->setAlpha(0.0f, false);
        mPoints.push_back({point, 0.0f, false, nullptr});
    }

    UIElement* cancel = ui_lib::button::create("CancelBtn", ui_lib::button::Type::Normal,
                                               ui_lib::button::Color::Color3, "IDS_COMMON_BUTTON_CANCEL",
                                               [alive = getLivenessToken(), this] {
                                                   if (!alive.expired())
                                                       _onCancel();
                                               },
                                               {0.0f, 122.0f});
    ui_tools::setAlign(cancel, Align::BottomCenter);
    screen->addChild(cancel);

    if (!PlayerProfile::get().getAccount().isBuyer()) {
        UIElement* hint = ui_lib::text::createLocalized(
            "Hint", "IDS_SHOPS_AD_ATTENTION", {800.0f, -1.0f},
            lib::textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), {0.0f, 41.0f}, true);
        ui_tools::setAlign(hint, Align::BottomCenter);
        UIElement* panel =
            lib::createScaledPanel(hint->getSize().x + 30.0f, glm::vec2(0.0f), 0xFF000000u, 0.5f);
        panel->setAlignAndAnchor(Align::Center, Align::Center);
        panel->setZOrder(-1);
        hint->addChild(panel);
        screen->addChild(hint);
    }
}

void SingleArenaSearchOpponentsPopup::_onCancel() {
    if (!mIsSearching)
        return;
    mIsSearching = false;
    _close();
}

bool SingleArenaSearchOpponentsPopup::_onUpdate(float dt) {
    mWaveAngle += kSweepSpeed * dt;
    // A long step may pass several turns at once.
    if (mWaveAngle >= 360.0f) {
        mWaveAngle = std::fmod(mWaveAngle, 360.0f);
        for (RadarPoint& point : mPoints)
            point.revealed = false;
    }
    _setWaveAngle(mWaveAngle);
    if (mIsSearching) {
        mTimeToNextPlayer -= dt;
        if (mTimeToNextPlayer <= 0.0f) {
            _updatePlayers(true);
            if (mPlayersCount < mMaxPlayers)
                _drawTimeToNextPlayer();
            else
                _onLoadingFinished();
        }
    }
    return true;
}

void SingleArenaSearchOpponentsPopup::_drawTimeToNextPlayer() {
    mTimeToNextPlayer = math::randomFloat(0.7f, 1.0f) * mTimePerPlayer;
}

void SingleArenaSearchOpponentsPopup::_updatePlayers(bool add) {
    if (add)
        ++mPlayersCount;
    if (!mPlayersText)
        return;
    mPlayersText->getProp<UIPLocalizable>()->setKeyAndParams(
        "IDS_ARENA_SEARCH_OPPONENTS_PLAYERS",
        {{"&cur", std::to_string(mPlayersCount), {}, false},
         {"&max", std::to_string(mMaxPlayers), {}, false}},
        true);
}

void SingleArenaSearchOpponentsPopup::_placePoint(int index) {
    const int pointsNum = int(mPoints.size());
    if (!TOLMAR_SOFT_ASSERT(index >= 0 && index < pointsNum))
        return;
    const float sector = 360.0f / float(pointsNum);
    const float angle = sector * (float(index) + 0.5f) +
                        (sector - 2.0f * kPointSectorMargin) * (math::randomFloat(0.0f, 1.0f) - 0.5f);
    const float radius = kPointMinRadius + kPointRadiusRange * math::randomFloat(0.0f, 1.0f);
    RadarPoint& point = mPoints[size_t(index)];
    point.element->setPos({radius * std::cos(radians(angle)), radius * std::sin(radians(angle))});
    point.angle = angle;
}

void SingleArenaSearchOpponentsPopup::_placePoints() {
    for (int i = 0; i < int(mPoints.size()); ++i)
        _placePoint(i);
}

void SingleArenaSearchOpponentsPopup::_setWaveAngle(float degrees) {
    UIElement* wave = getRoot() ? getRoot()->getChildByPath("Screen.Radar.Wave") : nullptr;
    if (!wave)
        return;
    const float at = radians(degrees - 40.0f);
    wave->setPos({kRadarRadius * std::cos(at), kRadarRadius * std::sin(at) - 3.0f});
    wave->getProp<UIPImage>()->setRotation(degrees + 90.0f);
}

void SingleArenaSearchOpponentsPopup::_applyPremiumLook() {
    UIElement* rays = lib::applyGoldGlows(getRoot()->getChildByPath("Screen.FX"));
    if (rays)
        _startRaysEffect(rays->getAbsCenter(), unsigned(rays->getGlobalZOrder()), 0xFFDC5323u, nullptr, 1.5f);
}

void SingleArenaSearchOpponentsPopup::_onLoadingFinished() {
    if (!mIsSearching)
        return;
    tolmar_fmod::playEvent("Battle_Loading_Complete");
    mIsSearching = false;
    api::SingleArena* logic = lib::feature();
    if (!logic) {
        _onArenaStarted(false);
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(!logic->getArenaTournament().isTournamentActive())) {
        page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
        return;
    }
    // A page change may close the popup while the request runs.
    const bool sent = logic->startArena([alive = getLivenessToken(), this](bool success) {
        if (!alive.expired())
            _onArenaStarted(success);
    });
    if (!sent)
        _onArenaStarted(false);
}

void SingleArenaSearchOpponentsPopup::_onArenaStarted(bool success) {
    if (success)
        page_context::goBackFromBattle(0, false);
    else
        page_context::gotoPageAfterContext(page_context::PageInfo("ModeMapPage"));
}

void SingleArenaSearchOpponentsPopup::_onStartClose() {
    _releasePoints();
}

void SingleArenaSearchOpponentsPopup::_releasePoints() {
    for (RadarPoint& point : mPoints)
        if (point.affectors)
            UIAffectorsWrapper::destroy(point.affectors);
    mPoints.clear();
}

void SingleArenaSearchOpponentsPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Radar", glm::vec2(0.0f), false),
                     UIEffectItem("Screen.Players", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Time", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.CancelBtn", {0.0f, 50.0f}, false),
                     UIEffectItem("Screen.Hint", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.PremiumPanel", {50.0f, 0.0f}, true)},
                    nullptr, 0.0f, kEffectTime);
}

void SingleArenaSearchOpponentsPopup::_initHideUIEffect() {
    _createUIEffect(
        "HidePopup",
        {UIEffectItem("Screen.PremiumPanel", {-50.0f, 0.0f}), UIEffectItem("Screen.Players", {0.0f, -50.0f}),
         UIEffectItem("Screen.Time", {0.0f, -50.0f}), UIEffectItem("Screen.CancelBtn", {0.0f, -50.0f}),
         UIEffectItem("Screen.Hint", {0.0f, -50.0f}), UIEffectItem("Screen.Radar", glm::vec2(0.0f))});
}

} // namespace single_arena::ui
