#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionEquipmentPopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace war_base::ui {
namespace {

using api::ArsenalBuilding;
using Code = api::Building::ReturnInfo::Code;

constexpr glm::vec2 kLabelArea{600.0f, 30.0f};

ui_lib::text::Info blackText(Font::Name font) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = Font::Size::S17;
    style.color = 0xFF000000u;
    return style;
}

UIElement* anchored(UIElement* elem, unsigned anchor) {
    ui_tools::setAnchor(elem, anchor);
    return elem;
}

std::string format(const char* pattern, unsigned int first, int second) {
    char text[32];
    std::snprintf(text, sizeof(text), pattern, first, second);
    return text;
}

} // namespace

ArsenalBuilding* ProductionEquipmentPopup::_arsenal() const {
    const api::WarBase* base = api::WarBase::get();
    return base ? dynamic_cast<ArsenalBuilding*>(base->getBuilding(mBuildingId)) : nullptr;
}

bool ProductionEquipmentPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mBuildingId = params.getValue<unsigned int>();
    return _arsenal() != nullptr;
}

void ProductionEquipmentPopup::_onShow() {
    PopupPage::_onShow();
    const ArsenalBuilding* arsenal = _arsenal();
    if (!arsenal) {
        _failCreation();
        return;
    }
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({696.0f, 529.0f}, {0.0f, 32.0f}, 2));
    _createScreenBtn(nullptr);
    UIElement* resources = ui_lib::resources::have(
        {gameAPI::resource::Type::Gold, gameAPI::resource::Type::Money}, {129.0f, 32.0f});
    ui_tools::setAlign(resources, UIElement::Align::TopRight);
    ui_tools::placeInParent(resources);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(
        paper, "IDS_BUILDINGS_INFO_TITLE",
        {{"&building", building_tool::getLocalizedName(api::Building::Type::Arsenal), nullptr, false},
         {"&level", std::to_string(arsenal->getLevel()), nullptr, false}}));
    UIElement* content =
        ui_tools::placeInParent(ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f)));
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    ui_tools::popParent();
    ui_tools::placeInParent(ui_lib::empty::create("Buttons", glm::vec2(10.0f), {0.0f, 207.0f}));
    ui_tools::clearParents();
    _updateWindow(true);
}

void ProductionEquipmentPopup::_updateWindow(bool recreate) {
    UIElement* content = getRoot()->getChildByPath("Skin.Paper.Content");
    const ArsenalBuilding* arsenal = _arsenal();
    if (!content || !arsenal)
        return;
    if (recreate) {
        content->removeAllChildren(true);
        mIsProducing = false;
        mUpdateTimer.reset();
    }
    ui_tools::clearParents();
    ui_tools::pushParent(content);
    UIElement* process =
        ui_tools::placeInParent(ui_lib::text_area::create("Process", {629.0f, 214.0f}, {0.0f, -17.0f}));
    ui_tools::pushParent(process);
    const ui_lib::text::Info bold = blackText(Font::Name::TahomaBold);
    const ui_lib::text::Info regular = blackText(Font::Name::TahomaRegular);
    ui_tools::placeInParent(
        anchored(ui_lib::text::create("ItemNum", "", kLabelArea, bold, {167.0f, 45.0f}, false),
                 UIElement::Anchor::CenterRight));
    ui_tools::placeInParent(
        anchored(ui_lib::text::create("TimeLeft", "", kLabelArea, bold, {167.0f, 76.0f}, false),
                 UIElement::Anchor::CenterRight));
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_BUILDINGS_PRODUCTION_EQUIP_PROCESS",
                                                          kLabelArea, regular, {0.0f, -82.0f}, true));
    ui_tools::placeInParent(
        anchored(ui_lib::text::createLocalized("IDS_BUILDINGS_PRODUCTION_EQUIP_ITEMS_NUM", kLabelArea,
                                               regular, {-167.0f, 45.0f}, false),
                 UIElement::Anchor::CenterLeft));
    ui_tools::placeInParent(
        anchored(ui_lib::text::createLocalized("IDS_BUILDINGS_PRODUCTION_EQUIP_TIME_LEFT", kLabelArea,
                                               regular, {-167.0f, 76.0f}, false),
                 UIElement::Anchor::CenterLeft));
    ui_tools::placeInParent(ui_lib::progress_bar::createColor2("Bar", {531.0f, 23.0f}, {0.0f, -20.0f}, true));
    const unsigned int id = mBuildingId;
    ui_tools::placeInParent(ui_lib::button::info3(
        [id] { PopupPage::show(ProductionChancePopup::getPageName(), Params(id), nullptr); },
        {288.0f, -80.0f}));
    ui_tools::popParent();
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_BUILDINGS_PRODUCTION_EQUIP_COST_AND_TIME",
                                                          {600.0f, 55.0f}, regular, {0.0f, 128.0f}, true));
    ui_tools::placeInParent(ui_lib::resources::costV2(
        arsenal->getProductionCost(1), false, ArsenalBuilding::getProductionDuration(arsenal->getLevel()),
        {0.0f, 163.0f}, false));
    ui_tools::clearParents();

    if (UIElement* buttons = getRoot()->getChildByPath("Skin.Buttons")) {
        buttons->removeAllChildren(true);
        const auto guarded = [alive = getLivenessToken()](std::function<void()> action) {
            return [alive, action = std::move(action)] {
                if (!alive.expired())
                    action();
            };
        };
        UIElement* cancel = ui_lib::button::create(
            "CancelButton", ui_lib::button::Type::Normal, ui_lib::button::Color::Color3,
            guarded([this] { _onProductionCancel(); }), {-133.0f, 0.0f});
        ui_lib::button::setText("IDS_COMMON_BUTTON_CANCEL", Font::Size::S20, cancel, 2);
        buttons->addChild(cancel);
        UIElement* start = ui_lib::button::create("StartButton", nullptr,
                                                  guarded([this] { _onProductionStart(1); }), {133.0f, 0.0f});
        ui_lib::button::setText("IDS_BUILDINGS_PRODUCTION_EQUIP_ORDER_1", Font::Size::S20, start, 2);
        buttons->addChild(start);
    }
    _updateProductionContent(true);
}

