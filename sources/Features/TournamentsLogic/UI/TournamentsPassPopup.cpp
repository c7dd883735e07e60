#include "sources/Features/TournamentsLogic/UI/TournamentsPassPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_popup_parts.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <string>

namespace tournaments_logic::ui {
namespace {

using Align = UIElement::Align;
namespace button = ui_lib::button;

constexpr uint32_t kPale = 0xFFFFF4A9u;

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow = true) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    info.shadowOffset = {0.0f, 2.0f};
    return info;
}

// A pale wing with a black copy under it.
UIElement* wing(const glm::vec2& pos, unsigned align, bool mirrored) {
    UIElement* elem = ui_lib::image::create("wing", pos);
    elem->getProp<UIPImage>()->setColor(kPale);
    elem->getProp<UIPImage>()->setFlipX(mirrored);
    elem->setAlignAndAnchor(align, align == Align::CenterLeft ? Align::CenterRight : Align::CenterLeft);
    UIElement* shade = ui_lib::image::create("wing", {0.0f, 2.0f});
    shade->getProp<UIPImage>()->setColor(0xFF000000u);
    shade->getProp<UIPImage>()->setFlipX(mirrored);
    shade->setAlpha(0.6f, true);
    shade->setZOrder(-1);
    elem->addChild(shade);
    return elem;
}

std::string textKey(int line, bool taken) {
    return "IDS_TOURNAMENTS_PASS_TEXT_" + std::to_string(line) + (taken ? "_COLLECTED" : "");
}

} // namespace

void TournamentsPassPopup::registerPopup() {
    static PopupCreator<TournamentsPassPopup> creator(getPageName(), {2, 2});
}

bool TournamentsPassPopup::_validateCreationParam(Params& params) {
    return lib::acceptType(params, mType);
}

void TournamentsPassPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    UIElement* screen = ui_lib::empty::create("Screen", {10.0f, 10.0f}, glm::vec2(0.0f));
    screen->setZOrder(10);
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    root->addChild(screen);
    screen->addChild(button::createIcon(
        "CloseBtn", button::Color::Color7, "button_icon_close_2", [this] { _close(); }, {446.0f, -288.0f},
        false));
    screen->addChild(ui_lib::line::create("Line", {886.0f, 40.0f}, {-34.0f, -288.0f}, 0xFF000000u, 0.5f));
    UIElement* title = ui_lib::text::createLocalized(
        "Title", lib::nameKey(mType).data(), {800.0f, -1.0f},
        style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u, false), {-34.0f, -285.0f}, true);
    title->setZOrder(4);
    screen->addChild(title);
    _content();
}

void TournamentsPassPopup::_content() {
    UIElement* screen = getRoot()->getChild("Screen");
    const bool taken = lib::isCommonRewardTaken(mType);
    UIElement* panel = ui_lib::image::create("Panel", "tournament_pass_panel", {109.0f, 16.0f});
    panel->setSize({604.0f, 428.0f});
    screen->addChild(panel);
    panel->addChild(ui_lib::line::create({575.0f, 2.0f}, {0.0f, -158.0f}, kPale, 0.2f));
    UIElement* passTitle = ui_lib::text::createLocalized(
        "PassTitle", "IDS_TOURNAMENTS_PASS_TITLE", {500.0f, -3.0f},
        style(Font::Name::PobedaBold, Font::Size::S35, kPale), {0.0f, -182.0f}, true);
    passTitle->addChild(wing({-20.0f, -4.0f}, Align::CenterLeft, false));
    passTitle->addChild(wing({-20.0f, -3.0f}, Align::CenterRight, true));
    panel->addChild(passTitle);
    struct Line {
        int number;
        float y;
        Font::Name font;
        Font::Size size;
        uint32_t color;
    };
    for (const Line& line : {Line{1, -111.0f, Font::Name::TahomaBold, Font::Size::S17, 0xFFFFFFFFu},
                             Line{2, -60.0f, Font::Name::TahomaRegular, Font::Size::S17, 0xFFFFFFFFu},
                             Line{3, 119.0f, Font::Name::TahomaBold, Font::Size::S17, kPale},
                             Line{4, 230.0f, Font::Name::TahomaRegular, Font::Size::S15, 0xFFA6A6A6u}}) {
        const std::string key = textKey(line.number, taken && line.number != 4);
        panel->addChild(ui_lib::text::createLocalized(("Text" + std::to_string(line.number)).c_str(),
                                                      key.c_str(), {500.0f, line.number == 1 ? -2.0f : -3.0f},
                                                      style(line.font, line.size, line.color), {0.0f, line.y},
                                                      true));
    }
    const uint32_t place = taken ? lib::ownPlace(mType) : 1u;
    panel->addChild(
        lib::createRewardIcon(lib::prizeOf(mType, place, 1), true, false, {-71.0f, 16.0f}, 0.35f));
    panel->addChild(lib::createRewardIcon(lib::prizeOf(mType, place, 2), true, false, {71.0f, 16.0f}, 0.35f));
    UIElement* buy = button::create("BuyBtn", button::Type::Normal, button::Color::Color0,
                                    [this] { _onBuyPass(); }, {0.0f, 162.0f});
    const String item = lib::passItem(mType);
    lib::setPriceLabel(buy, item);
    panel->addChild(buy);
    UIElement* girl = ui_lib::image::create("Girl", "happy_girl", {-280.0f, 12.0f});
    girl->setZOrder(10);
    screen->addChild(girl);
    game_analytics::logViewItemList(mType == lib::TournamentType::Champions
                                        ? "champions_tournament_battle_pass"
                                        : "beginners_tournament_battle_pass",
                                    {item.data() ? item.data() : ""});
}

void TournamentsPassPopup::_onBuyPass() {
    lib::buyPassAndClose(*this, mType, true);
}

void TournamentsPassPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {{"Screen.Line", {0.0f, 50.0f}, false},
         {"Screen.Title", {0.0f, 50.0f}, false},
         {"Screen.CloseBtn", {0.0f, 50.0f}, false},
         {"Screen.Panel", {-100.0f, 0.0f}, true},
         {"Screen.Girl", {100.0f, 0.0f}, true}},
        [] {}, 0.0f);
}

void TournamentsPassPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.Line", {0.0f, -50.0f}, false},
                                  {"Screen.Title", {0.0f, -50.0f}, false},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}, false},
                                  {"Screen.Panel", {100.0f, 0.0f}, false},
                                  {"Screen.Girl", {-100.0f, 0.0f}, false}});
}

} // namespace tournaments_logic::ui
