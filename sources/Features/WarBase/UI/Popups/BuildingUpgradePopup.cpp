#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/building_cards.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <string>

namespace war_base::ui {
namespace {

using Code = api::Building::ReturnInfo::Code;
using Mode = BuildingUpgradePopup::Mode;
using Type = api::Building::Type;
using building_cards::textStyle;
using building_tool::param;

constexpr float kSkinWidth = 792.0f;
constexpr float kUpgradeSkinHeight = 545.0f;
constexpr float kInfoSkinHeight = 369.0f;
constexpr float kInfoSkinRaise = 54.0f;
constexpr float kColumnWidth = 504.0f;
constexpr float kColumnMargin = 24.0f;
constexpr float kPictureMargin = 20.0f;
// The picture and the description start under the header band, which stands
// centred 39 below the paper's top and is 44 high.
constexpr float kContentTop = 39.0f + 44.0f / 2.0f + 5.0f;
constexpr float kDescriptionHeight = 70.0f;
constexpr float kListHeight = 120.0f;
constexpr float kRowStep = 27.0f;
constexpr float kNameX = -252.0f;
constexpr float kButtonsHeight = 90.0f;
constexpr float kButtonFromBottom = 45.0f;
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kNextColor = 0xFF114E00u;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;
constexpr uint32_t kMessageColor = 0xFFFF0000u;

api::Building* findBuilding(unsigned int id) {
    const api::WarBase* base = api::WarBase::get();
    return base && id != 0 ? base->getBuilding(id) : nullptr;
}

UIElement* child(UIElement* parent, UIElement* elem) {
    parent->addChild(elem);
    return elem;
}

UIElement* valueText(const char* name, const char* text, float rightX, uint32_t color) {
    UIElement* elem = ui_lib::text::create(name, text, glm::vec2(210.0f, -1.0f),
                                           textStyle(Font::Name::TahomaBold, Font::Size::S20, color),
                                           glm::vec2(rightX, 0.0f), false);
    elem->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterRight);
    return elem;
}

UIElement* arrow() {
    UIElement* elem =
        ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(BuildingUpgradePopup::kArrowX, 0.0f));
    elem->getProp<UIPImage>()->setColor(kNextColor);
    return elem;
}

// Stage in the upper and mission in the lower 16 bits, both counted from 1.
std::vector<UIPLocalizable::FormatParam> campaignParams(uint32_t value) {
    const unsigned int stage = value >> 16;
    const unsigned int mission = value & 0xFFFFu;
    return {param("&stage", std::to_string(campaign::ui::lib::toDisplayNumber(stage - 1))),
            param("&mission", std::to_string(campaign::ui::lib::toDisplayNumber(stage - 1, mission - 1)))};
}

} // namespace

bool BuildingUpgradePopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    const int mode = static_cast<int>(param.mode);
    const int type = static_cast<int>(param.type);
    if (mode < 0 || mode > static_cast<int>(Mode::Info) || type < 0 || type >= static_cast<int>(Type::Num))
        return false;
    // Upgrade and information read the building's level: it must exist.
    if (param.mode != Mode::Preview && !findBuilding(param.buildingId))
        return false;
    mParam = param;
    return true;
}

void BuildingUpgradePopup::_onShow() {
    PopupPage::_onShow();
    if (mParam.mode == Mode::Info)
        mValueX = kInfoValueX;
    _createSkin();
    _setListening(true);
}

void BuildingUpgradePopup::_onClose() {
    _setListening(false);
    mTimers.clear();
}

void BuildingUpgradePopup::_setListening(bool listen) {
    api::Building* building = findBuilding(mParam.buildingId);
    if (!building)
        return;
    std::vector<api::Building*> followed{building};
    const api::WarBase* base = api::WarBase::get();
    if (building->getType() != Type::Headquarters && base && base->getHQ())
        followed.push_back(base->getHQ());
    for (api::Building* each : followed) {
        if (listen)
            each->addListener(this);
        else
            each->removeListener(this);
    }
}

