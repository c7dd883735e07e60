#include "sources/Features/WarBase/UI/Popups/ResearchCenterPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Resources/rare_blueprint.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Campaign/UI/campaign_ui_lib.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/ScientistsLogic/UI/scientists_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/ResearchCenterConfirmPopup.h"
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace war_base::ui {
namespace {

using Faction = gameAPI::Unit::Faction;
using UnitType = gameAPI::Unit::Type;
using Attribute = gameAPI::Unit::Attribute;
using Key = gameAPI::ParameterResearch::Info;
using Research = gameAPI::ParameterResearch;
using Resource = gameAPI::resource::Type;
using scientists_logic::api::ScientistState;

constexpr const char* kTabsGroup = "ResearchCenterTabs";
constexpr uint32_t kPossibilityResearch = 114;
constexpr Faction kFactions[] = {Faction::Ussr, Faction::America, Faction::UnitedKingdom, Faction::Germany};
constexpr float kTabYs[] = {-215.0f, -135.0f, -55.0f, 25.0f};
constexpr UnitType kRows[] = {UnitType::Infantry, UnitType::Tank, UnitType::Artillery};
constexpr uint32_t kProgressColor = 0xFF0083E8u;
constexpr uint32_t kCompleteColor = 0xFFDAA200u;
constexpr uint32_t kPaperLineColor = 0xFFD7C4A3u;
constexpr uint32_t kStarColor = 0xFFBCAA8Cu;
constexpr uint32_t kNextRowColor = 0xFFDFB76Bu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr float kProgressWidth = 106.0f;
constexpr glm::vec2 kRowSize{228.0f, 32.0f};
constexpr glm::vec2 kLevelsSize{228.0f, 267.0f};
// The rare blueprints the description names, left to right.
constexpr Faction kBlueprintFactions[] = {Faction::Ussr, Faction::UnitedKingdom, Faction::America,
                                          Faction::Germany};

api::ResearchCenterBuilding* findResearchCenter(unsigned int id) {
    const api::WarBase* base = api::WarBase::get();
    api::Building* building = base && id != 0 ? base->getBuilding(id) : nullptr;
    return building && building->getType() == api::Building::Type::ResearchCenter
               ? static_cast<api::ResearchCenterBuilding*>(building)
               : nullptr;
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow = false) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.shadow = shadow;
    return style;
}

ui_lib::text::Info boldBlack() {
    return textStyle(Font::Name::TahomaBold, Font::Size::S15, kBlack);
}

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return {tag, std::move(value), nullptr, false};
}

UIElement* aligned(UIElement* elem, unsigned align, unsigned anchor) {
    elem->setAlignAndAnchor(align, anchor);
    return elem;
}

// The two pale stars either side of a row's icon or number.
void addStars(UIElement* row, float alpha) {
    for (float x : {-108.0f, -79.0f}) {
        UIElement* star = ui_lib::image::create("Star", "icon_star_white", glm::vec2(x, 0.0f), 0.2f);
        star->getProp<UIPImage>()->setColor(kStarColor);
        star->setAlpha(alpha, false);
        row->addChild(star);
    }
}

std::string decimal(uint64_t value) {
    return std::to_string(value);
}

bool isBlueprint(Resource kind) {
    return kind >= Resource::BlueprintCommonUssr && kind <= Resource::BlueprintEpicUnitedKingdom;
}

// The toast naming what unlocks a locked feature.
std::string lockText(const gameAPI::Feature::UnlockCondition& condition) {
    if (condition.kind == 1)
        return ui_tools::localizeWithParams(
            "IDS_MODE_MAP_LOCK_WARNING_CAMPAIGN_FULL",
            {param("&stage", decimal(campaign::ui::lib::toDisplayNumber(condition.value))),
             param("&mission", decimal(condition.mission))});
    return ui_tools::localizeWithParams("IDS_MODE_MAP_LOCK_WARNING_FULL",
                                        {param("&level", decimal(condition.value))});
}

} // namespace

bool ResearchCenterPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned int>())
        return false;
    mBuildingId = params.getValue<unsigned int>();
    return _researchCenter() != nullptr;
}

