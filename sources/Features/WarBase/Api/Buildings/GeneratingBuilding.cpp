#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"

#include "sources/CommonApi/Commanders/commanders_logic_api.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cmath>

namespace war_base::api {
namespace {

using Ability = vip::api::VipFacts::LevelAbility;
using Resource = gameAPI::resource::Type;

// The VIP speed-up of a kind's production; Num for none.
Ability speedUpOf(Building::Type type) {
    switch (type) {
    case Building::Type::SteelPlant:
        return Ability::GeneratorSteelSpeedUp;
    case Building::Type::Airport:
        return Ability::GeneratorMoneySpeedUp;
    case Building::Type::OilPump:
        return Ability::GeneratorOilSpeedUp;
    case Building::Type::ShootingRange:
        return Ability::GeneratorUnitExpSpeedUp;
    case Building::Type::MilitaryAcademy:
        return Ability::GeneratorCommanderExpSpeedUp;
    default:
        return Ability::Num;
    }
}

// The quest of a collected kind; 0 for none.
int lootQuestOf(Resource type) {
    switch (type) {
    case Resource::Money:
        return 21;
    case Resource::UnitExp:
        return 23;
    case Resource::Steel:
        return 24;
    case Resource::Oil:
        return 25;
    case Resource::PlayerExp:
        return 54;
    default:
        return 0;
    }
}

// The first entry index of the academy whose `key` reaches `wanted`; 0 when
// none does.
template <class Reach> unsigned int firstAcademyLevel(Reach reaches) {
    const unsigned int maxLevel = Building::getMaxLevel(Building::Type::MilitaryAcademy);
    for (unsigned int level = 0; level <= maxLevel; ++level)
        if (reaches(level))
            return level;
    return 0;
}

} // namespace

GeneratingBuilding::GeneratingBuilding() {
    event::regListener(game_event::Id::ShopAcceleratorChanged, this);
    event::regListener(game_event::Id::VipLevelUp, this);
    event::regListener(game_event::Id::BuildingLevelRose, this);
}

GeneratingBuilding::~GeneratingBuilding() {
    delete mProcessGenerate;
}

unsigned int GeneratingBuilding::getProductionPerHour(Type type, unsigned int level, bool withVip,
                                                      bool withAccelerator) {
    const uint64_t base =
        static_cast<uint64_t>(std::max(0, getLevelConfig(type, level).getElem("rph").getInt(0)));
    int64_t bonus = 0;
    const Ability ability = speedUpOf(type);
    if (withVip && ability != Ability::Num)
        if (const vip::api::VipFacts* vip = vip::api::VipFacts::get())
            bonus = vip->getAbilityValue(ability);
    if (withAccelerator)
        bonus += shop::api::ShopAccelerator::getBonus(shop::api::ShopAccelerator::BonusType::GeneratorsSpeed);
    if (bonus <= 0)
        return static_cast<unsigned int>(base);
    // A 64-bit product, saturated: large bonuses never wrap.
    const uint64_t result = base + base * static_cast<uint64_t>(bonus) / 100;
    return static_cast<unsigned int>(std::min<uint64_t>(result, UINT32_MAX));
}

unsigned int GeneratingBuilding::getGeneratedAmount() const {
    if (!mProcessGenerate)
        return 0;
    return static_cast<unsigned int>(std::min<double>(mProcessGenerate->getGeneratedResources(), UINT32_MAX));
}

uint64_t GeneratingBuilding::collect() {
    const unsigned int generated = getGeneratedAmount();
    if (generated == 0)
        return 0;
    const uint64_t amount = std::min<uint64_t>(generated, mWarBase->getFreeStorage(getResourceType()));
    if (amount == 0)
        return 0;
    event::send<game_event::Id::BuildingResourcesCollected>();
    PlayerProfile::get().addResourceWithLimit({getResourceType(), amount});
    mProcessGenerate->collect(static_cast<unsigned int>(amount));
    if (const int quest = lootQuestOf(getResourceType()))
        gameAPI::QuestEvent::notify(static_cast<gameAPI::QuestEvent::Type>(quest),
                                    static_cast<uint32_t>(amount), 0);
    return amount;
}

void GeneratingBuilding::onEvent(unsigned short id, void* param) {
    if (id == event::number(game_event::Id::BuildingLevelRose)) {
        const auto* building = static_cast<const Building*>(param);
        if (!building || building->getType() != Type::Headquarters)
            return;
    }
    _onLevelChanged();
}

bool GeneratingBuilding::_onLoad(const proto_vantor::Building& message) {
    if (!StorageBuilding::_onLoad(message))
        return false;
    TOLMAR_SOFT_ASSERT(!mProcessGenerate);
    if (mLevel > 0 && !isLockedByHQLevel(nullptr) && !mProcessGenerate) {
        mProcessGenerate = new ProcessGenerate(this);
        mProcessGenerate->load(message);
    }
    return true;
}

void GeneratingBuilding::_onLevelChanged() {
    const bool producing = mLevel > 0 && !isLockedByHQLevel(nullptr);
    if (producing) {
        mResourcesPerHour = getProductionPerHour(getType(), mLevel, true, true);
        if (!mProcessGenerate)
            mProcessGenerate = new ProcessGenerate(this);
    }
    StorageBuilding::_onLevelChanged();
    if (mProcessGenerate)
        mProcessGenerate->refresh();
}

bool GeneratingBuilding::_startUpgradeProcess() {
    if (mProcessGenerate)
        mProcessGenerate->generate();
    return StorageBuilding::_startUpgradeProcess();
}

gameAPI::Commander::Tier MilitaryAcademyBuilding::getCommanderMaxTier(unsigned int level) {
    const plist::Elem tier = getLevelConfig(Type::MilitaryAcademy, level).getElem("commander_max_tier");
    return gameAPI::Commander::tierFromString(tier.isValid() ? tier.getString("common") : "common");
}

unsigned int MilitaryAcademyBuilding::getCommanderMaxLevel(unsigned int level) {
    return static_cast<unsigned int>(
        std::max(0, getLevelConfig(Type::MilitaryAcademy, level).getElem("commander_max_level").getInt(0)));
}

unsigned int MilitaryAcademyBuilding::getRequiredLevelForCommanderTier(gameAPI::Commander::Tier tier) {
    return firstAcademyLevel([tier](unsigned int level) { return getCommanderMaxTier(level) >= tier; });
}

unsigned int MilitaryAcademyBuilding::getRequiredLevelForCommanderLevel(unsigned int wanted) {
    return firstAcademyLevel([wanted](unsigned int level) { return getCommanderMaxLevel(level) >= wanted; });
}

void MilitaryAcademyBuilding::_onLevelChanged() {
    commanders_logic::api::recollectAutoRiseList();
    GeneratingBuilding::_onLevelChanged();
}

} // namespace war_base::api