void BuildingUpgradePopup::_createSkin() {
    const bool upgrade = mParam.mode == Mode::Upgrade;
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(
        ui_lib::skin::create(glm::vec2(kSkinWidth, upgrade ? kUpgradeSkinHeight : kInfoSkinHeight),
                             glm::vec2(0.0f, upgrade ? 0.0f : -kInfoSkinRaise), 2));
    _createScreenBtn(std::function<void()>());
    _createResourcesPanel({gameAPI::resource::Type::Gold, gameAPI::resource::Type::Steel});
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(upgrade ? ui_lib::paper::createInPopupWithBottom(skin)
                                                       : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));

    UIElement* picture =
        child(paper, ui_lib::image::create("Picture", building_tool::getIconName(mParam.type).c_str(),
                                           glm::vec2(kPictureMargin, kContentTop)));
    picture->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    UIElement* mask = child(picture, ui_lib::empty::create("Mask", glm::vec2(10.0f), glm::vec2(0.0f)));
    mask->getProp<UIPMask>()->setMaterial("icon_building_info_mask", false);
    picture->setMask(mask, false);
    UIElement* back =
        child(picture, ui_lib::image::create("Back", "icon_building_info_mask", glm::vec2(0.0f, 2.0f)));
    back->setZOrder(-1);
    back->setAlpha(0.2f, false);

    const float columnX = paper->getSize().x - kColumnWidth - kColumnMargin;
    UIElement* description =
        child(paper, ui_lib::text::createWithUpdater(
                         "Description", building_tool::getLocalizedDescCallback(mParam.type, false),
                         glm::vec2(500.0f, kDescriptionHeight),
                         textStyle(Font::Name::TahomaRegular, Font::Size::S17, kTextColor),
                         glm::vec2(columnX, kContentTop), false));
    description->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    const float firstLineY = kContentTop + kDescriptionHeight + 5.0f;
    std::vector<float> lines{firstLineY};
    if (upgrade)
        lines.push_back(firstLineY + kListHeight + 40.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        UIElement* line =
            child(paper, ui_lib::line::create(i == 0 ? "Line" : "Line2", glm::vec2(kColumnWidth, 2.0f),
                                              glm::vec2(columnX, lines[i]), kLineColor, 1.0f));
        line->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    }

    UIElement* buttons =
        child(skin, ui_lib::empty::create("Buttons", glm::vec2(skin->getSize().x - 80.0f, kButtonsHeight),
                                          glm::vec2(0.0f)));
    buttons->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    buttons->getProp<UIPLayout>()->setMode(UIPLayout::Row);
    _recreateContent();
}

UIElement* BuildingUpgradePopup::_createRowElem(const char* name,
                                                const std::function<void(UIElement*)>& nameUpdater) {
    UIElement* row = ui_lib::empty::create(name, glm::vec2(10.0f, 30.0f), glm::vec2(0.0f));
    UIElement* label = child(row, ui_lib::text::createWithUpdater(
                                      "Name", nameUpdater, glm::vec2(280.0f, -1.0f),
                                      textStyle(Font::Name::TahomaRegular, Font::Size::S17, kTextColor),
                                      glm::vec2(kNameX, 0.0f), false));
    label->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterLeft);
    return row;
}

void BuildingUpgradePopup::_recreateContent() {
    UIElement* paperElem = getRoot() ? getRoot()->findChild("Paper") : nullptr;
    if (!TOLMAR_SOFT_ASSERT(paperElem))
        return;
    mTimers.clear();
    api::Building* building = findBuilding(mParam.buildingId);

    if (UIElement* old = paperElem->getChild("Header"))
        old->destroy();
    if (mParam.mode == Mode::Preview) {
        paperElem->addChild(
            ui_lib::header::create(paperElem, building_tool::getLocalizedName(mParam.type).c_str()));
    } else {
        const unsigned int level = building ? building->getLevel() : 0;
        paperElem->addChild(
            ui_lib::header::create(paperElem, "IDS_BUILDINGS_INFO_TITLE",
                                   {param("&building", building_tool::getLocalizedName(mParam.type)),
                                    param("&level", std::to_string(level))}));
    }

    const float columnX = paperElem->getSize().x - kColumnWidth - kColumnMargin;
    const float listY = kContentTop + kDescriptionHeight + 15.0f;
    _updateAttributes();
    if (!mAttributes.empty()) {
        if (UIElement* old = paperElem->getChild("Attributes"))
            old->destroy();
        UIElement* list =
            child(paperElem, ui_lib::empty::create("Attributes", glm::vec2(kColumnWidth, kListHeight),
                                                   glm::vec2(columnX, listY)));
        list->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
        UIElement* scrollerElem =
            child(list, ui_lib::scroller::createVertical("Scroller", glm::vec2(kColumnWidth, kListHeight),
                                                         glm::vec2(0.0f)));
        UIPScroller* scroller = scrollerElem->getProp<UIPScroller>();
        for (size_t i = 0; i < mAttributes.size(); ++i) {
            const AttributeRow& entry = mAttributes[i];
            UIElement* row = _createRowElem(std::to_string(i).c_str(), entry.nameUpdater);
            row->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
            row->setPos(glm::vec2(0.0f, kRowStep * float(i)), true);
            if (entry.icon) {
                row->addChild(entry.icon());
                if (entry.nextIcon) {
                    row->addChild(arrow());
                    row->addChild(entry.nextIcon());
                }
            } else if (!entry.value.empty()) {
                row->addChild(valueText("Value", entry.value.data(), mValueX, kTextColor));
                if (!entry.nextValue.empty()) {
                    row->addChild(arrow());
                    row->addChild(valueText("NextValue", entry.nextValue.data(), kNextValueX, kNextColor));
                }
            }
            scroller->addElement(row);
        }
        scroller->updateContent();
    }

    if (UIElement* old = paperElem->getChild("Power"))
        old->destroy();
    UIElement* power = child(paperElem, _createRowElem("Power", [](UIElement* label) {
                                 ui_tools::changeText(label, ui_tools::localize("IDS_BUILDINGS_INFO_POWER"));
                             }));
    power->setSize(glm::vec2(kColumnWidth, 10.0f));
    power->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    power->setPos(glm::vec2(columnX, listY + kListHeight + 15.0f), true);
    if (UIElement* label = power->getChild("Name")) {
        UIElement* icon =
            child(power, ui_lib::image::create("Icon", "icon_power_base",
                                               glm::vec2(kNameX + label->getSize().x - 5.0f, 0.0f), 0.5f));
        icon->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterLeft);
        // It overlaps the label's box's end by design.
        icon->getProp<UIPOverlay>();
    }
    unsigned int currentPower = api::Building::getPower(mParam.type, 1);
    bool hasNext = false;
    unsigned int nextPower = 0;
    if (building) {
        const unsigned int level = building->getLevel();
        currentPower = api::Building::getPower(mParam.type, level);
        hasNext = mParam.mode == Mode::Upgrade && level < api::Building::getMaxLevel(mParam.type);
        if (hasNext)
            nextPower = api::Building::getPower(mParam.type, level + 1);
    }
    power->addChild(
        valueText("Value", ui_tools::numberToString(currentPower, false).data(), mValueX, kTextColor));
    if (hasNext) {
        power->addChild(arrow());
        power->addChild(valueText("NextValue", ui_tools::numberToString(nextPower, false).data(), kNextValueX,
                                  kNextColor));
    }

    if (mParam.mode == Mode::Upgrade && building)
        _createUpgradeInfo(paperElem, *building);

    ui_tools::clearParents();
    if (UIElement* buttons = getRoot()->getChildByPath("Skin.Buttons"))
        ui_tools::pushParent(buttons);
}