api::ResearchCenterBuilding* ResearchCenterPopup::_researchCenter() const {
    return findResearchCenter(mBuildingId);
}

std::function<void()> ResearchCenterPopup::_guarded(std::function<void()> action) const {
    return [alive = getLivenessToken(), action = std::move(action)] {
        if (!alive.expired())
            action();
    };
}

UIElement* ResearchCenterPopup::getCollectEffectTarget(const gameAPI::RewardItem& item,
                                                       const std::string& tag) {
    if (mScientistCard && item.getType() == gameAPI::RewardItem::Type::Resource &&
        isBlueprint(item.getResource().type))
        return mScientistCard;
    return PopupPage::getCollectEffectTarget(item, tag);
}

void ResearchCenterPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen =
        ui_tools::placeInParent(ui_lib::empty::create("Screen", glm::vec2(10.0f), glm::vec2(0.0f)));
    screen->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    UIElement* header = ui_lib::empty::create("Header", glm::vec2(10.0f), glm::vec2(0.0f));
    screen->addChild(header);
    header->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::ParentSize, true);
    _createHeader(header);

    UIElement* skin = ui_lib::skin::create(glm::vec2(1017.0f, 569.0f), glm::vec2(0.0f, 28.0f), 2);
    screen->addChild(skin);
    skin->addChild(ui_lib::empty::create("Tabs", glm::vec2(10.0f, 531.0f), glm::vec2(-442.0f, -3.0f)));
    UIPButton::createGroup(kTabsGroup);
    for (size_t i = 0; i < std::size(kFactions); ++i)
        _createFactionTab(kFactions[i], kTabYs[i]);
    _createPaper(skin);
    mScientistCard =
        aligned(ui_lib::empty::create("ScientistCard", glm::vec2(10.0f), glm::vec2(91.0f, 140.0f)),
                UIElement::Align::BottomLeft, UIElement::Anchor::Center);
    skin->addChild(mScientistCard);
    ui_tools::clearParents();

    _selectFaction(mFaction);
    regEvent<game_event::Id::ParameterResearchRaised>([this](const void*) { _onResearchChanged(); });
}

void ResearchCenterPopup::_createHeader(UIElement* header) {
    header->addChild(
        aligned(ui_lib::button::createIcon("CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
                                           _guarded([this] { _close(); }), glm::vec2(34.0f, 32.0f), false),
                UIElement::Align::TopRight, UIElement::Anchor::Center));
    header->addChild(aligned(
        ui_lib::button::createIcon("HelpBtn", ui_lib::button::Color::Color5, "button_icon_help", _guarded([] {
                                       ui_lib::pages::showHelp("IDS_BUILDING_NAME_RESEARCH_CENTER",
                                                               "IDS_BUILDINGS_RESEARCH_MAIN_HELP_TEXT");
                                   }),
                                   glm::vec2(93.0f, 32.0f), false),
        UIElement::Align::TopRight, UIElement::Anchor::Center));
    const api::WarBase* base = api::WarBase::get();
    const uint32_t level = base ? base->getMaxBuildingLevel(api::Building::Type::ResearchCenter) : 0;
    UIElement* title = ui_lib::text::createLocalized(
        "Title", "IDS_BUILDINGS_INFO_TITLE",
        {param("&building", ui_tools::localize("IDS_BUILDING_NAME_RESEARCH_CENTER")),
         param("&level", decimal(level))},
        glm::vec2(800.0f, -1.0f), textStyle(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u),
        glm::vec2(0.0f, 4.0f), true);
    UIElement* bar = ui_lib::line::create("TitleBar", title->getSize() + glm::vec2(50.0f, 10.0f),
                                          glm::vec2(10.0f, 32.0f), kBlack, 0.5f);
    bar->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::CenterLeft);
    bar->addChild(title);
    header->addChild(bar);
}

