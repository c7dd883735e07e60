#include "sources/Features/Arenas/SingleArena/UI/SingleArenaResultPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/Arenas/SingleArena/UI/single_arena_ui_library.h"
#include "sources/Features/TournamentsLogic/Api/ChampionsTournamentsLogic.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace single_arena::ui {
namespace {

using api::SingleArenaTournament;
using tournaments_logic::api::ChampionsTournamentsLogic;

constexpr glm::vec2 kEffectsCentre{0.0f, -234.0f};

UIElement* glowImage(UIElement* parent, const char* name, uint32_t argb, float side) {
    UIElement* glow = ui_lib::image::create(name, "glow", kEffectsCentre);
    glow->getProp<UIPImage>()->setColor(argb);
    glow->setSize({side, side});
    ui_tools::setAlign(glow, 1);
    parent->addChild(glow);
    return glow;
}

} // namespace

bool SingleArenaResultPopup::_validateCreationParam(Params& params) {
    const SingleArenaTournament* tournament = SingleArenaTournament::get();
    if (!params.holds<uint32_t>() || !tournament)
        return false;
    mPlace = params.getValue<uint32_t>();
    mIsWin = tournament->getFinalistsCount() >= mPlace;
    return true;
}

void SingleArenaResultPopup::_onShow() {
    PopupPage::_onShow();
    SingleArenaTournament* tournament = SingleArenaTournament::get();
    if (!tournament) {
        _failCreation();
        return;
    }
    gameAPI::Reward reward = tournament->getRewardForPlace(mPlace);
    reward.resolvePerMinuteResources();
    const ChampionsTournamentsLogic* champions = ChampionsTournamentsLogic::get();
    if (champions && champions->isRunning())
        reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::TournamentPoint,
                                           ChampionsTournamentsLogic::cfg_pointsByPlace(mPlace)),
                       true);

    UIElement* root = getRoot();
    UIElement* fx = lib::addScreen(root, "FX");
    fx->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    fx->setZOrder(2);
    glowImage(fx, "Glow2", 0xFFDC6E00u, 2500.0f)->setAlpha(0.5f, false);
    glowImage(fx, "Glow3", 0xFFFF7751u, 1200.0f)->getProp<UIPImage>()->setAdditive(true);
    UIElement* rays = ui_lib::empty::create("Rays", {10.0f, 10.0f}, kEffectsCentre);
    ui_tools::setAlign(rays, 1);
    fx->addChild(rays);

    UIElement* screen = lib::addScreen(root, "Screen");
    screen->setZOrder(10);
    UIElement* ribbon = mIsWin ? ui_lib::title::createWithStars("IDS_TOURNAMENTS_RESULT_TITLE", true, {0.0f, -262.0f})
                               : ui_lib::ribbon::createWithText("IDS_TOURNAMENTS_RESULT_TITLE", true, {0.0f, -262.0f});
    screen->addChild(ribbon);
    UIElement* premium =
        lib::createArenaTypeMarker(tournament->getArenaType() == api::ArenaType::Gold, {20.0f, -262.0f});
    ui_tools::setAlign(premium, 3);
    screen->addChild(premium);
    UIElement* icon = ui_lib::image::create("Icon", mIsWin ? "result_icon_win" : "result_icon_lose", {0.0f, -116.0f});
    screen->addChild(icon);

    std::string place = ui_tools::localizeWithParams("IDS_TOURNAMENTS_RESULT_PLACE",
                                                     {{"&value", std::to_string(mPlace), {}, false}});
    std::transform(place.begin(), place.end(), place.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    UIElement* placeText = ui_lib::text::create(
        "Place", place.c_str(), {500.0f, 0.0f},
        lib::textStyle(Font::Name::TahomaBold, Font::Size::S40, 0xFFFFFFFFu), {0.0f, 23.0f}, true);
    if (mIsWin)
        for (const unsigned side : {3u, 5u}) {
            UIElement* star = lib::addImage(placeText, "icon_text_star", {-20.0f, 0.0f});
            ui_tools::setAlign(star, side);
        }
    screen->addChild(placeText);

    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    if (reward.isEmpty()) {
        // A place that pays nothing says so rather than heading an empty row.
        content->addChild(ui_lib::text::createLocalized(
            "IDS_ARENA_SINGLE_RESULT_NO_REWARD", {500.0f, 0.0f},
            lib::textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFFC9C9C9u), {0.0f, 100.0f}, true));
    } else {
        content->addChild(ui_lib::text::createLocalized(
            "IDS_COMMON_REWARD_YOUR", {500.0f, 0.0f},
            lib::textStyle(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), {0.0f, 63.0f}, true));
        content->addChild(ui_lib::reward::availableAt(reward, {0.0f, 133.0f}, 0,
                                                      ui_lib::reward::LockedType::None, true, false, 0.35f));
    }
    screen->addChild(content);
    const auto alive = getLivenessToken();
    screen->addChild(ui_lib::button::create("IDS_COMMON_BUTTON_OK",
                                           [alive, this] {
                                               if (!alive.expired())
                                                   _close();
                                           },
                                           {0.0f, 263.0f}));

    mRaysColour = mIsWin ? 0xFFDC6E00u : 0xFF9E1A00u;
    _startRays();
    InGameNotification::setPausedAll(true);
    tournament->finish();
}

void SingleArenaResultPopup::_startRays() {
    UIElement* rays = getRoot()->getChildByPath("FX.Rays");
    if (rays)
        _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder() + 1), mRaysColour,
                         nullptr, 1.75f);
}

void SingleArenaResultPopup::_onShowAnimFinished() {
    _startRays();
    InGameNotification::setPausedAll(false);
}

void SingleArenaResultPopup::_onClose() {
    // A close before the show animation ended would leave them paused.
    InGameNotification::setPausedAll(false);
}

void SingleArenaResultPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Ribbon", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.PremiumPanel", {50.0f, 0.0f}, false),
                     UIEffectItem("Screen.Icon", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Place", {0.0f, 50.0f}, true),
                     UIEffectItem("Screen.Content", {0.0f, -50.0f}, true),
                     UIEffectItem("Screen.Button", {0.0f, -50.0f}, true)},
                    nullptr, 0.0f, 0.3f);
}

void SingleArenaResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Ribbon", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Icon", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Place", {0.0f, -50.0f}),
                                  UIEffectItem("Screen.Content", {0.0f, 50.0f}),
                                  UIEffectItem("Screen.Button", {0.0f, 50.0f})});
}

} // namespace single_arena::ui