void BuildingUpgradePopup::_createUpgradeInfo(UIElement* paper, api::Building& building) {
    if (UIElement* old = paper->getChild("UpgradeInfo"))
        old->destroy();
    UIElement* info = child(paper, ui_lib::empty::create("UpgradeInfo", paper->getSize(), glm::vec2(0.0f)));
    info->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    const float columnCentre = paper->getSize().x - kColumnMargin - kColumnWidth / 2.0f;
    const float stateY = kContentTop + kDescriptionHeight + 5.0f + kListHeight + 55.0f;
    const glm::vec2 buttonPos(columnCentre, paper->getSize().y - kButtonFromBottom);
    const auto message = [&](const char* key, const ui_lib::text::Params& params) {
        UIElement* text = child(info, ui_lib::text::createLocalized(
                                          "Message", key, params, glm::vec2(600.0f, 30.0f),
                                          textStyle(Font::Name::TahomaBold, Font::Size::S25, kMessageColor),
                                          glm::vec2(columnCentre, stateY), false));
        text->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::Center);
    };
    const auto placeButton = [&](UIElement* button) {
        button->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::Center);
        button->setPos(buttonPos, true);
        info->addChild(button);
        return button;
    };
    const auto tap = [alive = getLivenessToken(), this](void (BuildingUpgradePopup::*action)()) {
        return [alive, this, action] {
            if (!alive.expired())
                (this->*action)();
        };
    };

    const api::Building::ReturnInfo check = building.canUpgrade();
    switch (check.code) {
    case Code::MaxLevel:
        message("IDS_BUILDINGS_INFO_MAX_LEVEL", {});
        break;
    case Code::LowHQLevel:
        message("IDS_BUILDINGS_REQUIRES_HQ",
                {param("&level", std::to_string(static_cast<int>(check.value)))});
        placeButton(ui_lib::button::createColor1("IDS_BUILDINGS_BUTTON_UPGRADE_HQ",
                                                 tap(&BuildingUpgradePopup::_onUpgradeHQ), glm::vec2(0.0f)));
        break;
    case Code::WrongUpgradeState: {
        message("IDS_BUILDINGS_INFO_UPGRADING", {});
        UIElement* button = placeButton(
            ui_lib::button::createColor2(tap(&BuildingUpgradePopup::_onFinishNow), glm::vec2(0.0f)));
        UIElement* content = ui_lib::button::setIconValueAndTitle(
            ui_lib::resources::getIconName(gameAPI::resource::Type::Gold).c_str(), 0,
            "IDS_COMMON_BUTTON_FINISH_NOW", button, 0.0f);
        if (UIElement* value = content ? content->getChildByPath("Align.Value") : nullptr) {
            const unsigned int id = building.getId();
            _updateFinishNowPrice(value, &building);
            Timer::addOwned(mTimers, VantorTimer::create(
                                         [alive = getLivenessToken(), this, value, id] {
                                             if (!alive.expired())
                                                 _updateFinishNowPrice(value, findBuilding(id));
                                         },
                                         true, "", 1.0f));
        }
        break;
    }
    case Code::CampaignProgressRequired:
        message("IDS_BUILDINGS_REQUIRES_CAMPAIGN", campaignParams(check.value));
        placeButton(ui_lib::button::createColor1(
            "IDS_BUILDINGS_BUTTON_CAMPAIGN",
            [alive = getLivenessToken(), this] {
                if (alive.expired())
                    return;
                closeImmediately();
                BasePage::changePage(String("CampaignPage"), Params(),
                                     kPageFadeTime);
            },
            glm::vec2(0.0f)));
        break;
    default: {
        UIElement* label =
            child(info, ui_lib::text::createLocalized(
                            "PriceLabel", "IDS_BUILDINGS_INFO_PRICE_DURATION", glm::vec2(600.0f, 30.0f),
                            textStyle(Font::Name::TahomaRegular, Font::Size::S17, kTextColor),
                            glm::vec2(columnCentre, stateY - 15.0f), false));
        label->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::Center);
        UIElement* cost =
            child(info, ui_lib::resources::costV2(building.getNextLevelCost(), true,
                                                  building.getNextLevelUpgradeDuration(),
                                                  glm::vec2(columnCentre, stateY + 20.0f), true));
        cost->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::Center);
        placeButton(ui_lib::button::create(
            "IDS_COMMON_BUTTON_UPGRADE",
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    _onUpgrade(false);
            },
            glm::vec2(0.0f)));
        break;
    }
    }
}

