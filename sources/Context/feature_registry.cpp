#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Internal/context_state.h"

#include <algorithm>

namespace gameAPI::context {
namespace {

using Type = Feature::Type;

// The order kinds are made in; a kind may use, when made, the kinds made
// before it.
constexpr Type kCreationOrder[] = {
    Type::FormationsLogic,
    Type::Campaign,
    Type::CampaignSecond,
    Type::EquipLogic,
    Type::MedalLogic,
    Type::IdleQuests,
    Type::MailLogic,
    Type::PeriodicEvent,
    Type::Quests,
    Type::BattlePass,
    Type::OilBattlePass,
    Type::VipBattlePass,
    Type::SummonEvent,
    Type::RewardsLogic,
    Type::Shop,
    Type::Supply,
    Type::UnitsLogic,
    Type::Vip,
    Type::WarBase,
    Type::NotificationsLogic,
    Type::VideoAds,
    Type::TutorialLogic,
    Type::Tops,
    Type::ActivityReward,
    Type::Spies,
    Type::PushNotifications,
    Type::RateUs,
    Type::SingleArena,
    Type::BeginnersTournamentsLogic,
    Type::ChampionsTournamentsLogic,
    Type::ActivityEvent,
    Type::ActivityEventSummon,
    Type::CampaignFaction,
    Type::RatingArena,
    Type::CommandersLogic,
    Type::ResourcesLogic,
    Type::ScientistsLogic,
    Type::InviteFriendsLogic,
    Type::GoldBattlePass,
    Type::Alliances,
};
static_assert(std::size(kCreationOrder) == detail::kNumFeatures);

// Every kind appears once in the creation order: a new kind must be added to
// it, or its slot would never be made.
constexpr bool listsEveryKindOnce() {
    bool seen[detail::kNumFeatures] = {};
    for (Type type : kCreationOrder) {
        const auto index = static_cast<size_t>(type);
        if (index >= detail::kNumFeatures || seen[index])
            return false;
        seen[index] = true;
    }
    return true;
}
static_assert(listsEveryKindOnce(), "Do you forgot to add a new feature to this function?");

constexpr int32_t kNoUnlockCondition = 2;

} // namespace

void _createFeatures() {
    detail::State& _ = detail::state();
    const size_t mNumElems = _.numFeatures;
    for (Type type : kCreationOrder) {
        const size_t index = static_cast<size_t>(type);
        TOLMAR_ASSERT(index < mNumElems);
        if (!_.features[index])
            _.features[index].reset(features::create(type));
    }
    detail::featureSlotsChanged();
}

Feature* getFeatureByType(Feature::Type type) {
    const detail::State& _ = detail::state();
    const size_t mNumElems = _.numFeatures;
    if (mNumElems == 0)
        return nullptr;
    const size_t index = static_cast<size_t>(type);
    if (static_cast<int>(type) < 0 || index >= detail::kNumFeatures) {
        TOLMAR_SOFT_ASSERT(!"Invalid feature type!");
        return nullptr;
    }
    TOLMAR_ASSERT(index < mNumElems);
    return _.features[index].get();
}

std::vector<Feature*> getFeaturesWithUnlockCondition() {
    std::vector<Feature*> found;
    for (const auto& feature : detail::state().features) {
        if (feature && feature->getUnlockCondition().kind != kNoUnlockCondition)
            found.push_back(feature.get());
    }
    return found;
}

namespace detail {

std::atomic<uint64_t> gFeatureSlotsVersion{1};

void featureSlotsChanged() {
    gFeatureSlotsVersion.fetch_add(1, std::memory_order_acq_rel);
}

void deleteFeatures() {
    for (auto& feature : state().features)
        feature.reset();
    featureSlotsChanged();
}

void recreateFeatures(Recreation kind) {
    State& _ = state();
    if (kind == Recreation::All) {
        deleteFeatures();
        recreateProfile();
    } else {
        for (auto& feature : _.features) {
            if (feature && feature->isOutOfDate())
                feature.reset();
        }
    }
    _createFeatures();
}

std::vector<Feature*> sortedByLoadPriority() {
    std::vector<Feature*> sorted;
    for (const auto& feature : state().features)
        if (feature)
            sorted.push_back(feature.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Feature* a, const Feature* b) {
        return a->getLoadPriority() < b->getLoadPriority();
    });
    return sorted;
}

} // namespace detail
} // namespace gameAPI::context
