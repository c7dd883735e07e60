#include "sources/Features/MedalLogic/Api/MedalLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/upgrade_config.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Features/EquipLogic/Api/item_upgrade.h"
#include "sources/Features/EquipLogic/Api/material_lines.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"
#include "sources/Features/MedalLogic/Api/medal_logic_protocol.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace medal_logic::api {
namespace {

using gameAPI::Inventory;
using gameAPI::Medal;
using gameAPI::Resources;
using ResourceType = gameAPI::resource::Type;
namespace gp = equip_logic::api::grade_points;
namespace material_lines = equip_logic::api::material_lines;
namespace item_upgrade = equip_logic::api::item_upgrade;

constexpr unsigned kMedalsConfig = 62;
// The journal the owner's inventory opens types in.
const MedalJournal* gInstalledJournal = nullptr;

Medal::Tier tierOf(int tier) {
    return static_cast<Medal::Tier>(tier);
}

const gp::Ladder kLadder = {
    static_cast<int>(Medal::Tier::Num),
    [](int tier) { return Medal::getMaxGrade(tierOf(tier)); },
    [](int tier) { return static_cast<int>(Medal::cfg_getMaxTier(tierOf(tier))); },
    [](int tier, uint32_t grade) { return Medal::cfg_getGradePoints(tierOf(tier), grade); },
    [](int tier) { return Medal::cfg_getTierPoints(tierOf(tier)); },
    [](int tier, uint32_t grade) { return Medal::cfg_getGradeMoney(tierOf(tier), grade); },
    [](int tier) { return Medal::cfg_getTierMoney(tierOf(tier)); },
};

gp::Tokens tokenKinds() {
    return {ResourceType::MedalTokenCommon, ResourceType::MedalTokenRare,
            MedalLogic::getUpgradeTokenMultiplier(ResourceType::MedalTokenCommon),
            MedalLogic::getUpgradeTokenMultiplier(ResourceType::MedalTokenRare)};
}

plist::Elem medalsConfig(const char* key) {
    return plist::Elem(config::get(kMedalsConfig)).getElem(key);
}

uint32_t fixedWorth(int tier, uint32_t grade) {
    return gameAPI::upgrade_config::costEntry(kMedalsConfig, "upgrade_points_equivalent",
                                              Medal::tierToString(tierOf(tier)), grade);
}

float worthCoefficient() {
    return medalsConfig("grade_points_convert_coefficient").getFloat(0);
}

uint32_t worthOf(const Medal& medal) {
    return MedalLogic::getValueInGradePoints(medal.getTier(), medal.getGrade(), medal.getGradePoints());
}

bool covered(const Resources& cost) {
    return PlayerProfile::getResources().hasEnough(cost, false);
}

Inventory::MedalPtr held(uint32_t uid) {
    return PlayerProfile::getInventory().getMedal(uid);
}

} // namespace

MedalLogic* MedalLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<MedalLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void MedalLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new MedalLogic; } : nullptr);
    // The toolkit's texts tell medal sets' and tokens' tiers and worth through these.
    equip_logic::api::MedalReads reads;
    if (registered) {
        reads.tier = [](ResourceType kind) { return static_cast<unsigned>(getMedalSetTier(kind)); };
        reads.tokenMultiplier = [](ResourceType token) {
            return static_cast<int>(std::min<uint32_t>(getUpgradeTokenMultiplier(token), INT32_MAX));
        };
    }
    equip_logic::api::setMedalReads(std::move(reads));
}

MedalLogic::MedalLogic()
    : mSummonLogic(std::make_unique<MedalSummonLogic>()), mJournal(std::make_unique<MedalJournal>()) {
    setMedalJournal(mJournal.get());
    gInstalledJournal = mJournal.get();
}

MedalLogic::~MedalLogic() {
    // A newer feature may have installed its own journal already.
    if (gInstalledJournal == mJournal.get()) {
        setMedalJournal(nullptr);
        gInstalledJournal = nullptr;
    }
    mSummonLogic.reset();
    mJournal.reset();
}

bool MedalLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    mSummonLogic->load(response.medals_summon());
    mJournal->load(response.medals_journal());
    return true;
}

const gp::Ladder& MedalLogic::getLadder() {
    return kLadder;
}

uint32_t MedalLogic::getValueInGradePoints(Medal::Tier tier, uint32_t grade, uint32_t gradePoints) {
    return gp::materialWorth(fixedWorth(static_cast<int>(tier), grade), worthCoefficient(), gradePoints);
}

uint32_t MedalLogic::getUpgradeTokenMultiplier(ResourceType type) {
    if (type != ResourceType::MedalTokenCommon && type != ResourceType::MedalTokenRare)
        return 1;
    const plist::Elem elem =
        medalsConfig("upgrade_token_multipliers").getElem(gameAPI::resource::typeToString(type));
    if (!TOLMAR_SOFT_ASSERT(elem.isValid()))
        return 1;
    const int64_t configured = std::clamp<int64_t>(elem.getInt64(0), 0, UINT32_MAX);
    return gp::tokenWorth(static_cast<uint32_t>(configured));
}

uint32_t MedalLogic::getTotalValueInGradePoints(const Materials& materials, const Resources& tokens) {
    return item_upgrade::totalWorth(tokenKinds(), tokens, materials, &MedalForGradeInfo::medal, worthOf);
}