void ResearchCenterPopup::_createPaper(UIElement* skin) {
    UIElement* paper = ui_lib::paper::create("Paper", glm::vec2(830.0f, 531.0f), glm::vec2(80.0f, -3.0f));
    skin->addChild(paper);
    static constexpr const char* kHeads[] = {
        "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_HP", "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_DMG",
        "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_ACCURACY", "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_DODGE",
        "IDS_BUILDINGS_RESEARCH_MAIN_ATTR_ARMOR"};
    const ui_lib::text::Info headStyle = textStyle(Font::Name::TahomaBold, Font::Size::S15, kBlack);
    for (size_t column = 0; column < std::size(kHeads); ++column)
        paper->addChild(ui_lib::text::createLocalized(kHeads[column], glm::vec2(100.0f, -1.0f), headStyle,
                                                      glm::vec2(float(column) * 105.0f - 338.0f, -239.0f),
                                                      true));
    paper->addChild(ui_lib::text::createLocalized("IDS_BUILDINGS_RESEARCH_MAIN_INFO",
                                                  glm::vec2(220.0f, -1.0f), headStyle,
                                                  glm::vec2(270.0f, -239.0f), true));
    for (float x : {-286.0f, -181.0f, -76.0f, 29.0f})
        for (float y : {-148.0f, 12.0f, 172.0f}) {
            UIElement* separator = ui_lib::line::create("Separator", glm::vec2(2.0f, 140.0f), glm::vec2(x, y),
                                                        kPaperLineColor, 1.0f);
            separator->setZOrder(1);
            paper->addChild(separator);
        }
    mSelection = ui_lib::text_area::createTinted("Selection", glm::vec2(107.0f, 157.0f), glm::vec2(0.0f),
                                                 0xFF1DAF00u, 1.0f);
    mSelection->setVisible(false);
    mSelection->setZOrder(2);
    paper->addChild(mSelection);
    mInfoPanel = ui_lib::text_area::create("InfoPanel", glm::vec2(232.0f, 465.0f), glm::vec2(270.0f, 12.0f));
    paper->addChild(mInfoPanel);
}

void ResearchCenterPopup::_createFactionTab(Faction faction, float y) {
    UIElement* holder = aligned(ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f)),
                                UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
    holder->addChild(ui_lib::image::create("Badge", units_logic::ui::lib::getFactionBadgeImage(faction),
                                           glm::vec2(28.0f, 0.0f), 0.4f));
    // The name starts right of the badge, at its place's left.
    UIElement* name = ui_lib::text::create(
        "Name", localization_tool::getLocalizedName(faction, 0).c_str(), glm::vec2(100.0f, -1.0f),
        textStyle(Font::Name::PobedaBold, Font::Size::S20, kBlack), glm::vec2(47.0f, -11.0f), false);
    name->setAnchor(UIElement::Anchor::CenterLeft);
    holder->addChild(name);
    UIElement* progress =
        ui_lib::line::create("Progress", glm::vec2(108.0f, 14.0f), glm::vec2(101.0f, 11.0f), kBlack, 0.5f);
    holder->addChild(progress);
    mFactionProgress[size_t(faction)] = progress;
    const int wholeFaction =
        int(gameAPI::ParameterResearches::makeCode({Attribute::Num, UnitType::Num, faction}));
    holder->addChild(UIPNotification::createForPossibility(kPossibilityResearch, wholeFaction,
                                                           glm::vec2(8.0f, -34.0f), 0.5f));
    UIElement* tab = ui_lib::button::createTabInParent(
        holder, _guarded([this, faction] { _selectFaction(faction); }), kTabsGroup, y);
    if (faction == mFaction)
        tab->getProp<UIPButton>()->setSelected(true);
    getRoot()->getChildByPath("Screen.Skin.Tabs")->addChild(tab);
    _refreshFactionProgress(faction);
}

void ResearchCenterPopup::_refreshFactionProgress(Faction faction) {
    UIElement* frame = mFactionProgress[size_t(faction)];
    if (!frame)
        return;
    frame->removeAllChildren(true);
    const float part = std::clamp(PlayerProfile::getParameterResearches().getProgress(faction), 0.0f, 1.0f);
    UIElement* bar =
        aligned(ui_lib::line::create("Bar", glm::vec2(part * kProgressWidth, 12.0f), glm::vec2(0.0f, 1.0f),
                                     part >= 1.0f ? kCompleteColor : kProgressColor, 1.0f),
                UIElement::Align::CenterLeft, UIElement::Anchor::CenterLeft);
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
    _refreshResults();
    _recreateResourcesPanel(faction);
    _refreshScientistCard();
}

