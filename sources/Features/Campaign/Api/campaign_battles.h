// What the campaign-like features (main campaign, spies, second campaign) do
// alike around a battle: the owner's side and the opponent's profile, the
// reward's accelerator and VIP bonus, the debriefing's reward data, and the
// finish states as the protocol carries them. Main thread only; results are
// values the caller owns.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"

#include <cstdint>
#include <vector>

namespace battle::api {
struct AttackContext;
}

// A soft check reported in the "Fail to" form, the expression joined to its
// tail without a space; the expression's value.
// clang-format off
#define CAMPAIGN_CHECK(expr) ((expr) || TOLMAR_SOFT_ASSERT(!"Fail to " #expr" !!!"))
// clang-format on

namespace campaign::api::battles {

// Which accelerator bonus and which VIP ability add to a feature's rewards.
struct BonusKind {
    shop::api::ShopAccelerator::BonusType accelerator;
    vip::api::VipFacts::LevelAbility ability;
};

// The owner's side: every owned unit at full health placed by `formation`,
// with the owner's commanders; the owner's own profile.
void fillOwnerSide(battle::api::AttackContext& context, const gameAPI::Formation& formation);
// The opponent: a nameless copy of the owner's profile leading a copy of
// `squad`, fought in `country`.
void fillEnemySide(battle::api::AttackContext& context, const gameAPI::Squad& squad,
                   gameAPI::Country country);

// The accelerator's percent part of `reward` plus the VIP ability's bonus on
// it (with `preview`, at least at the ability's first level).
gameAPI::Reward getBonusReward(const gameAPI::Reward& reward, BonusKind kind, bool preview);
// Collects a copy of `reward` and its bonus, then marks `reward` collected.
void collectReward(gameAPI::Reward& reward, BonusKind kind);
// The reward, its previewed bonus, whether the accelerator adds, the VIP
// level that adds, and the quest-event types.
void fillDebriefing(gameAPI::AttackingFeature::DebriefingContext& debriefing, const gameAPI::Reward& reward,
                    BonusKind kind, const std::vector<int32_t>& questEventTypes);

// The battle's (uid, health) pairs with no energy.
using battle::api::toUnitStates;

} // namespace campaign::api::battles
