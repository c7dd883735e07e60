#include "sources/Features/TournamentsLogic/UI/TournamentsResultPopup.h"

#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_ribbons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace tournaments_logic::ui {
namespace {

using Align = UIElement::Align;
namespace button = ui_lib::button;

constexpr uint32_t kLostColour = 0xff9e1a00u;
constexpr float kRaysFactor = 1.75f;

ui_lib::text::Info boldStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaBold;
    info.size = size;
    info.color = color;
    info.shadow = true;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}

UIElement* glowImage(const char* name, const glm::vec2& size, uint32_t colour, float alpha, bool additive) {
    UIElement* glow = ui_lib::image::create(name, "glow", {0.0f, -234.0f});
    glow->setSize(size);
    UIPImage* image = glow->getProp<UIPImage>();
    image->setColor(colour);
    image->setAdditive(additive);
    glow->setAlpha(alpha, true);
    return glow;
}

UIElement* resizable(const char* name, int zOrder, int mode) {
    UIElement* elem = ui_lib::empty::create(name, {10.0f, 10.0f}, glm::vec2(0.0f));
    elem->setZOrder(zOrder);
    elem->getProp<UIPScreenResizable>()->setMode(mode, true);
    return elem;
}

} // namespace

void TournamentsResultPopup::registerPopup() {
    static PopupCreator<TournamentsResultPopup> creator(getPageName());
}

bool TournamentsResultPopup::_validateCreationParam(Params& params) {
    return lib::acceptType(params, mType);
}

void TournamentsResultPopup::_onShow() {
    PopupPage::_onShow();
    const uint32_t place = lib::ownPlace(mType);
    const bool lost = lib::prizeOf(mType, place, 0).isEmpty();
    const bool purchased = lib::isPassPurchased(mType);

    UIElement* root = getRoot();
    UIElement* fx = resizable("FX", 2, UIPScreenResizable::Screen);
    mRaysColour = lost ? kLostColour : 0xffdc6e00u;
    fx->addChild(glowImage("Glow2", {2500.0f, 2500.0f}, mRaysColour, 0.5f, false));
    fx->addChild(glowImage("Glow3", {1200.0f, 1200.0f}, lost ? kLostColour : 0xffff7751u, 1.0f, true));
    fx->addChild(ui_lib::empty::create("Rays", {10.0f, 10.0f}, {0.0f, -234.0f}));
    root->addChild(fx);

    UIElement* screen = resizable("Screen", 10, UIPScreenResizable::ParentSize);
    root->addChild(screen);
    UIElement* title =
        lost ? ui_lib::ribbon::createWithText("IDS_TOURNAMENTS_RESULT_TITLE", false, {0.0f, -262.0f})
             : ui_lib::title::createWithStars("IDS_TOURNAMENTS_RESULT_TITLE", true, {0.0f, -262.0f});
    screen->addChild(title);
    screen->addChild(
        ui_lib::image::create("Icon", lost ? "result_icon_lose" : "result_icon_win", {0.0f, -116.0f}));
    UIElement* placeText = ui_lib::text::createLocalized(
        "Place", "IDS_TOURNAMENTS_RESULT_PLACE", {{"&value", std::to_string(place), {}, false}},
        {500.0f, -1.0f}, boldStyle(Font::Size::S30, 0xFFFFFFFFu), {0.0f, 23.0f}, true);
    // The place line reads in capitals in every language.
    placeText->getProp<UIPLocalizable>()->setCallback([](UIElement* elem) {
        UIPText* text = elem->getProp<UIPText>();
        text->setText(string_tools::toUpper(text->getText().c_str()).c_str());
    });
    for (unsigned side : {unsigned(Align::CenterLeft), unsigned(Align::CenterRight)}) {
        UIElement* star = ui_lib::image::create("icon_text_star", {-20.0f, 0.0f});
        star->setAlignAndAnchor(side, side == Align::CenterLeft ? Align::CenterRight : Align::CenterLeft);
        placeText->addChild(star);
    }
    screen->addChild(placeText);
    screen->addChild(_content(lost, purchased, place));
    screen->addChild(button::create("Button", button::Type::Normal, button::Color::Color2,
                                    lost ? "IDS_COMMON_BUTTON_OK" : "IDS_COMMON_BUTTON_COLLECT",
                                    [this] {
                                        lib::collectReward(mType);
                                        _close();
                                    },
                                    {0.0f, 263.0f}));
    _startRays();
}

UIElement* TournamentsResultPopup::_content(bool lost, bool purchased, uint32_t place) {
    UIElement* content = ui_lib::empty::create("Content", {10.0f, 10.0f}, glm::vec2(0.0f));
    if (lost) {
        content->addChild(
            ui_lib::text::createLocalized("IDS_TOURNAMENTS_RESULT_WITHOUT_REWARD", {400.0f, -1.0f},
                                          boldStyle(Font::Size::S20, 0xffc9c9c9u), {0.0f, 136.0f}, true));
        return content;
    }
    content->addChild(ui_lib::text::createLocalized("IDS_COMMON_REWARD_YOUR", {400.0f, -1.0f},
                                                    boldStyle(Font::Size::S20, 0xFFFFFFFFu), {0.0f, 63.0f},
                                                    true));
    gameAPI::Reward common = lib::prizeOf(mType, place, 0);
    gameAPI::Reward premium1 = lib::prizeOf(mType, place, 1);
    gameAPI::Reward premium2 = lib::prizeOf(mType, place, 2);
    for (gameAPI::Reward* reward : {&common, &premium1, &premium2})
        reward->resolvePerMinuteResources();
    content->addChild(lib::createRewardIcon(common, false, false, {-145.0f, 133.0f}, 0.35f));
    content->addChild(lib::createRewardIcon(premium1, true, !purchased, {0.0f, 133.0f}, 0.35f));
    content->addChild(lib::createRewardIcon(premium2, true, !purchased, {145.0f, 133.0f}, 0.35f));
    if (!purchased) {
        UIElement* band = ui_lib::line::create("Band", {235.0f, 20.0f}, {71.0f, 197.0f}, 0xffff0000u, 0.4f);
        band->addChild(ui_lib::text::createLocalized("IDS_TOURNAMENTS_RESULT_WITHOUT_BONUS", {220.0f, -1.0f},
                                                     boldStyle(Font::Size::S15, 0xffffe3e3u), glm::vec2(0.0f),
                                                     true));
        content->addChild(band);
    }
    return content;
}

void TournamentsResultPopup::_startRays() {
    if (UIElement* rays = getRoot()->getChildByPath("FX.Rays"))
        _startRaysEffect(rays->getAbsCenter(), static_cast<unsigned>(rays->getGlobalZOrder() + 1),
                         mRaysColour, nullptr, kRaysFactor);
}

void TournamentsResultPopup::_onShowAnimFinished() {
    _startRays();
}

void TournamentsResultPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {{"Screen.Ribbon", {0.0f, 50.0f}, false},
                     {"Screen.Icon", {0.0f, 50.0f}, true},
                     {"Screen.Place", {0.0f, 50.0f}, true},
                     {"Screen.Content", {0.0f, -50.0f}, true},
                     {"Screen.Button", {0.0f, -50.0f}, true}},
                    nullptr, 0.0f);
}

void TournamentsResultPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Ribbon", {0.0f, -50.0f}, false},
                                  {"Screen.Icon", {0.0f, -50.0f}, false},
                                  {"Screen.Place", {0.0f, -50.0f}, false},
                                  {"Screen.Content", {0.0f, 50.0f}, false},
                                  {"Screen.Button", {0.0f, 50.0f}, false}});
}

} // namespace tournaments_logic::ui