void ResearchCenterPopup::_recreateResourcesPanel(Faction faction) {
    UIElement* header = getRoot() ? getRoot()->getChildByPath("Screen.Header") : nullptr;
    if (!header)
        return;
    if (UIElement* old = header->getChild("HaveResourcesPanel"))
        old->destroy();
    // The panel keeps its own right anchor, so its counters run leftwards from
    // beside the help and close buttons instead of over them.
    UIElement* panel = ui_lib::resources::have(
        {Resource::Gold, Resource::Money, resources_logic::api::getRareBlueprintType(faction)},
        glm::vec2(137.0f, 32.0f));
    ui_tools::setAlign(panel, UIElement::Align::TopRight);
    header->addChild(panel);
}

void ResearchCenterPopup::_refreshItems() {
    const gameAPI::ParameterResearches& researches = PlayerProfile::getParameterResearches();
    const api::ResearchCenterBuilding* center = _researchCenter();
    for (UnitType type : kRows)
        for (Attribute attribute : kColumns) {
            const Key key{attribute, type, mFaction};
            const bool canLearn =
                center && center->canUpgradeResearch(key, 0) == api::ResearchCenterBuilding::ResearchOk;
            Research shown;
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
    item->getProp<UIPButton>()->setClickCallback(
        _guarded([this, type, attribute] { _onItemClick(type, attribute); }));
    getRoot()->getChildByPath("Screen.Skin.Paper")->addChild(item);
    mResearchItems[type][attribute] = item;
    return item;
}

void ResearchCenterPopup::_onItemClick(UnitType type, Attribute attribute) {
    if (mSelection) {
        mSelection->setPos(_getItem(type, attribute)->getPos() + glm::vec2(0.0f, -2.0f), true);
        mSelection->setVisible(true);
    }
    _refreshResults(type, attribute);
}

void ResearchCenterPopup::_refreshResults() {
    if (!mInfoPanel)
        return;
    mInfoPanel->removeAllChildren(true);
    UIElement* column = ui_lib::empty::create("Default", glm::vec2(10.0f), glm::vec2(0.0f));
    column->getProp<UIPLayout>()->setMode(UIPLayout::Column);
    column->getProp<UIPLayout>()->setFitToContent(true);
    mInfoPanel->addChild(column);
    column->addChild(ui_lib::text::createLocalized(
        "IDS_BUILDINGS_RESEARCH_MAIN_DESC", glm::vec2(180.0f, -3.0f),
        textStyle(Font::Name::TahomaRegular, Font::Size::S15, kBlack), glm::vec2(0.0f), true));
    column->addChild(ui_lib::empty::create(glm::vec2(30.0f), glm::vec2(0.0f)));
    UIElement* blueprints = ui_lib::empty::create("Blueprints", glm::vec2(25.0f), glm::vec2(0.0f));
    for (size_t i = 0; i < std::size(kBlueprintFactions); ++i) {
        const std::string icon =
            ui_lib::resources::getIconName(resources_logic::api::getRareBlueprintType(kBlueprintFactions[i]));
        blueprints->addChild(ui_lib::image::create(icon.c_str(), glm::vec2(float(i) * 50.0f - 75.0f, 0.0f)));
    }
    column->addChild(blueprints);
    column->addChild(ui_lib::empty::create(glm::vec2(30.0f), glm::vec2(0.0f)));
    UIElement* arena = ui_lib::button::createSmallColor1(
        "IDS_CHAMPIONS_TOURNAMENT_BUTTON_GO_TO_ARENA", _guarded([this] { _onGoToArena(); }), glm::vec2(0.0f));
    const gameAPI::Feature* feature = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::RatingArena);
    if (!feature || !feature->isUnlockConditionMet())
        arena->setColorMatrix(0.0f, 0.0f, 1.0f, true);
    column->addChild(arena);
}

