#include "sources/Features/PlayerInfo/UI/RateUsPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace player_info::ui {
namespace {

using api::RateUsLogic;

// The 32-bit float nearest to 10/9.
constexpr float kStarScale = 10.0f / 9.0f;

ui_lib::text::Info darkText() {
    ui_lib::text::Info info;
    info.size = Font::Size::S20;
    info.color = 0xFF000000u;
    return info;
}

// The store page of the config; opened only as a web address.
void openStorePage() {
    const plist::Elem links(config::getNum() > RateUsLogic::kConfig ? config::get(RateUsLogic::kConfig)
                                                                    : nullptr);
    const plist::Elem pages = links.getElem("rate").getElem("links");
    // A build may name no store page.
    const config::OptionalKeys optional;
    const plist::Elem link = pages.getElem("ios");
    if (!link.isValid())
        return;
    const char* url = link.getString("");
    if (!ui_tools::isWebAddress(url)) {
        LOG_ERROR("The rate-us link is not a web address\n");
        return;
    }
    platform::openURL(url);
}

} // namespace

void RateUsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({696.0f, 473.0f}, {0.0f, 6.0f}, 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_RATE_US_POPUP_TITLE"));
    ui_tools::placeInParent(ui_lib::text::createLocalized(
        "Description", "IDS_RATE_US_POPUP_DESC", {800.0f, -2.0f}, darkText(), {0.0f, -123.0f}, true));
    UIElement* area = ui_tools::placeInParent(
        ui_lib::text_area::create("Stars", ui_lib::text_area::Type::Plain, {629.0f, 275.0f}, {0.0f, 47.0f}));
    mStars.clear();
    for (unsigned i = 0; i < kStars; ++i) {
        UIElement* star =
            ui_lib::image::create("Image", "star_rate_us", {-214.0f + 107.0f * float(i), -3.0f}, kStarScale);
        star->getProp<UIPImage>()->setColor(0xFF000000u);
        star->setAlpha(0.2f, false);
        star->getProp<UIPButton>()->setTouchFlag(true);
        star->setEventHandler([alive = getLivenessToken(), this, i](unsigned, unsigned code, uint64_t) {
            if (alive.expired())
                return false;
            switch (code) {
            case UIPButton::Press:
                _fillStars(i);
                return true;
            case UIPButton::Released:
                _clearStars();
                return true;
            case UIPButton::Click:
                _onStarClicked(i);
                return true;
            default:
                return false;
            }
        });
        UIElement* icon = ui_lib::image::create("Icon", "star_rate_us", glm::vec2(0.0f));
        icon->setVisible(false);
        star->addChild(icon);
        area->addChild(star);
        mStars.push_back(star);
    }
    ui_tools::placeInParent(ui_lib::text::createLocalized("Click", "IDS_RATE_US_POPUP_CLICK", {600.0f, -1.0f},
                                                          darkText(), {0.0f, 150.0f}, true));
    ui_tools::clearParents();
}

void RateUsPopup::_showFilled(unsigned count) {
    for (unsigned i = 0; i < mStars.size(); ++i)
        if (UIElement* icon = mStars[i]->getChild("Icon"))
            icon->setVisible(i < count);
}

void RateUsPopup::_fillStars(unsigned star) {
    _showFilled(star + 1);
}

void RateUsPopup::_clearStars() {
    _showFilled(0);
}

void RateUsPopup::_onStarClicked(unsigned star) {
    if (star == kStars - 1) {
        if (RateUsLogic* logic = RateUsLogic::get())
            logic->disable();
        if (!game_center::reviewApp())
            openStorePage();
    }
    close();
}

void RateUsPopup::_onHideAnimFinished() {
    if (RateUsLogic* logic = RateUsLogic::get())
        logic->onShown();
}

void RateUsPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    // The star is the medal cards'.
    _addAtlases({"medal_cards"});
}

} // namespace player_info::ui
