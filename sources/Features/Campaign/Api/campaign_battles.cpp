#include "sources/Features/Campaign/Api/campaign_battles.h"

#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"

namespace campaign::api::battles {

void fillOwnerSide(battle::api::AttackContext& context, const gameAPI::Formation& formation) {
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    context.ownerSquad.setUnits(PlayerProfile::getUnitsInventory().getUnits(), formation,
                                commanders ? commanders->getCommanders() : gameAPI::Squad::Commanders());
    context.ownerProfile.fillFromOwnProfile();
}

void fillEnemySide(battle::api::AttackContext& context, const gameAPI::Squad& squad,
                   gameAPI::Country country) {
    context.enemyProfile.fillFromOwnProfile();
    context.enemyProfile.setName("");
    context.enemySquad = squad;
    context.country = country;
}

gameAPI::Reward getBonusReward(const gameAPI::Reward& reward, BonusKind kind, bool preview) {
    gameAPI::Reward bonus;
    const int percent = shop::api::ShopAccelerator::getBonus(kind.accelerator);
    if (percent > 0) {
        gameAPI::Reward base = reward;
        bonus.addReward(base.getPercentPart(static_cast<uint32_t>(percent), false), true);
    }
    if (const vip::api::Vip* vip = vip::api::Vip::get()) {
        gameAPI::Reward base = reward;
        bonus.addReward(vip->getBonusReward(base, kind.ability, preview, false), true);
    }
    return bonus;
}

void collectReward(gameAPI::Reward& reward, BonusKind kind) {
    gameAPI::Reward copy = reward;
    copy.collect();
    gameAPI::Reward bonus = getBonusReward(reward, kind, false);
    if (!bonus.isEmpty())
        bonus.collect();
    reward._markAsCollected();
}

void fillDebriefing(gameAPI::AttackingFeature::DebriefingContext& debriefing, const gameAPI::Reward& reward,
                    BonusKind kind, const std::vector<int32_t>& questEventTypes) {
    debriefing.reward = reward;
    debriefing.bonusReward = getBonusReward(reward, kind, true);
    debriefing.hasAccelerator = shop::api::ShopAccelerator::getBonus(kind.accelerator) != 0;
    debriefing.vipLevel = vip::api::VipFacts::getAbilityStartLevel(kind.ability, 1);
    debriefing.questEventTypes.assign(questEventTypes.begin(), questEventTypes.end());
}

} // namespace campaign::api::battles