void ResearchCenterPopup::_refreshResults(UnitType type, Attribute attribute) {
    if (!mInfoPanel)
        return;
    if (type >= UnitType::Num || attribute >= Attribute::Num) {
        _refreshResults();
        return;
    }
    mInfoPanel->removeAllChildren(true);
    const Key key{attribute, type, mFaction};
    for (float y : {-156.0f, 115.0f})
        mInfoPanel->addChild(ui_lib::line::create("Separator", glm::vec2(228.0f, 2.0f), glm::vec2(0.0f, y),
                                                  kPaperLineColor, 1.0f));

    struct Head {
        float y;
        std::string image;
        float scale;
        std::string text;
    };
    const Head heads[] = {{-218.0f, units_logic::ui::lib::getFactionBadgeImage(mFaction), 0.25f,
                           localization_tool::getLocalizedName(mFaction, 0)},
                          {-194.0f,
                           std::string("research_badge_") + gameAPI::Unit::attributeToString(attribute),
                           0.38f, localization_tool::getLocalizedName(attribute)},
                          {-171.0f, units_logic::ui::lib::getTypeBadgeImage(type), 0.28f,
                           localization_tool::getLocalizedName(type, 0)}};
    for (const Head& head : heads) {
        UIElement* row = ui_lib::empty::create("Head", glm::vec2(10.0f), glm::vec2(0.0f, head.y));
        UIElement* icon = ui_lib::empty::create("Icon", glm::vec2(10.0f), glm::vec2(-93.0f, 0.0f));
        icon->addChild(ui_lib::image::create(head.image.c_str(), glm::vec2(0.0f), head.scale));
        row->addChild(icon);
        addStars(row, 0.5f);
        row->addChild(aligned(ui_lib::text::create("Text", head.text.c_str(), glm::vec2(180.0f, -1.0f),
                                                   boldBlack(), glm::vec2(-70.0f, 0.0f), false),
                              UIElement::Align::Center, UIElement::Anchor::CenterLeft));
        mInfoPanel->addChild(row);
    }

    const uint32_t level = PlayerProfile::getParameterResearches().get(key).getLevel();
    const uint32_t max = Research::cfg_getMaxLevel(key);
    UIElement* scroller = ui_lib::scroller::createVertical("Levels", kLevelsSize, glm::vec2(0.0f, -20.0f));
    mInfoPanel->addChild(scroller);
    _createLevelRows(scroller, key, level, max);
    if (level < max)
        _createRequirement(key, std::min(level + 1, max));
}

void ResearchCenterPopup::_createLevelRows(UIElement* scroller, const Key& key, uint32_t level,
                                           uint32_t max) {
    UIPScroller* scroll = scroller->getProp<UIPScroller>();
    const std::string attributeIcon =
        std::string("icon_att_") + gameAPI::Unit::attributeToString(key.attribute);
    float nextY = 0.0f;
    for (uint32_t n = 1; n <= max; ++n) {
        const float y = 16.0f + 32.0f * float(n - 1);
        UIElement* row = aligned(ui_lib::empty::create("Row", kRowSize, glm::vec2(0.0f, y)),
                                 UIElement::Align::TopCenter, UIElement::Anchor::Center);
        row->addChild(ui_lib::text::create("Number", decimal(n).c_str(), glm::vec2(180.0f, -1.0f),
                                           boldBlack(), glm::vec2(-93.0f, 0.0f), true));
        addStars(row, 0.7f);
        const gameAPI::Resources price = Research::cfg_getPrice(key, n, true);
        if (!price.entries().empty()) {
            const gameAPI::ResourceInfo& first = price.at(0);
            row->addChild(ui_lib::image::create("PriceIcon",
                                                ui_lib::resources::getIconName(first.type).c_str(),
                                                glm::vec2(-61.0f, 0.0f), 0.35f));
            row->addChild(
                aligned(ui_lib::text::create("Price", decimal(first.amount).c_str(), glm::vec2(55.0f, -1.0f),
                                             boldBlack(), glm::vec2(-44.0f, 0.0f), false),
                        UIElement::Align::Center, UIElement::Anchor::CenterLeft));
        }
        row->addChild(
            ui_lib::image::create("Attribute", attributeIcon.c_str(), glm::vec2(30.0f, 0.0f), 0.5f));
        char gain[16];
        std::snprintf(gain, sizeof(gain), "+%d", Research::cfg_getGain(key, n));
        row->addChild(aligned(ui_lib::text::create("Gain", gain, glm::vec2(60.0f, -1.0f), boldBlack(),
                                                   glm::vec2(49.0f, 0.0f), false),
                              UIElement::Align::Center, UIElement::Anchor::CenterLeft));
        if (n == level + 1) {
            UIElement* backing = ui_lib::line::create("Next", kRowSize, glm::vec2(0.0f), kNextRowColor, 1.0f);
            backing->setZOrder(0);
            row->addChild(backing);
            nextY = y;
        }
        if (n <= level)
            row->setAlpha(0.5f, true);
        scroll->addElement(row);
    }
    scroll->updateContent();
    const float h = scroller->getSize().y;
    scroll->scrollTo(glm::vec2(-h / 2.0f, nextY - h / 2.0f));
}

