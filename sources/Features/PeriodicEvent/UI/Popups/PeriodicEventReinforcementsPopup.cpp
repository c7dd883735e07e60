#include "sources/Features/PeriodicEvent/UI/Popups/PeriodicEventReinforcementsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/range_report.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Features/PeriodicEvent/UI/Popups/periodic_event_popup_tools.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace periodic_event::ui {
namespace {

using api::CellObjectType;
using api::PeriodicEvent;
namespace tools = popup_tools;

constexpr float kItemStep = 209.0f;
constexpr float kFlightTime = 0.5f;

std::string itemPath(int index) {
    return "Skin.Paper." + std::to_string(index);
}

const api::CellInfo* reinforcementCell(unsigned index) {
    const PeriodicEvent* event = PeriodicEvent::get();
    if (!event || int(index) <= 0)
        return nullptr;
    const api::CellInfo* cell = event->getCell(index);
    return cell && cell->objectType == CellObjectType::Reinforcement ? cell : nullptr;
}

} // namespace

bool PeriodicEventReinforcementsPopup::_validateCreationParam(Params& params) {
    uint32_t index = 0;
    if (!tools::readCellIndex(params, index))
        return false;
    mCellIndex = index;
    return true;
}

bool PeriodicEventReinforcementsPopup::_canMove() const {
    const PeriodicEvent* event = PeriodicEvent::get();
    return event && event->canMoveTo(mCellIndex, 0);
}

void PeriodicEventReinforcementsPopup::_onShow() {
    PopupPage::_onShow();
    // The cell is tested for null before its kind is read.
    const api::CellInfo* cell = reinforcementCell(mCellIndex);
    if (!cell) {
        TOLMAR_SOFT_ASSERT(!"Fail to "
                            "mAPI && mCellIndex > 0 && mAPI->getLevelCell(mCellIndex)->objectType == "
                            "api::PeriodicEvent::CellObjectType::Reinforcement"
                            " !!!");
        mFailed = true;
        return;
    }
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 537.0f}, glm::vec2(0.0f), 2));
    _createScreenBtn({});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(skin, "IDS_PERIODIC_EVENT_REINFORCEMENTS_TITLE"));
    const size_t count = cell->reinforcements.size();
    const float firstX = float(count > 0 ? count - 1 : 0) * -kItemStep * 0.5f;
    for (size_t i = 0; i < count; ++i)
        if (UIElement* item = _createItem(int(i))) {
            paper->addChild(item);
            item->setPos({firstX + kItemStep * float(i), 26.0f});
        }
    ui_tools::popParent();
    tools::addBelowFrameLine(skin, "IDS_PERIODIC_EVENT_REINFORCEMENTS_ATTENTION", {}, {0.0f, 276.0f});
    if (_canMove()) {
        UIElement* confirm =
            ui_lib::button::create("Confirm", ui_lib::button::Type::Normal, ui_lib::button::Color::Color0,
                                   "IDS_COMMON_BUTTON_CONFIRM",
                                   [alive = getLivenessToken(), this] {
                                       if (!alive.expired())
                                           _confirm();
                                   },
                                   {0.0f, 210.0f});
        confirm->setSaturation(0.0f, false);
        skin->addChild(confirm);
    }
    ui_tools::clearParents();
}

UIElement* PeriodicEventReinforcementsPopup::_createItem(int index) {
    const api::CellInfo* cell = reinforcementCell(mCellIndex);
    if (!cell || index < 0 || size_t(index) >= cell->reinforcements.size())
        return nullptr;
    const gameAPI::Unit& unit = cell->reinforcements[size_t(index)].getUnit();
    const glm::vec2 size{200.0f, 336.0f};
    UIElement* item = ui_lib::text_area::create(std::to_string(index).c_str(),
                                                ui_lib::text_area::Type::Second, size, glm::vec2(0.0f));
    item->setZOrder(5);
    UIElement* select =
        ui_lib::text_area::createTinted("Select", size + glm::vec2(5.0f), glm::vec2(0.0f), 0xFF45E054u, 1.0f);
    select->setZOrder(-2);
    UIElement* marker = ui_lib::image::create("Image", "academy_marker_donor", {6.0f, -6.0f});
    marker->setZOrder(6);
    select->addChild(marker);
    select->setVisible(false);
    item->addChild(select);
    if (_canMove()) {
        UIPButton* button = item->getProp<UIPButton>();
        button->setTouchFlag(true);
        button->setStateInfo(1, nullptr, {1.0f, 1.0f}, glm::vec2(0.95f), 0xFFFFFFFFu);
        button->setClickCallback([alive = getLivenessToken(), this, index] {
            if (!alive.expired())
                _selectItem(index);
        });
    }
    UIElement* gradient = ui_lib::image::create("Image", "gradient", {0.0f, -2.0f});
    gradient->getProp<UIPImage>()->setColor(
        units_logic::ui::lib::getRarityColor(unsigned(unit.getTier()), false));
    gradient->setSize(size);
    gradient->setZOrder(1);
    item->addChild(gradient);
    const units_logic::ui::lib::UnitInfo info(&unit);
    item->addChild(units_logic::ui::lib::card(info, false, 0.6f, glm::vec2(0.0f)));

    const ui_lib::text::Info style = tools::textStyle(Font::Name::TahomaBold, Font::Size::S20, 0xFF000000u);
    UIElement* power = ui_lib::empty::create(glm::vec2(10.0f), {0.0f, 140.0f});
    power->getProp<UIPLayout>()->setFitToContent(true);
    power->getProp<UIPLayout>()->setMode(2);
    power->addChild(ui_lib::image::create("icon_power", glm::vec2(0.0f), 0.5f));
    power->addChild(ui_lib::empty::create(glm::vec2(5.0f), glm::vec2(0.0f)));
    power->addChild(ui_lib::text::create(ui_tools::numberToString(unit.getPower(), false).data(),
                                         {120.0f, 30.0f}, style, glm::vec2(0.0f), false));
    item->addChild(power);
    const gameAPI::Unit::Name name = unit.getName();
    item->addChild(ui_lib::text::createWithUpdater(
        [name](UIElement* text) {
            if (text)
                text->getProp<UIPText>()->setText(localization_tool::getLocalizedName(name).c_str());
        },
        {140.0f, -2.0f}, style, {0.0f, -142.0f}, true));

    UIElement* infoButton = ui_lib::image::create("btn_info", {84.0f, -151.0f});
    infoButton->getProp<UIPImage>()->setNearestFilter(true);
    infoButton->getProp<UIPButton>()->setClickCallback([info] {
        units_logic::ui::UnitInfoSimplePopup::PopupParam param;
        param.mode = 0;
        param.tier = gameAPI::Unit::Tier::Num;
        param.unit = info;
        PopupPage::show(units_logic::ui::UnitInfoSimplePopup::getPageName(), Params(param), nullptr);
    });
    item->addChild(infoButton);
    return item;
}