void ProductionEquipmentPopup::_updateProductionContent(bool force) {
    const ArsenalBuilding* arsenal = _arsenal();
    if (!arsenal)
        return;
    const bool producing = arsenal->hasOrders();
    // The client sends no cancel action, so cancelling is never offered.
    if (UIElement* cancel = getRoot()->getChildByPath("Skin.Buttons.CancelButton"))
        cancel->setDisabled(true, true);
    UIElement* process = getRoot()->getChildByPath("Skin.Paper.Content.Process");
    if (!process)
        return;
    const unsigned int count = producing ? arsenal->getOrdersCount() : 0;
    const int max = static_cast<int>(ArsenalBuilding::getMaxAmount(arsenal->getLevel()));
    if (UIElement* items = process->getChild("ItemNum"))
        items->getProp<UIPText>()->setPlainText(count != 0 ? format("%u/%d", count, max).c_str()
                                                           : format("--/%d", max, 0).c_str());
    if (UIElement* left = process->getChild("TimeLeft")) {
        std::string text = "--";
        if (producing) {
            int64_t finish = 0;
            int64_t duration = 0;
            arsenal->getLastOrder(finish, duration);
            text = ui_tools::timeToShortString(api_tools::getSecondsUntil(finish), false).data();
        }
        left->getProp<UIPText>()->setPlainText(text.c_str());
    }
    UIElement* bar = process->getChild("Bar");
    if (!bar)
        return;
    if (producing == mIsProducing && !force) {
        if (producing)
            ui_lib::progress_bar::setPercent(bar, _getProductionProgress());
        return;
    }
    mIsProducing = producing;
    mUpdateTimer.reset();
    if (!producing) {
        ui_lib::progress_bar::setLabel(nullptr, "IDS_BUILDINGS_PRODUCTION_EQUIP_STOPED", bar, 0.0f);
        return;
    }
    ui_lib::progress_bar::setPercent(bar, _getProductionProgress());
    mUpdateTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _updateProductionContent(false);
        },
        true, "", 1.0f);
}

float ProductionEquipmentPopup::_getProductionProgress() const {
    const ArsenalBuilding* arsenal = _arsenal();
    int64_t finish = 0;
    int64_t duration = 0;
    if (arsenal)
        arsenal->getCurrentOrder(finish, duration);
    if (duration <= 0) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "duration > 0"
                            " !!!");
        return 0.0f;
    }
    const double left = std::max(static_cast<double>(api_tools::getSecondsUntil(finish)) / duration, 0.0);
    // A clock gone back leaves more than the duration: nothing done yet.
    return left > 1.0 ? 0.0f : static_cast<float>(1.0 - left);
}

void ProductionEquipmentPopup::_onProductionStart(unsigned int count) {
    ArsenalBuilding* arsenal = _arsenal();
    if (!arsenal)
        return;
    const api::Building::ReturnInfo info = arsenal->canStartProduction(count);
    switch (info.code) {
    case Code::LimitReached:
        InGameNotification::show(ui_tools::localize("IDS_BUILDINGS_PRODUCTION_EQUIP_WARNING_MAX_AMOUNT"));
        break;
    case Code::NotEnoughResources:
        resource_tool::showNotEnoughtWarning(info.resources);
        break;
    case Code::Ok:
        arsenal->startProduction(count);
        _updateProductionContent(false);
        break;
    default:
        break;
    }
}

void ProductionEquipmentPopup::_onProductionCancel() {
    YesNoDialog::DialogButton buttons[] = {{0, ui_tools::localize("IDS_COMMON_BUTTON_YES"),
                                            [alive = getLivenessToken(), this] {
                                                if (!alive.expired()) {
                                                    if (ArsenalBuilding* arsenal = _arsenal())
                                                        arsenal->cancelProduction();
                                                    _updateProductionContent(false);
                                                }
                                                return YesNoDialog::CloseAnimated;
                                            }},
                                           {3, ui_tools::localize("IDS_COMMON_BUTTON_NO")}};
    YesNoDialog::PopupParam param(0, "IDS_BUILDINGS_PRODUCTION_EQUIP_CANCEL_CONFIRM_TITLE",
                                  "IDS_BUILDINGS_PRODUCTION_EQUIP_CANCEL_CONFIRM_DESC", buttons, 2, false,
                                  false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Params(pointer), nullptr);
}

} // namespace war_base::ui
