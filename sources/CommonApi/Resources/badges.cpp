#include "sources/CommonApi/Resources/badges.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace resources_logic::api {
namespace badges {

// The login-days badge counts days; it shows only after a full week.
constexpr uint64_t kShownLoginDays = 6;

// The summon volumes follow the tiers "epic" (3) .. "ascended" (9) in order.
constexpr int kFirstVolumeTier = 3;
constexpr int kLastVolumeTier = 9;
constexpr int kVolumeOfTier = 205;

} // namespace badges

gameAPI::Resources getOwnedBadges(const gameAPI::Resources& resources) {
    gameAPI::Resources found;
    for (const gameAPI::ResourceInfo& entry : resources.entries()) {
        if (!gameAPI::resource::isBadge(entry.type) || entry.amount == 0)
            continue;
        if (entry.type == gameAPI::resource::Type::BadgeLoginDaysInRow &&
            entry.amount <= badges::kShownLoginDays)
            continue;
        found.appendResource(entry);
    }
    return found;
}

gameAPI::resource::Type getSummonVolumeResource(gameAPI::Unit::Tier tier) {
    using Type = gameAPI::resource::Type;
    using Tier = gameAPI::Unit::Tier;
    switch (tier) {
    case Tier::Rare:
        return Type::RareSummonVolume;
    case Tier::Epic:
        return Type::EpicSummonVolume;
    case Tier::EpicPlus:
    case Tier::Legendary:
    case Tier::LegendaryPlus:
    case Tier::Heroic:
    case Tier::HeroicPlus:
    case Tier::Ascended:
        // 202 "epic_plus_summon_volume" .. 207, tier by tier.
        return static_cast<Type>(202 + static_cast<int>(tier) - static_cast<int>(Tier::EpicPlus));
    default:
        TOLMAR_SOFT_ASSERT(!"Inavalid unit tier");
        return Type::Num;
    }
}

gameAPI::resource::Type getCommanderSummonVolumeResource(gameAPI::Commander::Tier tier) {
    const int value = static_cast<int>(tier);
    if (value < badges::kFirstVolumeTier || value > badges::kLastVolumeTier) {
        TOLMAR_SOFT_ASSERT(!"Inavalid commander tier");
        return gameAPI::resource::Type::Num;
    }
    return static_cast<gameAPI::resource::Type>(value + badges::kVolumeOfTier);
}

} // namespace resources_logic::api
