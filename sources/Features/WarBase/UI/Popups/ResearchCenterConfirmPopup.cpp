#include "sources/Features/WarBase/UI/Popups/ResearchCenterConfirmPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/collect_effect.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <vector>

namespace war_base::ui {
namespace {

using Key = gameAPI::ParameterResearch::Info;
using Unit = gameAPI::Unit;

bool isKnownKey(const Key& key) {
    return key.attribute < Unit::Attribute::Num && key.type < Unit::Type::Num &&
           key.faction < Unit::Faction::Num;
}

// A badge above its name.
UIElement* headColumn(const std::string& badge, float scale, const std::string& name, float x) {
    UIElement* column = ui_lib::empty::create("Head", glm::vec2(10.0f), glm::vec2(x, -109.0f));
    column->addChild(ui_lib::image::create("Badge", badge.c_str(), glm::vec2(0.0f), scale));
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.color = 0xFF000000u;
    column->addChild(ui_lib::text::create("Name", name.c_str(), glm::vec2(180.0f, -1.0f), style,
                                          glm::vec2(0.0f, 42.0f), true));
    return column;
}

} // namespace

bool ResearchCenterConfirmPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PopupParam>())
        return false;
    const PopupParam& param = params.getValue<PopupParam>();
    if (!isKnownKey(param.research))
        return false;
    mResearch = param.research;
    mBuildingId = param.buildingId;
    return _researchCenter() != nullptr;
}

api::ResearchCenterBuilding* ResearchCenterConfirmPopup::_researchCenter() const {
    const api::WarBase* base = api::WarBase::get();
    api::Building* building = base && mBuildingId != 0 ? base->getBuilding(mBuildingId) : nullptr;
    return building && building->getType() == api::Building::Type::ResearchCenter
               ? static_cast<api::ResearchCenterBuilding*>(building)
               : nullptr;
}

UIElement* ResearchCenterConfirmPopup::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                              const std::string& tag) {
    const unsigned popups = page_manager::getPopupsCount();
    Page* beneath = popups >= 2 ? page_manager::getPopup(popups - 2, false) : page_manager::getCurrentPage();
    auto* page = dynamic_cast<BasePage*>(beneath);
    return page && page != this ? page->getCollectEffectTarget(item, tag) : nullptr;
}

void ResearchCenterConfirmPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(glm::vec2(856.0f, 536.0f), glm::vec2(0.0f), 2));
    ui_tools::pushParent(skin);
    // A tap anywhere beside the skin is taken and does nothing: the
    // confirmation neither closes by accident nor lets the tap reach the page
    // below.
    _createScreenBtn(true, [] {});
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithBottom(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_BUILDINGS_RESEARCH_CONFIRM_TITLE"));
    ui_tools::placeInParent(
        ui_lib::line::create("Line", glm::vec2(789.0f, 2.0f), glm::vec2(0.0f, -45.0f), 0xFFD7C4A3u, 1.0f));
    _createHeads();
    ui_tools::popParent();

    UIElement* confirm = ui_lib::button::create(
        "0", ui_lib::button::Type::Long, ui_lib::button::Color::Color1,
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _onConfirm();
        },
        glm::vec2(0.0f, 58.0f));
    confirm->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::Center);
    ui_tools::placeInParent(confirm);
    if (const api::ResearchCenterBuilding* center = _researchCenter())
        confirm->addChild(ui_lib::resources::costWithHave(center->getUpgradeResearchPrice(mResearch)));
    ui_tools::clearParents();
}

void ResearchCenterConfirmPopup::_createHeads() {
    ui_tools::placeInParent(headColumn(units_logic::ui::lib::getFactionBadgeImage(mResearch.faction), 0.6f,
                                       localization_tool::getLocalizedName(mResearch.faction, 0), -177.0f));
    ui_tools::placeInParent(
        headColumn(std::string("research_badge_") + Unit::attributeToString(mResearch.attribute), 1.0f,
                   localization_tool::getLocalizedName(mResearch.attribute), 0.0f));
    ui_tools::placeInParent(headColumn(units_logic::ui::lib::getTypeBadgeImage(mResearch.type), 1.0f,
                                       localization_tool::getLocalizedName(mResearch.type, 0), 177.0f));
    const uint32_t level = PlayerProfile::getParameterResearches().get(mResearch).getLevel();
    gameAPI::ParameterResearch shown;
    shown.init(mResearch.attribute, mResearch.type, mResearch.faction);
    for (const auto& [x, itemLevel] : {std::pair{-97.0f, level}, std::pair{97.0f, level + 1}}) {
        UIElement* item = lib::createResearchItem(mResearch.type, mResearch.attribute);
        item->setPos(glm::vec2(x, 65.0f), true);
        lib::updateResearchItem(item, shown, itemLevel, false, false);
        ui_tools::placeInParent(item);
    }
    UIElement* arrow = ui_lib::image::create("Arrow", "change_param_arrow", glm::vec2(0.0f, 63.0f));
    arrow->getProp<UIPImage>()->setColor(0xFF114E00u);
    ui_tools::placeInParent(arrow);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = Font::Size::S15;
    style.color = 0xFF000000u;
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_BUILDINGS_RESEARCH_CONFIRM_CHOOSE_RESOURCES",
                                                          glm::vec2(770.0f, -1.0f), style,
                                                          glm::vec2(0.0f, 176.0f), true));
}

void ResearchCenterConfirmPopup::_onConfirm() {
    api::ResearchCenterBuilding* center = _researchCenter();
    if (!center)
        return;
    switch (center->canUpgradeResearch(mResearch, 0)) {
    case api::ResearchCenterBuilding::ResearchNotEnoughResources:
        resource_tool::showNotEnoughtWarning(center->getUpgradeResearchPrice(mResearch));
        return;
    case api::ResearchCenterBuilding::ResearchOk:
        break;
    default:
        return;
    }
    const scientists_logic::api::ScientistsLogic* scientists = scientists_logic::api::getScientistsLogic();
    UIElement* cost = getRoot()->getChildByPath("Skin.0.CostPanel");
    if (cost && scientists &&
        scientists->getCurrentScientist(mResearch.faction) < gameAPI::Scientist::Name::Num)
        for (UIElement* child = cost->getFirstChild(); child; child = child->getNext())
            if (child->hasProp<UIPCustomData>() &&
                child->getProp<UIPCustomData>()->getDataType() == UIPCustomData::Type::RewardItem)
                collect_effect::startForItem(
                    {child->getProp<UIPCustomData>()->getRewardItem(), std::string(), child});
    center->upgradeResearch(mResearch);
    _close();
}

void registerResearchCenterConfirmPopup() {
    static PopupCreator<ResearchCenterConfirmPopup> researchCenterConfirmPopup{
        ResearchCenterConfirmPopup::getPageName()};
}

} // namespace war_base::ui
