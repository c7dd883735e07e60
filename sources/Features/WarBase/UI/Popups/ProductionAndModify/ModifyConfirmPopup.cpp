#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyResultPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

namespace war_base::ui {
namespace {

using equip_logic::api::EquipLogic;
namespace equip_lib = equip_logic::ui::lib;

UIElement* topRight(UIElement* elem) {
    ui_tools::setAlign(elem, UIElement::Align::TopRight);
    return elem;
}

} // namespace

bool ModifyConfirmPopup::_canCreate() {
    return EquipLogic::get() != nullptr;
}

bool ModifyConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mEquipUid = params.getValue<unsigned int>();
    return PlayerProfile::getEquip(mEquipUid) != nullptr;
}

void ModifyConfirmPopup::_onShow() {
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(mEquipUid);
    PopupPage::_onShow();
    if (!equip) {
        _failCreation();
        return;
    }
    const equip_lib::EquipInfo info(equip.get());
    const gameAPI::Resources emblems = EquipLogic::getModificationEmblemsPrice(info.tier, info.faction);
    const gameAPI::Resources money = EquipLogic::getModificationMoneyPrice(info.tier);

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::pushParent(screen);
    const auto guarded = [alive = getLivenessToken()](std::function<void()> action) {
        return [alive, action = std::move(action)] {
            if (!alive.expired())
                action();
        };
    };
    UIElement* close =
        ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                   guarded([this] { _close(); }), {34.0f, 32.0f}, false);
    ui_tools::placeInParent(topRight(close));
    UIElement* help = ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help",
                                                 guarded([this] { _showHelp(); }), {93.0f, 32.0f}, false);
    ui_tools::placeInParent(topRight(help));
    std::vector<gameAPI::resource::Type> held{gameAPI::resource::Type::Gold, gameAPI::resource::Type::Money};
    if (!emblems.entries().empty())
        held.push_back(emblems.entries().front().type);
    ui_tools::placeInParent(topRight(ui_lib::resources::have(held, {129.0f, 32.0f})));

    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 593.0f}, {0.0f, 30.0f}, 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(equip_lib::promoteCardItem(info, {-218.0f, -74.0f}));
    ui_tools::placeInParent(equip_lib::modifyAttributes(info, {-80.0f, 114.0f}, 142.0f));
    equip_lib::EquipInfo modified = info;
    modified.modifiedWithEmblem = true;
    ui_tools::placeInParent(equip_lib::promoteCardItem(modified, {218.0f, -74.0f}));
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", {0.0f, -71.0f});
    arrow->getProp<UIPImage>()->setColor(0xFF114E00u);
    ui_tools::placeInParent(arrow);

    UIElement* cost =
        ui_tools::placeInParent(ui_lib::empty::create("CostPanel", glm::vec2(10.0f), {0.0f, 201.0f}));
    cost->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    cost->getProp<UIPLayout>()->setFitToContent(true);
    ui_lib::text::Info style;
    style.size = Font::Size::S17;
    style.color = 0xFF000000u;
    cost->addChild(
        ui_lib::text::createLocalized("IDS_COMMON_COST", {200.0f, 0.0f}, style, glm::vec2(0.0f), false));
    cost->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
    gameAPI::Resources price = emblems;
    for (const gameAPI::ResourceInfo& entry : money.entries())
        price.addResource(entry);
    cost->addChild(ui_lib::resources::costV2(price, true, glm::vec2(0.0f), true));
    ui_tools::popParent();

    ui_tools::placeInParent(ui_lib::button::create(
        "CancelButton", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3,
        "IDS_COMMON_BUTTON_CANCEL", guarded([this] { PopupPage::close(); }), {-131.0f, 238.0f}));
    ui_tools::placeInParent(ui_lib::button::create("ModifyButton", "IDS_BUILDINGS_MODIFY_EQUIP_BUTTON_MODIFY",
                                                   guarded([this] { _onModify(); }), {131.0f, 238.0f}));
    ui_tools::clearParents();
}

void ModifyConfirmPopup::_onModify() {
    const std::shared_ptr<gameAPI::Equip> equip = PlayerProfile::getEquip(mEquipUid);
    EquipLogic* logic = EquipLogic::get();
    if (!equip || !logic)
        return;
    switch (logic->getModifyError(mEquipUid)) {
    case EquipLogic::ModifyError::NotEnoughMoney:
        resource_tool::showNotEnoughtWarning(EquipLogic::getModificationMoneyPrice(equip->getTier()));
        break;
    case EquipLogic::ModifyError::NotEnoughEmblems:
        InGameNotification::show(ui_tools::localize("IDS_EQUIPS_NOT_ENOUGH_EMBLEMS"));
        break;
    case EquipLogic::ModifyError::NotModifiable:
        break;
    case EquipLogic::ModifyError::NoErrors: {
        const unsigned int uid = mEquipUid;
        logic->modify(uid);
        event::send<game_event::Id::EquipModified>(uid);
        PopupPage::show(ModifyResultPopup::getPageName(), Params(uid), nullptr);
        closeImmediately();
        break;
    }
    }
}

void ModifyConfirmPopup::_showHelp() {
    PopupPage::show("HelpPopup",
                    Params(HelpPopup::PopupParam{
                        "IDS_EQUIPS_UPGRADE_HELP_TITLE", "IDS_EQUIPS_UPGRADE_HELP_TEXT", {}, false}),
                    nullptr);
}

void ModifyConfirmPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {{"Screen.HaveResourcesPanel", {0.0f, 50.0f}, false},
         {"Screen.CloseBtn", {0.0f, 50.0f}, false},
         {"Screen.HelpBtn", {0.0f, 50.0f}, false},
         {"Screen.Skin", {0.0f, -50.0f}, true}},
        [] {}, 0.3f);
}

void ModifyConfirmPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.HaveResourcesPanel", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.HelpBtn", {0.0f, -50.0f}},
                                  {"Screen.Skin", {0.0f, 50.0f}}});
}

} // namespace war_base::ui
