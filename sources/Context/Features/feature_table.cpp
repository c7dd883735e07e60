#include "sources/Context/Features/feature_table.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/neighbour_features.h"

#include <array>

namespace gameAPI::features {
namespace {

using Type = Feature::Type;

template <class T> Feature* make() {
    return new T;
}

template <Type kType, int kPriority, int kPartial> Constructor standIn() {
    return &make<standin::StandInFeature<kType, kPriority, proto_vantor::FeatureEnum(kPartial)>>;
}
template <Type kType, int kPriority, int kPartial> Constructor attackingStandIn() {
    return &make<standin::StandInAttackingFeature<kType, kPriority, proto_vantor::FeatureEnum(kPartial)>>;
}

// Row i makes the feature of type i: (load priority, partial-update kind).
const std::array<Constructor, static_cast<size_t>(Type::Num)> kConstructors = {
    standIn<Type::FormationsLogic, 2, 0>(),
    &make<campaign::api::CampaignStandIn>,
    attackingStandIn<Type::CampaignSecond, 2, 2>(),
    standIn<Type::EquipLogic, 2, 0>(),
    standIn<Type::MedalLogic, 2, 0>(),
    standIn<Type::IdleQuests, 2, 6>(),
    standIn<Type::MailLogic, 2, 0>(),
    attackingStandIn<Type::PeriodicEvent, 2, 4>(),
    standIn<Type::Quests, 2, 3>(),
    &make<battle_pass::api::BattlePassStandIn<Type::BattlePass>>,
    &make<battle_pass::api::BattlePassStandIn<Type::OilBattlePass>>,
    standIn<Type::VipBattlePass, 2, 0>(),
    standIn<Type::SummonEvent, 2, 0>(),
    standIn<Type::RewardsLogic, 2, 0>(),
    standIn<Type::Shop, 2, 0>(),
    standIn<Type::Supply, 2, 0>(),
    standIn<Type::UnitsLogic, 2, 0>(),
    &make<vip::api::VipStandIn>,
    &make<war_base::api::WarBaseStandIn>,
    standIn<Type::NotificationsLogic, 2, 0>(),
    standIn<Type::VideoAds, 1, 5>(),
    standIn<Type::Tops, 2, 0>(),
    &make<tutorial_logic::api::TutorialLogic>,
    standIn<Type::ActivityReward, 2, 0>(),
    attackingStandIn<Type::Spies, 2, 7>(),
    standIn<Type::PushNotifications, 2, 0>(),
    standIn<Type::RateUs, 2, 0>(),
    attackingStandIn<Type::SingleArena, 2, 9>(),
    attackingStandIn<Type::RatingArena, 1, 13>(),
    standIn<Type::BeginnersTournamentsLogic, 2, 10>(),
    standIn<Type::ActivityEvent, 2, 11>(),
    standIn<Type::ActivityEventSummon, 2, 17>(),
    &make<campaign_faction::api::CampaignFactionStandIn>,
    standIn<Type::ChampionsTournamentsLogic, 2, 14>(),
    standIn<Type::ResourcesLogic, 2, 0>(),
    standIn<Type::ScientistsLogic, 2, 0>(),
    standIn<Type::CommandersLogic, 2, 0>(),
    standIn<Type::InviteFriendsLogic, 2, 0>(),
    &make<battle_pass::api::BattlePassStandIn<Type::GoldBattlePass>>,
    standIn<Type::Alliances, 2, 0>(),
};

std::array<Constructor, static_cast<size_t>(Type::Num)>& registered() {
    static std::array<Constructor, static_cast<size_t>(Type::Num)> constructors{};
    return constructors;
}

} // namespace

Feature* create(Feature::Type type) {
    const auto index = static_cast<size_t>(type);
    if (index >= kConstructors.size())
        return nullptr;
    const Constructor own = registered()[index];
    return own ? own() : kConstructors[index]();
}

bool hasOwner(Feature::Type type) {
    const auto index = static_cast<size_t>(type);
    return index < kConstructors.size() && registered()[index] != nullptr;
}

void registerConstructor(Feature::Type type, Constructor constructor) {
    const auto index = static_cast<size_t>(type);
    if (TOLMAR_SOFT_ASSERT(index < kConstructors.size()))
        registered()[index] = constructor;
}

} // namespace gameAPI::features
