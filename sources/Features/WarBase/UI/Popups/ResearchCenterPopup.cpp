#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/chooser_frame.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>

namespace war_base::ui {
namespace {

using Faction = gameAPI::Unit::Faction;
using UnitType = gameAPI::Unit::Type;
using Attribute = gameAPI::Unit::Attribute;
using Key = gameAPI::ParameterResearch::Info;

constexpr const char* kTabsGroup = "ResearchCenterTabs";
constexpr uint32_t kPossibilityResearch = 114;
constexpr Faction kFactions[] = {Faction::Ussr, Faction::America, Faction::UnitedKingdom, Faction::Germany};
constexpr float kTabYs[] = {-215.0f, -135.0f, -55.0f, 25.0f};
constexpr UnitType kRows[] = {UnitType::Infantry, UnitType::Tank, UnitType::Artillery};
constexpr uint32_t kProgressColor = 0xFF0083E8u;
constexpr uint32_t kCompleteColor = 0xFFDAA200u;
constexpr float kProgressWidth = 106.0f;

api::ResearchCenterBuilding* findResearchCenter(unsigned int id) {
    const api::WarBase* base = api::WarBase::get();
    api::Building* building = base && id != 0 ? base->getBuilding(id) : nullptr;
    return building && building->getType() == api::Building::Type::ResearchCenter
               ? static_cast<api::ResearchCenterBuilding*>(building)
               : nullptr;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.shadow = shadow;
    return style;
}

} // namespace

bool ResearchCenterPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mBuildingId = params.getValue<unsigned int>();
    mBuilding = findResearchCenter(mBuildingId);
    return mBuilding != nullptr;
}

void ResearchCenterPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_lib::skin::create(glm::vec2(1017.0f, 569.0f), glm::vec2(0.0f, 28.0f), 2);
    getRoot()->addChild(skin);

    UIElement* tabs = ui_lib::empty::create("Tabs", glm::vec2(10.0f, 531.0f), glm::vec2(-442.0f, -3.0f));
    skin->addChild(tabs);
    UIPButton::createGroup(kTabsGroup);
    for (size_t i = 0; i < std::size(kFactions); ++i)
        _createFactionTab(kFactions[i], kTabYs[i]);

    UIElement* paper = ui_lib::paper::create("Paper", glm::vec2(830.0f, 531.0f), glm::vec2(80.0f, -3.0f));
    skin->addChild(paper);
    mSelection = ui_lib::text_area::createTinted("Selection", glm::vec2(107.0f, 157.0f), glm::vec2(0.0f),
                                                 0xFF1DAF00u, 1.0f);
    mSelection->setVisible(false);
    mSelection->setZOrder(2);
    paper->addChild(mSelection);
    _selectFaction(mFaction);
}

void ResearchCenterPopup::_createFactionTab(Faction faction, float y) {
    UIElement* holder = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    holder->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    holder->addChild(ui_lib::image::create("Badge", units_logic::ui::lib::getFactionBadgeImage(faction),
                                           glm::vec2(28.0f, 0.0f), 0.4f));
    holder->addChild(ui_lib::text::create(
        "Name", localization_tool::getLocalizedName(faction, 0).c_str(), glm::vec2(100.0f, -1.0f),
        textStyle(Font::Name::PobedaBold, Font::Size::S20, 0xFF000000u, false), glm::vec2(47.0f, -11.0f),
        false));
    UIElement* progress = ui_lib::line::create("Progress", glm::vec2(108.0f, 14.0f), glm::vec2(101.0f, 11.0f),
                                               0xFF000000u, 0.5f);
    holder->addChild(progress);
    mFactionProgress[size_t(faction)] = progress;
    const int wholeFaction =
        int(gameAPI::ParameterResearches::makeCode({Attribute::Num, UnitType::Num, faction}));
    holder->addChild(UIPNotification::createForPossibility(kPossibilityResearch, wholeFaction,
                                                           glm::vec2(8.0f, -34.0f), 0.5f));
    UIElement* tab = ui_lib::button::createTabInParent(
        holder,
        [alive = getLivenessToken(), this, faction] {
            if (!alive.expired())
                _selectFaction(faction);
        },
        kTabsGroup, y);
    if (faction == mFaction)
        tab->getProp<UIPButton>()->setSelected(true);
    getRoot()->getChildByPath("Skin.Tabs")->addChild(tab);
    _refreshFactionProgress(faction);
}

void ResearchCenterPopup::_refreshFactionProgress(Faction faction) {
    UIElement* frame = mFactionProgress[size_t(faction)];
    if (!frame)
        return;
    frame->removeAllChildren(true);
    const float part = std::clamp(PlayerProfile::getParameterResearches().getProgress(faction), 0.0f, 1.0f);
    UIElement* bar =
        ui_lib::line::create("Bar", glm::vec2(part * kProgressWidth, 12.0f), glm::vec2(0.0f, 1.0f),
                             part >= 1.0f ? kCompleteColor : kProgressColor, 1.0f);
    bar->setAlignAndAnchor(UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    frame->addChild(bar);
    char percent[16];
    std::snprintf(percent, sizeof(percent), "%d%%", int(part * 100.0f));
    UIElement* text = ui_lib::text::create(
        "Text", percent, glm::vec2(100.0f, -1.0f),
        textStyle(Font::Name::TahomaBold, Font::Size::S14, 0xFFFFFFFFu, true), glm::vec2(0.0f, -1.0f), false);
    text->setZOrder(4);
    frame->addChild(text);
}

void ResearchCenterPopup::_selectFaction(Faction faction) {
    if (faction != mFaction)
        PlayerProfile::getParameterResearches().markAllAvailableLevelsSeen(mFaction);
    mFaction = faction;
    if (mSelection)
        mSelection->setVisible(false);
    _refreshItems();
}

void ResearchCenterPopup::_refreshItems() {
    const gameAPI::ParameterResearches& researches = PlayerProfile::getParameterResearches();
    for (UnitType type : kRows)
        for (Attribute attribute : kColumns) {
            const Key key{attribute, type, mFaction};
            const bool canLearn = static_cast<api::ResearchCenterBuilding*>(mBuilding)->canUpgradeResearch(
                                      key, 0) == api::ResearchCenterBuilding::ResearchOk;
            gameAPI::ParameterResearch shown;
            shown.init(attribute, type, mFaction);
            lib::updateResearchItem(_getItem(type, attribute), shown, researches.get(key).getLevel(),
                                    canLearn, true);
        }
}

UIElement* ResearchCenterPopup::_getItem(UnitType type, Attribute attribute) {
    if (UIElement* cached = mResearchItems[type][attribute])
        return cached;
    const auto column = std::find(kColumns.begin(), kColumns.end(), attribute) - kColumns.begin();
    UIElement* item = lib::createResearchItem(type, attribute);
    item->setPos(glm::vec2(float(column) * 105.0f - 338.0f, float(int(type)) * 160.0f - 147.0f), true);
    getRoot()->getChildByPath("Skin.Paper")->addChild(item);
    mResearchItems[type][attribute] = item;
    return item;
}

void ResearchCenterPopup::_onClose() {
    PlayerProfile::getParameterResearches().markAllAvailableLevelsSeen(mFaction);
}

void ResearchCenterPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup", {{"Skin", glm::vec2(0.0f, -50.0f), true}}, nullptr, 0.3f);
}

void ResearchCenterPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Skin", glm::vec2(0.0f, 50.0f)}});
}

PopupCreator<ResearchCenterPopup> CreatorResearchCenterPopup{ResearchCenterPopup::getPageName()};

} // namespace war_base::ui