void ResearchCenterPopup::_createRequirement(const Key& key, uint32_t next) {
    const api::ResearchCenterBuilding* center = _researchCenter();
    if (!center)
        return;
    const uint32_t have = center->getLevel();
    const uint32_t required = Research::cfg_getRequiredResearchCenterLevel(key, next);
    if (have < required) {
        // The warning's small red reads on a dark plate only: on any light
        // ground, white included, it is too faint.
        mInfoPanel->addChild(ui_lib::text_area::createTinted("RequirementPlate", glm::vec2(226.0f, 30.0f),
                                                             glm::vec2(0.0f, 173.0f), 0xFF000000u, 1.0f));
        mInfoPanel->addChild(ui_lib::text::createLocalized(
            "Requirement", "IDS_BUILDINGS_RESEARCH_MAIN_REQUIRED_RC", {param("&level", decimal(required))},
            glm::vec2(220.0f, -1.0f), textStyle(Font::Name::TahomaBold, Font::Size::S15, 0xFFFF0000u),
            glm::vec2(0.0f, 173.0f), true));
        return;
    }
    mInfoPanel->addChild(ui_lib::text::createLocalized(
        "Requirement", "IDS_BUILDINGS_RESEARCH_MAIN_REQUIREMENTS", glm::vec2(220.0f, -1.0f),
        textStyle(Font::Name::TahomaRegular, Font::Size::S15, kBlack), glm::vec2(0.0f, 130.0f), true));
    UIElement* cost =
        ui_lib::resources::costV2(center->getUpgradeResearchPrice(key), true, glm::vec2(0.0f, 161.0f), false);
    cost->scaleToSize(cost->getSize() * 0.75f, true);
    mInfoPanel->addChild(cost);
    const UnitType type = key.type;
    const Attribute attribute = key.attribute;
    mInfoPanel->addChild(ui_lib::button::createSmall(
        "IDS_BUILDINGS_RESEARCH_MAIN_BUTTON_LEARN",
        _guarded([this, type, attribute] { _onLearn(type, attribute); }), glm::vec2(0.0f, 201.0f)));
}

void ResearchCenterPopup::_onLearn(UnitType type, Attribute attribute) {
    mSelectedType = type;
    mSelectedAttribute = attribute;
    api::ResearchCenterBuilding* center = _researchCenter();
    if (!center)
        return;
    const Key key{attribute, type, mFaction};
    switch (center->canUpgradeResearch(key, 0)) {
    case api::ResearchCenterBuilding::ResearchNotEnoughResources:
        resource_tool::showNotEnoughtWarning(center->getUpgradeResearchPrice(key));
        break;
    case api::ResearchCenterBuilding::ResearchOk:
        center->upgradeResearch(key);
        break;
    default:
        break;
    }
}

void ResearchCenterPopup::_onResearchChanged() {
    _refreshFactionProgress(mFaction);
    _refreshItems();
    _refreshResults(mSelectedType, mSelectedAttribute);
    _refreshScientistCard();
}

