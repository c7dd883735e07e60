#include "sources/Features/PlayerInfo/UI/ProfileNewLevelPopup.h"

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace player_info::ui {
namespace {

constexpr const char* kItems[] = {"Screen.Medal",         "Screen.Title",  "Screen.Levels",
                                  "Screen.RewardCaption", "Screen.Reward", "Screen.TapText"};

UIElement* image(UIElement* parent, const char* name, const char* sprite, const glm::vec2& pos,
                 uint32_t color, int zOrder) {
    UIElement* elem = ui_lib::image::create(name, sprite, pos);
    elem->getProp<UIPImage>()->setColor(color);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

void addMedal(UIElement* screen) {
    UIElement* medal = ui_lib::image::create("Medal", "icon_profile_medal", {0.0f, -224.0f});
    UIElement* glow = image(medal, "Glow", "glow", {0.0f, 42.0f}, 0xFFDDBE8Du, -1);
    glow->setScale(glm::vec2(6.0f), false);
    glow->setAlpha(0.5f, false);
    for (float side : {-1.0f, 1.0f}) {
        for (const auto& [y, color, z] :
             {std::tuple{25.0f, 0xFFFFECB4u, 2}, std::tuple{30.0f, 0xFF000000u, 1}}) {
            UIElement* wing = image(medal, "Wing", "icon_wing", {179.0f * side, y}, color, z);
            wing->getProp<UIPImage>()->setFlipX(side > 0.0f);
        }
    }
    screen->addChild(medal);
}

void addLevels(UIElement* screen, unsigned level) {
    UIElement* levels = ui_lib::text_area::createRoundedPanel("Levels", 243.0f, {0.0f, -47.0f});
    const ui_lib::text::Info numbers =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S20, 0xFFEEDCB9u);
    levels->addChild(ui_lib::text::create("Previous", std::to_string(level - 1).c_str(), {600.0f, 35.0f},
                                          numbers, {-69.0f, 0.0f}, true));
    levels->addChild(ui_lib::text::create("New", std::to_string(level).c_str(), {600.0f, 35.0f}, numbers,
                                          {69.0f, 0.0f}, true));
    image(levels, "Arrow", "change_param_arrow", glm::vec2(0.0f), 0xFFF5DF6Au, 0);
    image(levels, "ArrowShade", "change_param_arrow", {0.0f, 2.0f}, 0xFF000000u, 1)->setAlpha(0.5f, false);
    screen->addChild(levels);
}

} // namespace

bool ProfileNewLevelPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned>() || params.getValue<unsigned>() == 0)
        return false;
    mLevel = params.getValue<unsigned>();
    return true;
}

void ProfileNewLevelPopup::_onClose() {
    ui_popup_queue::showQueuedOfPriority3();
}

void ProfileNewLevelPopup::_onShow() {
    PopupPage::_onShow();
    _createScreenBtn(true, nullptr);
    UIElement* screen = ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    getRoot()->addChild(screen);
    UIElement* veil = image(screen, "Veil", "_white_4x4_", glm::vec2(0.0f), 0xFF000000u, 1);
    veil->setAlpha(0.35f, false);
    veil->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    screen->addChild(ui_lib::text::createLocalized(
        "TapText", "IDS_COMMON_TAP_ANYWHERE", {800.0f, 40.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFC6C6C6u), {0.0f, 280.0f}, true));
    addMedal(screen);
    screen->addChild(ui_lib::text::createWithUpdater(
        "Title",
        [](UIElement* elem) {
            std::string title = ui_tools::localize("IDS_PROFILE_LEVEL_UP_NEW_LEVEL");
            std::transform(title.begin(), title.end(), title.begin(),
                           [](unsigned char c) { return char(std::toupper(c)); });
            ui_tools::changeText(elem, title.c_str());
        },
        {600.0f, 35.0f}, ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S25, 0xFFFFFF99u),
        {0.0f, -299.0f}, true));
    addLevels(screen, mLevel);
    screen->addChild(ui_lib::text::createLocalized(
        "RewardCaption", "IDS_PROFILE_LEVEL_UP_REWARD", {600.0f, 35.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu), {0.0f, 63.0f}, true));
    PlayerProfile* profile = PlayerProfile::getInstance();
    const gameAPI::Reward reward = profile ? profile->getPlayerLevel().getLevelReward() : gameAPI::Reward();
    // Named "Reward".
    if (UIElement* cards = ui_lib::reward::availableAt(reward, {0.0f, 137.0f}, 4,
                                                       ui_lib::reward::LockedType::None, true, false, 0.35f))
        screen->addChild(cards);
    tolmar_fmod::playEvent("Player_Levelup");
}

void ProfileNewLevelPopup::_initShowUIEffect() {
    const glm::vec2 offsets[] = {{0, 50}, {0, 50}, {0, -50}, {0, -50}, {0, -50}, {0, 0}};
    const bool staggered[] = {false, true, false, true, false, true};
    std::vector<UIEffectItem> items;
    for (size_t i = 0; i < std::size(kItems); ++i)
        items.emplace_back(kItems[i], offsets[i], staggered[i]);
    _createUIEffect("OpenPopup", items, nullptr, 0.0f, 0.3f);
}

void ProfileNewLevelPopup::_initHideUIEffect() {
    const glm::vec2 offsets[] = {{0, -50}, {0, -50}, {0, 50}, {0, 50}, {0, 50}, {0, 0}};
    std::vector<UIEffectItem> items;
    for (size_t i = 0; i < std::size(kItems); ++i)
        items.emplace_back(kItems[i], offsets[i]);
    _createUIEffect("HidePopup", items);
}

void ProfileNewLevelPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    // The wings are the arenas' and the arrow the UI library's extras.
    _addAtlases({"player_popups", "single_arena", "ui_library_extras"});
}

} // namespace player_info::ui
