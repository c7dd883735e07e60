#include "sources/Features/TournamentsLogic/UI/TournamentsConfirmPopup.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/ActivityReward/UI/activity_reward_ui_lib.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Features/TournamentsLogic/UI/tournaments_popup_parts.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace tournaments_logic::ui {
namespace {

namespace button = ui_lib::button;

ui_lib::text::Info bodyStyle() {
    ui_lib::text::Info info;
    info.font = Font::Name::TahomaRegular;
    info.size = Font::Size::S17;
    info.color = 0xFF000000u;
    return info;
}

} // namespace

void TournamentsConfirmPopup::registerPopup() {
    static PopupCreator<TournamentsConfirmPopup> creator(getPageName());
}

bool TournamentsConfirmPopup::_validateCreationParam(Params& params) {
    return lib::acceptType(params, mType);
}

void TournamentsConfirmPopup::_onShow() {
    PopupPage::_onShow();
    const uint32_t place = lib::ownPlace(mType);
    const gameAPI::Reward common = lib::prizeOf(mType, place, 0);
    const gameAPI::Reward premium1 = lib::prizeOf(mType, place, 1);
    const gameAPI::Reward premium2 = lib::prizeOf(mType, place, 2);

    UIElement* skin = ui_lib::skin::create({856.0f, 536.0f}, {0.0f, 5.0f}, 2);
    getRoot()->addChild(skin);
    _createScreenBtn([] {});
    UIElement* paper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(paper);
    paper->addChild(button::close(false));
    paper->addChild(ui_lib::header::create(paper, "IDS_TOURNAMENTS_CONFIRM_TITLE"));

    UIElement* text = ui_lib::text::createLocalized("IDS_TOURNAMENTS_CONFIRM_TEXT", {700.0f, -2.0f},
                                                    bodyStyle(), {0.0f, -127.0f}, true);
    ui_tools::setAnchor(text, 1);
    paper->addChild(text);
    paper->addChild(ui_lib::text::createLocalized("IDS_TOURNAMENTS_CONFIRM_COMMON_REWARD", {200.0f, -1.0f},
                                                  bodyStyle(), {-177.0f, -22.0f}, true));
    paper->addChild(ui_lib::text::createLocalized("IDS_TOURNAMENTS_CONFIRM_BONUS_REWARD", {300.0f, -1.0f},
                                                  bodyStyle(), {177.0f, -22.0f}, true));
    for (float x : {-73.0f, 104.0f, 250.0f})
        paper->addChild(ui_lib::line::create({2.0f, 179.0f}, {x, 97.0f}, 0xffd7c4a3u, 1.0f));

    paper->addChild(activity_reward::ui::lib::createItem(common, {-177.0f, 97.0f}, false));
    paper->addChild(activity_reward::ui::lib::createItem(common, {31.0f, 97.0f}, true));
    paper->addChild(activity_reward::ui::lib::createItem(premium1, {177.0f, 97.0f}, true));
    paper->addChild(activity_reward::ui::lib::createItem(premium2, {323.0f, 97.0f}, true));

    skin->addChild(button::create(
        "GetBtn", button::Type::Normal, button::Color::Color2, "IDS_COMMON_BUTTON_GET",
        [this] { PopupPage::show("TournamentsResultPopup", Params(UniParam<1024u>(mType)), this); },
        {-177.0f, 210.0f}));
    UIElement* buy = button::create("BuyBtn", button::Type::Normal, button::Color::Color0,
                                    [this] { _onBuyBonus(); }, {177.0f, 210.0f});
    lib::setPriceLabel(buy, lib::passItem(mType));
    skin->addChild(buy);
}

void TournamentsConfirmPopup::_onBuyBonus() {
    lib::buyPassAndClose(*this, mType, false);
}

void TournamentsConfirmPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "TournamentsResultPopup")
        _close();
}

} // namespace tournaments_logic::ui
