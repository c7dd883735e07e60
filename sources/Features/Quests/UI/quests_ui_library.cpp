// Sections: texts; page and war base helpers; destinations by kind; special
// targets and the toolkit's hooks.
#include "sources/Features/Quests/UI/quests_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_links.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/PeriodicEvent/UI/periodic_event_ui_lib.h"
#include "sources/Features/Quests/Api/Quest.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/UnitsLogic/UI/Popups/PromotePopupParams.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Pages/ModeMapPage.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Features/WarBase/UI/building_tool.h"
#include "sources/Features/WarBase/View/Map/MapView.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>

namespace quests::ui::lib {
namespace quests_ui_library {

using Type = gameAPI::QuestEvent::Type;
using Building = war_base::api::Building;
using BuildingType = war_base::api::Building::Type;
using FeatureType = gameAPI::Feature::Type;
using Params = UniParam<1024u>;

constexpr float kFadeTime = 0.3f;
constexpr int kDrawOrder = 100;
constexpr int kSummonDrawOrder = 200;
constexpr uint32_t kWarBaseMode = 0;
// The mode map's index of every feature but the war base: no building.
constexpr uint32_t kNoModeBuilding = 5;

// Marker kinds the destinations place.
constexpr int kElementMarker = 0;
constexpr int kSpyMarker = 3;
constexpr int kModeMapMarker = 4;
constexpr int kEventMarker = 5;
constexpr int kViewAdMarker = 6;

constexpr const char* kEveryPage = "";
constexpr const char* kCampaignPage = "CampaignPage";
constexpr const char* kUnitsInventoryPopup = "UnitsInventoryPopup";
constexpr const char* kUnitInfoPopup = "UnitInfoPopup";
constexpr const char* kUnitsInventory = "Content.UnitsInventory";
constexpr const char* kQuestsPopup = "RestartingAndCampaignQuestsPopup";

// ---- Texts

std::string number(uint32_t value) {
    return String("%u", value).data();
}

String stageText(const QuestInfo& info) {
    uint32_t difficulty = 0;
    const uint32_t country = campaign::api::CampaignFacts::getCountryOfStage(info.condition - 1, difficulty);
    const std::string name = localization_tool::getLocalizedName(Type(info.type));
    const std::string campaign = localization_tool::getLocalizedName(gameAPI::Country(country));
    return String("%s - %s", name.c_str(), campaign.c_str());
}

String missionText(const QuestInfo& info) {
    // Left as they are past the last mission: start from the first.
    uint32_t stage = 0;
    uint32_t mission = 0;
    campaign::api::CampaignFacts::missionNumberToStage(info.condition, stage, mission);
    const std::string place = String("%u-%u", stage + 1, mission + 1).data();
    const std::string key = localization_tool::getNameKey(Type(info.type));
    return String(ui_tools::localizeWithParams(key.c_str(), {{"&param", place, {}, false}}).c_str());
}

// ---- Page and war base helpers

bool isNamed(const Page* page, const char* name) {
    if (!page)
        return false;
    String pageName(page->getName().c_str());
    ui_lib::pages::removePageNameSuffix(pageName);
    return pageName == name;
}

bool _isPageOpened(const char* name) {
    return isNamed(ui_tools::getActivePage(), name) || isNamed(page_manager::getTopPage(), name);
}

bool _gotoPage(const char* name) {
    if (_isPageOpened(name)) {
        ui_lib::pages::closeAllPopups();
        return false;
    }
    ui_lib::pages::changePage(String(name), Params(), kFadeTime);
    return true;
}

bool _gotoModeMapBuilding(uint32_t index) {
    char path[32];
    std::snprintf(path, sizeof(path), "Building_%u", index);
    ui_quests_markers::addMarker(war_base::ui::ModeMapPage::getPageName(), path, kModeMapMarker, kDrawOrder);
    return _gotoPage(war_base::ui::ModeMapPage::getPageName());
}

bool _checkModeUnlocked(uint32_t mode) {
    using war_base::ui::ModeMapPage;
    const bool unlocked =
        ModeMapPage::isUnlocked(ModeMapPage::getUnlockRequirement(ModeMapPage::ButtonType(mode)));
    if (!unlocked)
        _gotoModeMapBuilding(mode);
    return unlocked;
}

void _gotoWarBase(std::function<void()> then) {
    const bool unlocked = _checkModeUnlocked(kWarBaseMode);
    const bool opened = _isPageOpened(war_base::ui::WarBasePage::kPageName);
    if (opened) {
        if (then)
            then();
    } else if (unlocked) {
        // The war base page keeps the function and runs it once it is shown.
        ui_lib::pages::changePage(String(war_base::ui::WarBasePage::kPageName), Params(std::move(then)),
                                  kFadeTime);
    }
}

void _highlightBuilding(Building* building, bool highlight) {
    if (!VANTOR_CHECK(building != nullptr))
        return;
    // Only a war base page has a base map to look the view up on.
    war_base::view::MapView* map = war_base::ui::building_tool::getMapView();
    if (map && highlight)
        map->selectBuilding(map->getBuildingView(building), true);
}

bool _checkFeatureUnlocked(gameAPI::Feature* feature) {
    if (feature && feature->isUnlockConditionMet())
        return true;
    ui_lib::pages::showPopup("ChooseGameModePopup");
    return false;
}

gameAPI::Feature* feature(FeatureType type) {
    return gameAPI::context::getFeatureByType(type);
}

std::vector<Building*> buildingsOf(BuildingType type) {
    war_base::api::WarBase* base = war_base::api::WarBase::get();
    return base ? base->getBuildings(type) : std::vector<Building*>();
}

Building* firstOf(BuildingType type) {
    const std::vector<Building*> buildings = buildingsOf(type);
    return buildings.empty() ? nullptr : buildings.front();
}

void toast(const char* key) {
    InGameNotification::show(ui_tools::localize(key));
}

void show(const char* popup, const Params& param = Params()) {
    ui_lib::pages::showPopup(popup, param);
}

// ---- Destinations by kind

void summon(gameAPI::SummonFeatureType featureType) {
    show("SummonPopup", Params(featureType));
    char path[32];
    std::snprintf(path, sizeof(path), "Btn_%d_%d", 0, int(featureType));
    ui_quests_markers::addMarker("SummonPopup", path, ui_quests_markers::ClickOnce, kElementMarker,
                                 kSummonDrawOrder);
}

void objectMarker(const char* page, uint32_t kind) {
    ui_quests_markers::addMarkerForObject(page, ui_quests_markers::ObjectKey{kind, 0, 0}, kDrawOrder);
}

void unitsInventoryMarker() {
    ui_quests_markers::addMarker(kEveryPage, kUnitsInventory, kElementMarker, kDrawOrder);
}

// The unit screens' tasks mark their way through the units inventory, which
// opens at once: closing every popup onto the map alone would lead nowhere.
void openUnitsInventoryMarked(std::function<void()> markers) {
    unitsInventoryMarker();
    markers();
    show(kUnitsInventoryPopup);
}

void upgradeCheapestBuilding() {
    war_base::api::WarBase* base = war_base::api::WarBase::get();
    if (Building* cheapest = base ? _findCheapestUpgrade(base->getAllBuildings()) : nullptr)
        _highlightBuilding(cheapest, true);
}

void upgradeLowestBuilding(BuildingType type) {
    Building* lowest = nullptr;
    for (Building* building : buildingsOf(type))
        if (!lowest || building->getLevel() < lowest->getLevel())
            lowest = building;
    if (!lowest)
        return;
    _highlightBuilding(lowest, true);
    show("BuildingUpgradePopup",
         Params(war_base::ui::BuildingUpgradePopup::PopupParam{
             war_base::ui::BuildingUpgradePopup::Mode::Upgrade, lowest->getType(), lowest->getId()}));
}

void upgradeResearches() {
    Building* center = firstOf(BuildingType::ResearchCenter);
    if (!center) {
        toast("IDS_QUESTS_WARNING_NEED_RESEARCH_CENTER");
        return;
    }
    if (center->isUpgrading()) {
        toast("IDS_BUILDINGS_ARSENAL_WARNING_CRAFT_WHILE_UPGRADING");
        return;
    }
    ui_lib::pages::closeAllPopups();
    const unsigned int uid = center->getId();
    _gotoWarBase([uid] { show("ResearchCenterPopup", Params(uid)); });
}

void viewAdMarker() {
    const api::QuestsLogic* logic = api::QuestsLogic::get();
    if (!logic)
        return;
    const api::Quest* quest = nullptr;
    for (const api::Quest* each : logic->getDailyQuests().getQuests(api::BaseQuestsLogic::kFilterNone, false))
        if (each->getType() == Type::ViewAdVideo) {
            quest = each;
            break;
        }
    if (!quest || quest->getReward().isCollected())
        return;
    ui_quests_markers::addMarkerForUid(kQuestsPopup, quest->getUid(), kViewAdMarker);
    if (_isPageOpened(kQuestsPopup))
        ui_lib::pages::updateActivePageQuestsMarkers();
}

struct Destination {
    bool close = true;
    std::function<void()> action;
};

// The action of a destination kind; its extra value is a building type
// (kind 18) or the weekly flag (kind 5).
Destination destination(uint32_t kind, uint32_t extra) {
    using units_logic::ui::lib::UCTabTypes;
    using Summon = gameAPI::SummonFeatureType;
    switch (kind) {
    case 0:
        return {true, [] {
                    if (!_isPageOpened(kCampaignPage))
                        ui_lib::pages::changePage(String(kCampaignPage), Params(), kFadeTime);
                }};
    case 1:
        return {true, [] { summon(Summon::Commanders); }};
    case 2:
        return {true, [] { _gotoWarBase([] { show("CollectResourcesPopup"); }); }};
    case 3:
        return {false, [] {
                    if (_checkFeatureUnlocked(feature(FeatureType::CampaignFaction)))
                        campaign_faction::api::links::openPage();
                }};
    case 4:
        return {true, [] { show(kUnitsInventoryPopup); }};
    case 5: {
        const auto list = extra == 1 ? api::Quest::AggregatorType::Weekly : api::Quest::AggregatorType::Daily;
        return {true, [list] { show(kQuestsPopup, Params(list)); }};
    }
    case 6:
        return {true, [] { summon(Summon::Units); }};
    case 7:
        return {true, [] {
                    if (_checkFeatureUnlocked(feature(FeatureType::CampaignSecond)))
                        show("CampaignSecondMainPopup");
                }};
    case 8:
        return {true, [] { show(kUnitsInventoryPopup, Params(UCTabTypes::Commanders)); }};
    case 9:
        return {true, [] {
                    if (!_checkFeatureUnlocked(feature(FeatureType::IdleQuests)))
                        return;
                    idle_quests::ui::IdleQuestsPopup::open();
                    ui_quests_markers::addMarker(idle_quests::ui::IdleQuestsPopup::kPageName,
                                                 "StartAllQuestsButton", kElementMarker, kDrawOrder);
                }};
    case 10:
        return {true, [] {
                    if (!_checkFeatureUnlocked(feature(FeatureType::PeriodicEvent)))
                        return;
                    periodic_event::ui::lib::goToEvent();
                    ui_quests_markers::addMarker("PeriodicEventPage", "", kEventMarker, kDrawOrder);
                }};
    case 11:
        return {true, [] { show("FastRewardPopup"); }};
    case 12:
        return {true, [] { show(units_logic::ui::PromotePopupParams::getPageName()); }};
    case 13:
        return {true, [] {
                    _gotoWarBase([] {
                        if (!firstOf(BuildingType::Shop))
                            toast("IDS_NECESSARY_BUILDING_DONT_BUILD");
                        else
                            show("ShopBySoftPopup", Params(shop::api::ShopBySoft::ShopType::Operations));
                    });
                }};
    case 14:
        return {true, [] {
                    show(units_logic::ui::PromotePopupParams::getPageName(),
                         Params(units_logic::ui::PromotePopupParams::PopupParam{0, 1}));
                }};
    case 15:
        return {true, [] { _gotoWarBase(&upgradeCheapestBuilding); }};
    case 16:
        return {true, [] { _gotoWarBase({}); }};
    case 17:
        return {true, [] {
                    _gotoWarBase([] {
                        if (Building* shop = firstOf(BuildingType::Shop))
                            _highlightBuilding(shop, true);
                    });
                }};
    case 18: {
        const auto type = BuildingType(extra);
        return {true, [type] { _gotoWarBase([type] { upgradeLowestBuilding(type); }); }};
    }
    case 19:
        return {true, [] { show("InventoryPopup"); }};
    case 20:
        return {false, [] {
                    if (!_checkFeatureUnlocked(feature(FeatureType::SingleArena)))
                        return;
                    const auto* tournament = single_arena::api::SingleArenaTournament::get();
                    show(tournament && tournament->isActive() ? "SingleArenaMainPopup"
                                                              : "SingleArenaLeaguesPopup");
                }};
    case 21:
        return {true, [] {
                    if (_checkFeatureUnlocked(feature(FeatureType::RatingArena)))
                        rating_arena::ui::RatingArenaMainPopup::open(
                            nullptr, rating_arena::ui::RatingArenaMainPopup::GlobalTabType::Arena);
                }};
    case 22:
        return {false, &upgradeResearches};
    case 23:
        return {true, [] {
                    if (firstOf(BuildingType::ScoutingHQ))
                        show("TopsPopup");
                }};
    case 24:
        return {true, [] { summon(Summon::Equips); }};
    case 25:
        return {true, [] {
                    _gotoWarBase([] {
                        if (Building* arsenal = firstOf(BuildingType::Arsenal))
                            _highlightBuilding(arsenal, true);
                    });
                }};
    case 26:
        return {true, [] { summon(Summon::Medals); }};
    case 27:
        return {true, [] { summon(Summon::Amplifiers); }};
    case 28:
        return {false, [] {
                    ui_quests_markers::addMarker(kCampaignPage, "Spy", kSpyMarker, kDrawOrder);
                    _gotoPage(kCampaignPage);
                }};
    case 29:
        return {true, [] { show("ShopByHardPopup"); }};
    case 30:
        return {true, [] {
                    const supply::api::Supply* supply = supply::api::Supply::get();
                    if (supply && supply->hasUncollectedRewards())
                        return;
                    const auto* reward = activity_reward::api::ActivityReward::get();
                    if (reward && reward->isActive())
                        show("ActivityRewardPopup");
                }};
    case 31:
        return {false, &viewAdMarker};
    case 49:
        return {true, [] {
                    openUnitsInventoryMarked([] {
                        objectMarker(kUnitsInventoryPopup, 0);
                        ui_quests_markers::addMarker(kUnitInfoPopup, "UpgradeButton",
                                                     ui_quests_markers::ClickOnce, kElementMarker,
                                                     kDrawOrder);
                    });
                }};
    case 53:
        return {true, [] {
                    openUnitsInventoryMarked([] {
                        objectMarker(kUnitsInventoryPopup, 10);
                        objectMarker(kUnitInfoPopup, 4);
                        ui_quests_markers::addMarker("EquipInfoPopup", "UpgradeButton", kElementMarker,
                                                     kDrawOrder);
                        ui_quests_markers::addMarker("UpgradeEquipPopup", "AutoButton",
                                                     ui_quests_markers::ClickOnce, kElementMarker,
                                                     kDrawOrder);
                    });
                }};
    case 66:
    case 67: {
        const uint32_t objectKind = kind == 66 ? 4 : 5;
        return {true, [objectKind] {
                    openUnitsInventoryMarked([objectKind] {
                        objectMarker(kUnitsInventoryPopup, objectKind);
                        ui_quests_markers::addMarker(kUnitInfoPopup, "EquipButton",
                                                     ui_quests_markers::ClickOnce, kElementMarker,
                                                     kDrawOrder);
                    });
                }};
    }
    case 68:
        return {false, [] {
                    ui_lib::pages::closeAllPopups();
                    openUnitsInventoryMarked([] {
                        objectMarker(kUnitsInventoryPopup, 6);
                        objectMarker(kUnitInfoPopup, 0);
                        ui_quests_markers::addMarker("EquipInfoPopup", "ModifyButton", kElementMarker,
                                                     kDrawOrder);
                    });
                }};
    case 69:
        return {true, [] {
                    openUnitsInventoryMarked([] {
                        objectMarker(kUnitsInventoryPopup, 7);
                        objectMarker(kUnitInfoPopup, 1);
                        ui_quests_markers::addMarker("MedalInfoPopup", "UpgradeButton", kElementMarker,
                                                     kDrawOrder);
                    });
                }};
    default:
        return {true, {}};
    }
}

std::function<void()> wrapped(const Destination& target) {
    std::function<void()> result;
    if (!target.action)
        return result;
    if (target.close)
        QUEST_CALLBACK_WITH_CLOSE(result, target.action);
    else
        QUEST_CALLBACK(result, target.action);
    return result;
}

} // namespace quests_ui_library

using namespace quests_ui_library;

// ---- Texts

String getName(const QuestInfo& info) {
    const Type type = Type(info.type);
    if (type == Type::CompleteStage)
        return stageText(info);
    if (type == Type::CompleteMission || type == Type::CompleteMissionStory)
        return missionText(info);
    const std::string key = localization_tool::getNameKey(type);
    return String(
        ui_tools::localizeWithParams(key.c_str(), {{"&param", number(info.condition), {}, false},
                                                   {"&special_param", number(info.param), {}, false}})
            .c_str());
}

std::function<void(UIElement*)> getNameCallback(const QuestInfo& info) {
    return [info](UIElement* elem) {
        if (elem)
            elem->getProp<UIPText>()->setText(getName(info).data());
    };
}

std::function<void(UIElement*)> getNameCallback(const api::Quest* quest) {
    if (!quest)
        return getNameCallback(QuestInfo{});
    return getNameCallback(QuestInfo{static_cast<uint32_t>(quest->getType()), quest->getCounter(),
                                     quest->getCondition(), quest->getParam(), quest->getPrevCounter()});
}

// ---- Go-to actions

std::function<void()> getProcessQuestCallback(gameAPI::QuestEvent::Type type, uint32_t value) {
    return _getProcessQuestCallback(type, value, false);
}

std::function<void()> _getProcessQuestCallback(gameAPI::QuestEvent::Type type, uint32_t, bool process) {
    const gameAPI::QuestEvent::Target target = gameAPI::QuestEvent::getQuestTarget(type, process);
    return wrapped(destination(target.target, target.argument));
}

std::function<void()> getSpecialProcessQuestCallback(SpecialQuestType type) {
    switch (type) {
    case SpecialQuestType::SoftShop:
        return wrapped({true, [] {
                            _gotoWarBase([] {
                                if (Building* shop = firstOf(BuildingType::Shop))
                                    _highlightBuilding(shop, false);
                                show("ShopBySoftPopup");
                            });
                        }});
    case SpecialQuestType::CollectResources:
        return getProcessQuestCallback(Type::CollectResources, 0);
    case SpecialQuestType::FactionCampaign:
        return getProcessQuestCallback(Type::BeginFactionCampaignBattle, 0);
    case SpecialQuestType::PeriodicEvent:
        return wrapped({true, [] {
                            const gameAPI::Feature* event = feature(FeatureType::PeriodicEvent);
                            if (event && event->isUnlockConditionMet())
                                periodic_event::ui::lib::goToEvent();
                        }});
    case SpecialQuestType::RatingArena:
        return getProcessQuestCallback(Type::BeginRatingArenaBattle, 0);
    case SpecialQuestType::SingleArena:
        return getProcessQuestCallback(Type::BeginSingleArena, 0);
    }
    return {};
}

void QUEST_CALLBACK(std::function<void()>& result, std::function<void()> action) {
    result = [action = std::move(action)] {
        ui_quests_markers::reset();
        action();
        ui_lib::pages::updateActivePageQuestsMarkers();
    };
}

void QUEST_CALLBACK_WITH_CLOSE(std::function<void()>& result, std::function<void()> action) {
    QUEST_CALLBACK(result, [action = std::move(action)] {
        ui_lib::pages::closeAllPopups();
        action();
    });
}

bool gotoModeMapBuilding(gameAPI::Feature* feature) {
    const bool isWarBase = feature && feature->getType() == FeatureType::WarBase;
    return _gotoModeMapBuilding(isWarBase ? kWarBaseMode : kNoModeBuilding);
}

Building* _findCheapestUpgrade(const std::vector<Building*>& buildings) {
    if (buildings.empty())
        return nullptr;
    const auto atMax = [](const Building* building) {
        return building->getLevel() >= Building::getMaxLevel(building->getType());
    };
    const auto steel = [](const Building* building) {
        return building->getNextLevelCost().getAmount(gameAPI::resource::Type::Steel);
    };
    Building* best = buildings.front();
    for (size_t i = 1; i < buildings.size(); ++i) {
        Building* building = buildings[i];
        if (atMax(building))
            continue;
        if (atMax(best) || steel(building) < steel(best))
            best = building;
    }
    return best;
}

// ---- The toolkit's hooks

void installToolkitHooks() {
    ui_lib::quests::setQuestHooks(
        {[](const ui_lib::quests::QuestNumbers& quest) {
             return getNameCallback(
                 QuestInfo{quest.type, quest.counter, quest.condition, quest.param, quest.prevCounter});
         },
         [](uint32_t type, uint32_t value) { return getProcessQuestCallback(Type(type), value); },
         &gotoModeMapBuilding});
    installToolkitReads();
}

void removeToolkitHooks() {
    ui_lib::quests::setQuestHooks({});
    ui_lib::quests::setQuestReads({});
}

void installToolkitReads() {
    ui_lib::quests::setQuestReads({[](const api::Quest& quest) {
                                       return ui_lib::quests::QuestNumbers{
                                           static_cast<uint32_t>(quest.getType()), quest.getCounter(),
                                           quest.getCondition(), quest.getParam(), quest.getPrevCounter()};
                                   },
                                   [] {
                                       const auto* quests = api::QuestsLogic::get();
                                       return quests && quests->getDailyQuests().getCurrentQuest();
                                   }});
}

} // namespace quests::ui::lib