Resources MedalLogic::getUpgradeMoneyPrice(Medal::Tier tier, uint32_t grade, uint32_t gradePoints,
                                           uint32_t valueInGradePoints) {
    return gp::moneyPrice(kLadder, {static_cast<int>(tier), grade, gradePoints}, valueInGradePoints);
}

MedalLogic::UpgradeResult MedalLogic::calcUpgrade(uint32_t uid, const Materials& materials,
                                                  const Resources& tokens) const {
    const Inventory::MedalPtr target = held(uid);
    if (!target || !material_lines::valid(uid, materials, &MedalForGradeInfo::medal, held))
        return {};
    const Medal::Type medalType = target->getType();
    for (const MedalForGradeInfo& mi : materials)
        if (!TOLMAR_SOFT_ASSERT(medalType == mi.medal->getType()))
            return {};

    uint32_t remaining = 0;
    UpgradeResult result = item_upgrade::walkResult<UpgradeResult>(
        kLadder, item_upgrade::stateOf(*target), getTotalValueInGradePoints(materials, tokens), remaining);
    result.returnedResources = gp::returnedTokens(tokenKinds(), remaining, true);
    return result;
}

bool MedalLogic::upgrade(uint32_t uid, const Materials& materials, const Resources& tokens) {
    const Inventory::MedalPtr target = held(uid);
    if (!target)
        return false;
    if (!tokens.isEmpty() && !covered(tokens))
        return false;
    const UpgradeResult result = calcUpgrade(uid, materials, tokens);
    if (result.tier == Medal::Tier::Num || !covered(result.price))
        return false;

    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResources(item_upgrade::upgradeCost(result.price, tokens), "MedalUpgrade");
    item_upgrade::applyResult(*target, result);
    const protocol::DonorMedals donors =
        item_upgrade::takeDonors(materials, &MedalForGradeInfo::medal, [](uint32_t donorUid, uint32_t count) {
            PlayerProfile::getInventory().removeMedal(donorUid, count);
        });
    // Both token kinds travel, a kind of 0 included.
    if (!result.returnedResources.isEmpty())
        profile.addResourcesWithLimit(result.returnedResources);
    units_logic::api::markUnitsChanged();
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    if (result.tierUpgraded) {
        event::send<game_event::Id::MedalTierUpgraded>(uid);
        if (quests)
            quests->onMedalTierUpgraded();
    }
    if (result.gradeUpgraded) {
        event::send<game_event::Id::MedalGradeUpgraded>(uid);
        if (quests)
            quests->onMedalUpgraded();
    }
    protocol::action_upgradeMedal(uid, donors, material_lines::amountsOf(tokens));
    return true;
}

bool MedalLogic::getResourcesAndMedalsForUpgrade(uint32_t uid, Medal::Tier targetTier, uint32_t targetGrade,
                                                 Materials& materials, Resources& tokens,
                                                 Resources& price) const {
    const Inventory::MedalPtr target = held(uid);
    if (!target)
        return false;
    const item_upgrade::Kind<MedalForGradeInfo, Medal, Inventory::MedalPtr (*)(uint32_t)> kind{
        kLadder, tokenKinds, &MedalForGradeInfo::medal, held};
    // Lowest worth first, then lower tier; each worth computed once.
    const auto candidates = [&] {
        gp::Worths worths(fixedWorth, worthCoefficient());
        std::vector<std::pair<Medal::Tier, gp::Candidate>> ranked;
        for (const Inventory::MedalPtr& medal : PlayerProfile::getInventory().getMedals())
            if (medal->getOnUnitId() == 0 && medal->getUID() != target->getUID() &&
                medal->getType() == target->getType())
                ranked.push_back(
                    {medal->getTier(),
                     {medal->getUID(), medal->getCount(),
                      worths(static_cast<int>(medal->getTier()), medal->getGrade(), medal->getGradePoints()),
                      material_lines::listedCount(materials, &MedalForGradeInfo::medal, medal->getUID())}});
        return item_upgrade::inOrder(std::move(ranked), [](const auto& a, const auto& b) {
            return std::tie(a.second.worth, a.first) < std::tie(b.second.worth, b.first);
        });
    };
    return item_upgrade::fillToTarget(kind, item_upgrade::stateOf(*target), static_cast<int>(targetTier),
                                      targetGrade, PlayerProfile::getResources(), materials, tokens, price,
                                      getTotalValueInGradePoints, candidates);
}

bool MedalLogic::canBeUpgraded(const Medal& medal) const {
    return gp::hasNextStep(kLadder, item_upgrade::stateOf(medal));
}

bool MedalLogic::canAfford(const Medal& medal, Medal::Tier tier, uint32_t grade) const {
    Materials materials;
    Resources tokens, price;
    return getResourcesAndMedalsForUpgrade(medal.getUID(), tier, grade, materials, tokens, price) &&
           covered(price);
}

bool MedalLogic::canAffordNextGrade(const Medal& medal) const {
    if (medal.getGrade() >= Medal::getMaxGrade(medal.getTier()))
        return false;
    return canAfford(medal, medal.getTier(), medal.getGrade() + 1);
}

bool MedalLogic::canAffordNextTier(const Medal& medal) const {
    if (medal.getTier() >= Medal::cfg_getMaxTier(medal.getTier()) ||
        medal.getGrade() < Medal::getMaxGrade(medal.getTier()))
        return false;
    return canAfford(medal, tierOf(static_cast<int>(medal.getTier()) + 1), 0);
}

} // namespace medal_logic::api