void PeriodicEventReinforcementsPopup::_selectItem(int index) {
    if (index == mItemIndex)
        return;
    if (mItemIndex >= 0)
        if (UIElement* previous = getRoot()->getChildByPath(itemPath(mItemIndex).c_str())) {
            previous->setDisabled(false, true);
            if (UIElement* select = previous->getChild("Select"))
                select->setVisible(false);
        }
    mItemIndex = index;
    if (UIElement* confirm = getRoot()->getChildByPath("Skin.Confirm"))
        confirm->setSaturation(1.0f, false);
    if (UIElement* item = getRoot()->getChildByPath(itemPath(index).c_str())) {
        item->setDisabled(true, false);
        if (UIElement* select = item->getChild("Select"))
            select->setVisible(true);
    }
}

void PeriodicEventReinforcementsPopup::_confirm() {
    if (mItemIndex < 0) {
        InGameNotification::show(
            ui_tools::localize("IDS_PERIODIC_EVENT_REINFORCEMENTS_WARNING_WHEN_NOBODY_SELECTED"));
        return;
    }
    const api::CellInfo* cell = reinforcementCell(mCellIndex);
    if (!cell || size_t(mItemIndex) >= cell->reinforcements.size()) {
        VANTOR_REPORT_GREATER("(int)mItemIndex", "(int)cellInfo->reinforcement.equippedUnits.size()-1",
                              mItemIndex);
        return;
    }
    PeriodicEvent* event = PeriodicEvent::get();
    // Refused once the cell is used, so a second Confirm during the flight does nothing.
    if (!event->canMoveToAndAddReinforcement(mCellIndex, unsigned(mItemIndex)) ||
        !event->moveToAndAddReinforcement(mCellIndex, unsigned(mItemIndex)))
        return;
    tools::setSuccess(this);
    UIElement* card = getRoot()->getChildByPath((itemPath(mItemIndex) + ".UnitCard").c_str());
    BasePage* active = dynamic_cast<BasePage*>(ui_tools::getActivePage());
    const gameAPI::RewardItem unitReward(
        gameAPI::RewardItem::UnitInfo{gameAPI::Unit::Name(0), gameAPI::Unit::Tier(0), 1});
    UIElement* target = card && active ? active->getCollectEffectTarget(unitReward, std::string()) : nullptr;
    mFlight = card && target ? UIAffectorsWrapper::create(card, -1) : nullptr;
    if (!mFlight) {
        close();
        return;
    }
    mFlight->addAffector(new ScaleUIAffector(true, 2, false, 0.0f, kFlightTime, 1.0f, 0.2f));
    mFlight->addAffector(new AlphaUIAffector(true, false, 2, 0.3f, kFlightTime, 1.0f, 0.0f));
    mFlight->addAffector(
        new PositionUIAffector(target->getAbsCenter() - card->getAbsCenter(), true, 2, 0.0f, kFlightTime));
    mFlight->addAffector(new VisibleUIAffector(false, kFlightTime));
    mFlight->finishCallback = [alive = getLivenessToken(), this](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        mFlight = nullptr;
        close();
    };
}

void PeriodicEventReinforcementsPopup::_onFirstUpdate() {
    // A popup that could not be built has no way out of its own.
    if (mFailed)
        mCloseTimer = tools::closeSoon(this);
}

void PeriodicEventReinforcementsPopup::_onClose() {
    // The flight ends with the popup, so its finish never closes a closed popup.
    UIAffectorsWrapper::destroy(mFlight);
    mCloseTimer.reset();
    PopupPage::_onClose();
}

} // namespace periodic_event::ui