void ResearchCenterPopup::_refreshScientistCard() {
    if (!mScientistCard)
        return;
    // Only the card's content is rebuilt: blueprints flying to the card keep
    // their destination when a learned level refreshes it.
    if (UIElement* old = mScientistCard->getChild("Card"))
        old->destroy();
    const scientists_logic::api::ScientistsLogic* logic = scientists_logic::api::getScientistsLogic();
    const gameAPI::Scientist::Name scientist =
        logic ? logic->getCurrentScientist(mFaction) : gameAPI::Scientist::Name::Num;
    if (scientist >= gameAPI::Scientist::Name::Num)
        return;
    float progress = 0.0f;
    const bool collectable = logic->getScientistState(scientist, progress) == ScientistState::ReadyToOpen;
    UIElement* content = ui_lib::empty::create("Card", glm::vec2(10.0f), glm::vec2(0.0f));
    mScientistCard->addChild(content);
    const auto place = [content](UIElement* elem, int z) {
        elem->setZOrder(z);
        content->addChild(elem);
        return elem;
    };
    place(scientists_logic::ui::lib::cardShirt(glm::vec2(0.0f), 0.36f), 3);
    place(ui_lib::wreath::create(glm::vec2(0.0f, 10.0f), collectable ? 0xFF90C871u : 0xFF758FA3u, false, 0,
                                 0.56f),
          -1);
    place(ui_lib::glow::create(glm::vec2(0.0f, 10.0f), collectable ? 0xFF007603u : 0xFF0044B4u, 300.0f, 1.0f),
          -2);
    place(ui_lib::glow::create(glm::vec2(201.0f, 60.0f), glm::vec2(0.0f, 89.0f),
                               collectable ? 0xFF00FF24u : 0xFF2581C8u, 1.0f),
          -2);
    if (collectable) {
        place(ui_lib::button::createSmall("IDS_COMMON_BUTTON_COLLECT",
                                          _guarded([this] { _onCollectScientist(); }),
                                          glm::vec2(0.0f, 93.0f)),
              6);
        return;
    }
    UIElement* bar = place(ui_lib::progress_bar::createColor2("Progress", glm::vec2(140.0f, 23.0f),
                                                              glm::vec2(0.0f, 97.0f), true),
                           6);
    ui_lib::progress_bar::setFill(bar, progress);
}

void ResearchCenterPopup::_onCollectScientist() {
    scientists_logic::api::ScientistsLogic* logic = scientists_logic::api::getScientistsLogic();
    if (!logic)
        return;
    const gameAPI::Scientist::Name scientist = logic->getCurrentScientist(mFaction);
    if (scientist >= gameAPI::Scientist::Name::Num || !logic->canOpenScientist(scientist))
        return;
    logic->openScientist(scientist);
    _refreshScientistCard();
    PopupPage::show(kSummonResultPopup, Params(std::vector<gameAPI::Scientist::Name>{scientist}), nullptr);
}

void ResearchCenterPopup::_onGoToArena() {
    gameAPI::Feature* arena = gameAPI::context::getFeatureByType(gameAPI::Feature::Type::RatingArena);
    if (!arena)
        return;
    if (arena->isUnlockConditionMet())
        quests::ui::lib::gotoModeMapBuilding(arena);
    else
        InGameNotification::show(lockText(arena->getUnlockCondition()).c_str());
}

void ResearchCenterPopup::_onClose() {
    regEvent(event::number(game_event::Id::ParameterResearchRaised), nullptr);
    PlayerProfile::getParameterResearches().markAllAvailableLevelsSeen(mFaction);
}

void ResearchCenterPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {{"Screen.Header", glm::vec2(0.0f, 50.0f), false}, {"Screen.Skin", glm::vec2(0.0f, -50.0f), true}},
        nullptr, 0.3f);
}

void ResearchCenterPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup",
                    {{"Screen.Header", glm::vec2(0.0f, -50.0f)}, {"Screen.Skin", glm::vec2(0.0f, 50.0f)}});
}

void registerResearchCenterPopups() {
    static PopupCreator<ResearchCenterPopup> researchCenterPopup{ResearchCenterPopup::getPageName()};
    registerResearchCenterConfirmPopup();
}

} // namespace war_base::ui