void BuildingUpgradePopup::_updateFinishNowPrice(UIElement* valueElem, api::Building* building) {
    if (!valueElem || !building)
        return;
    const uint64_t gold = building->getFinishNowPrice().getAmount(gameAPI::resource::Type::Gold);
    ui_tools::changeText(
        valueElem, gold > 0 ? ui_tools::numberToString(static_cast<unsigned long long>(gold), false).data()
                            : ui_tools::localize("IDS_COMMON_BUTTON_FREE"));
}

void BuildingUpgradePopup::_onUpgrade(bool retry) {
    api::Building* building = findBuilding(mParam.buildingId);
    if (!building)
        return;
    if (!retry) {
        building_tool::tryAction([building] { return building->canUpgrade(); },
                                 [building] { building->startUpgrade(); }, this);
    } else if (building->canUpgrade().code == Code::Ok) {
        building->startUpgrade();
    }
}

void BuildingUpgradePopup::onPopupClosed(const std::string& name, const Params&) {
    if (name == "BuildersAreBusyPopup")
        _onUpgrade(true);
}

void BuildingUpgradePopup::_onFinishNow() {
    api::Building* building = findBuilding(mParam.buildingId);
    if (!building)
        return;
    building_tool::tryAction([building] { return building->canFinishNow(); },
                             [building] { building->finishNow(); }, nullptr);
}

void BuildingUpgradePopup::showHQ(PopupPage& opener, PopupListener* listener) {
    const api::WarBase* base = api::WarBase::get();
    api::Building* hq = base ? base->getHQ() : nullptr;
    if (!hq)
        return;
    if (hq->isUpgrading()) {
        if (view::MapView* map = building_tool::getMapView())
            if (view::BuildingView* view = map->getBuildingView(hq))
                map->selectBuilding(view, true);
        opener.close();
        return;
    }
    PopupPage::show(getPageName(), Params(PopupParam{Mode::Upgrade, hq->getType(), hq->getId()}), listener);
}

void BuildingUpgradePopup::_onUpgradeHQ() {
    showHQ(*this, this);
}

void BuildingUpgradePopup::onBuildingUpgraded(unsigned int buildingId) {
    if (buildingId == mParam.buildingId)
        _recreateContent();
}

void BuildingUpgradePopup::onBuildingStateChanged(unsigned int buildingId) {
    const api::Building* building = findBuilding(mParam.buildingId);
    if (!building)
        return;
    const Code code = building->canUpgrade().code;
    if (buildingId == mParam.buildingId && mParam.mode == Mode::Upgrade && code == Code::MaxLevel) {
        // The information view; the value column stays where it was.
        getRoot()->removeAllChildren(true);
        mParam.mode = Mode::Info;
        _createSkin();
        return;
    }
    // The headquarters' rise may have met the shown building's requirement,
    // or not: either way the upgrade information is made anew.
    _recreateContent();
}

} // namespace war_base::ui
