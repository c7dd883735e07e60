#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/CommonApi/saturating.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/upgrade_config.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/equip_logic_facts.h"
#include "sources/Features/EquipLogic/Api/equip_logic_protocol.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Features/EquipLogic/Api/item_upgrade.h"
#include "sources/Features/EquipLogic/Api/material_lines.h"
#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"

#include <algorithm>

namespace equip_logic::api {
namespace {

using gameAPI::Equip;
using gameAPI::Inventory;
using gameAPI::Resources;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;
namespace gp = grade_points;

constexpr unsigned kEquipmentConfig = 57;
constexpr unsigned kFactionEmblemsConfig = 59;

Equip::Tier tierOf(int tier) {
    return static_cast<Equip::Tier>(tier);
}

const gp::Ladder kLadder = {
    static_cast<int>(Equip::Tier::Num),
    [](int tier) { return Equip::cfg_getMaxGrade(tierOf(tier)); },
    [](int tier) { return static_cast<int>(Equip::cfg_getMaxTier(tierOf(tier))); },
    [](int tier, uint32_t grade) { return Equip::cfg_getGradePoints(tierOf(tier), grade); },
    [](int tier) { return Equip::cfg_getTierPoints(tierOf(tier)); },
    [](int tier, uint32_t grade) { return Equip::cfg_getGradeMoney(tierOf(tier), grade); },
    [](int tier) { return Equip::cfg_getTierMoney(tierOf(tier)); },
};

gp::Tokens tokenKinds() {
    return {ResourceType::CommonUpgradeToken, ResourceType::RareUpgradeToken,
            EquipLogic::getUpgradeTokenMultiplier(ResourceType::CommonUpgradeToken),
            EquipLogic::getUpgradeTokenMultiplier(ResourceType::RareUpgradeToken)};
}

plist::Elem equipmentConfig(const char* key) {
    return plist::Elem(config::get(kEquipmentConfig)).getElem(key);
}

// The price entry of a tier; reported when the tier has none.
plist::Elem modificationEntry(Equip::Tier tier) {
    const plist::Elem entry = EquipLogic::getModificationPriceConfig().getElem(Equip::tierToString(tier));
    if (!entry.isValid())
        TOLMAR_SOFT_ASSERT(!"Unknown euqipment tier type");
    return entry;
}

uint64_t nonNegative(const plist::Elem& elem) {
    return static_cast<uint64_t>(std::max<int64_t>(0, elem.getInt64(0)));
}

bool sameKind(const Equip& a, const Equip& b) {
    return a.getType() == b.getType() && a.getSlot() == b.getSlot() && a.getFaction() == b.getFaction();
}

// A free item the target could take in, itself left out.
bool isFreeMaterialFor(const Equip& equip, const Equip& target) {
    return equip.getOnUnitId() == 0 && equip.getUID() != target.getUID() && sameKind(equip, target);
}

uint32_t fixedWorth(int tier, uint32_t grade) {
    return gameAPI::upgrade_config::costEntry(kEquipmentConfig, "upgrade_points_equivalent",
                                              Equip::tierToString(tierOf(tier)), grade);
}

float worthCoefficient() {
    return equipmentConfig("grade_points_convert_coefficient").getFloat(0);
}

uint32_t worthOf(gp::Worths& worths, const Equip& equip) {
    return worths(static_cast<int>(equip.getTier()), equip.getGrade(), equip.getGradePoints());
}

bool covered(const Resources& cost) {
    return PlayerProfile::getResources().hasEnough(cost, false);
}

Inventory::EquipPtr held(uint32_t uid) {
    return PlayerProfile::getInventory().getEquip(uid);
}

uint32_t lineWorth(const Equip& equip) {
    return EquipLogic::getValueInGradePoints(equip.getTier(), equip.getGrade(), equip.getGradePoints());
}

} // namespace

EquipLogic* EquipLogic::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<EquipLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void EquipLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new EquipLogic; } : nullptr);
    // The toolkit's texts below read the tiers and worths of this logic's kinds.
    neighbour_values::setEquipKindReads(
        registered ? neighbour_values::EquipKindReads{&getResourceTier, &getColorTier, &getTokenGradePoints,
                                                      &getMedalTokenMultiplier}
                   : neighbour_values::EquipKindReads{});
}

EquipLogic::EquipLogic() : mSummonLogic(std::make_unique<EquipSummonLogic>()) {}

EquipLogic::~EquipLogic() = default;

bool EquipLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    mSummonLogic->load(response.equipments_summon());
    return true;
}

const gp::Ladder& EquipLogic::getLadder() {
    return kLadder;
}

uint32_t EquipLogic::getValueInGradePoints(Equip::Tier tier, uint32_t grade, uint32_t gradePoints) {
    return gp::materialWorth(fixedWorth(static_cast<int>(tier), grade), worthCoefficient(), gradePoints);
}

uint32_t EquipLogic::getUpgradeTokenMultiplier(ResourceType type) {
    const char* key = type == ResourceType::CommonUpgradeToken ? "common_token"
                      : type == ResourceType::RareUpgradeToken ? "rare_token"
                                                               : nullptr;
    if (!key)
        return 1;
    const uint64_t configured = nonNegative(equipmentConfig("upgrade_token_multipliers").getElem(key));
    return gp::tokenWorth(static_cast<uint32_t>(std::min<uint64_t>(configured, UINT32_MAX)));
}

uint32_t EquipLogic::getTotalValueInGradePoints(const Materials& materials, const Resources& tokens) {
    return item_upgrade::totalWorth(tokenKinds(), tokens, materials, &EquipForInfo::equip, lineWorth);
}

Resources EquipLogic::getUpgradeMoneyPrice(Equip::Tier tier, uint32_t grade, uint32_t gradePoints,
                                           uint32_t valueInGradePoints) {
    return gp::moneyPrice(kLadder, {static_cast<int>(tier), grade, gradePoints}, valueInGradePoints);
}

Resources EquipLogic::getModificationRefund(const EquipForInfo& material) {
    if (!material.equip || !material.equip->isModifiedWithEmblem())
        return {};
    Resources refund = getModificationEmblemsPrice(material.equip->getTier(), material.equip->getFaction());
    refund.multiply(material.count);
    return refund;
}

Resources EquipLogic::getModificationRefund(const Materials& materials) {
    Resources refund;
    for (const EquipForInfo& line : materials)
        refund.addResources(getModificationRefund(line));
    return refund;
}

EquipLogic::UpgradeResult EquipLogic::calcUpgrade(uint32_t uid, const Materials& materials,
                                                  const Resources& tokens) const {
    const Inventory::EquipPtr target = held(uid);
    if (!target || !material_lines::valid(uid, materials, &EquipForInfo::equip, held))
        return {};
    const Unit::Type equipType = target->getType();
    const Unit::EquipSlot equipSlot = target->getSlot();
    const Unit::Faction equipFaction = target->getFaction();
    for (const EquipForInfo& ei : materials) {
        if (!TOLMAR_SOFT_ASSERT(equipType == ei.equip->getType()) ||
            !TOLMAR_SOFT_ASSERT(equipSlot == ei.equip->getSlot()) ||
            !TOLMAR_SOFT_ASSERT(equipFaction == ei.equip->getFaction()))
            return {};
    }

    uint32_t remaining = 0;
    UpgradeResult result = item_upgrade::walkResult<UpgradeResult>(
        kLadder, item_upgrade::stateOf(*target), getTotalValueInGradePoints(materials, tokens), remaining);
    result.returnedResources = getModificationRefund(materials);
    // A rise takes the target's modification away.
    if (result.tierUpgraded)
        result.returnedResources.addResources(getModificationRefund(EquipForInfo{target, 1}));
    result.returnedResources.addResources(gp::returnedTokens(tokenKinds(), remaining, false));
    return result;
}

bool EquipLogic::upgrade(uint32_t uid, const Materials& materials, const Resources& tokens) {
    const Inventory::EquipPtr target = held(uid);
    if (!target)
        return false;
    if (!tokens.isEmpty() && !covered(tokens))
        return false;
    const UpgradeResult result = calcUpgrade(uid, materials, tokens);
    if (result.tier == Equip::Tier::Num || !covered(result.price))
        return false;

    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResources(item_upgrade::upgradeCost(result.price, tokens), "EquipUpgrade");
    const Equip::Tier oldTier = target->getTier();
    const uint32_t oldGrade = target->getGrade();
    item_upgrade::applyResult(*target, result);
    if (result.tier != oldTier)
        target->clearModifiedWithEmblem();
    const protocol::DonorEquipments donors =
        item_upgrade::takeDonors(materials, &EquipForInfo::equip, [](uint32_t donorUid, uint32_t count) {
            PlayerProfile::getInventory().removeEquip(donorUid, count);
        });
    if (!result.returnedResources.isEmpty())
        profile.addResourcesWithLimit(result.returnedResources);
    units_logic::api::markUnitsChanged();
    if (result.tierUpgraded)
        event::send<game_event::Id::EquipTierUpgraded>(uid);
    if (result.gradeUpgraded) {
        using Quest = gameAPI::QuestEvent;
        Quest::notify(Quest::Type::UpgradeEquipment, 1, 0);
        if (result.grade > oldGrade)
            Quest::notify(Quest::Type::UpgradeEquipmentForGrade, result.grade, 0);
        event::send<game_event::Id::EquipGradeUpgraded>(uid);
    }
    protocol::action_upgradeEquipment(uid, donors, material_lines::amountsOf(tokens));
    return true;
}

bool EquipLogic::getResourcesAndEquipmentForUpgrade(uint32_t uid, Equip::Tier targetTier,
                                                    uint32_t targetGrade, Materials& materials,
                                                    Resources& tokens, Resources& price) const {
    const Inventory::EquipPtr target = held(uid);
    if (!target)
        return false;
    const item_upgrade::Kind<EquipForInfo, Equip, Inventory::EquipPtr (*)(uint32_t)> kind{
        kLadder, tokenKinds, &EquipForInfo::equip, held};
    // Weakest first; each worth computed once.
    const auto candidates = [&] {
        gp::Worths worths(fixedWorth, worthCoefficient());
        std::vector<std::pair<uint32_t, gp::Candidate>> byPower;
        for (const Inventory::EquipPtr& equip : PlayerProfile::getInventory().getEquips())
            if (isFreeMaterialFor(*equip, *target))
                byPower.push_back(
                    {equip->getPower(0),
                     {equip->getUID(), equip->getCount(), worthOf(worths, *equip),
                      material_lines::listedCount(materials, &EquipForInfo::equip, equip->getUID())}});
        return item_upgrade::inOrder(std::move(byPower),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    return item_upgrade::fillToTarget(kind, item_upgrade::stateOf(*target), static_cast<int>(targetTier),
                                      targetGrade, PlayerProfile::getResources(), materials, tokens, price,
                                      getTotalValueInGradePoints, candidates);
}

bool EquipLogic::canUpgradeToNextGrade(const Equip& equip) const {
    if (equip.getGrade() >= Equip::cfg_getMaxGrade(equip.getTier()))
        return false;
    const uint32_t stepPoints = Equip::cfg_getGradePoints(equip.getTier(), equip.getGrade());
    if (equip.getGradePoints() >= stepPoints)
        return false;
    const uint32_t missing = stepPoints - equip.getGradePoints();
    const gp::State state = item_upgrade::stateOf(equip);
    const auto affordable = [&](uint32_t value) { return covered(gp::moneyPrice(kLadder, state, value)); };
    // One of each free item, in uid order.
    gp::Worths worths(fixedWorth, worthCoefficient());
    uint32_t worth = 0;
    for (const Inventory::EquipPtr& material : PlayerProfile::getInventory().getEquips()) {
        if (!isFreeMaterialFor(*material, equip))
            continue;
        worth = gameAPI::saturating::add(worth, worthOf(worths, *material));
        if (worth >= missing)
            return affordable(worth);
    }
    const gp::Tokens kinds = tokenKinds();
    const Resources& holds = PlayerProfile::getResources();
    worth = gameAPI::saturating::add(
        worth, gp::tokensWorth(kinds, Resources{{kinds.rare, holds.getAmount(kinds.rare)}}));
    const uint32_t total = gameAPI::saturating::add(
        worth, gp::tokensWorth(kinds, Resources{{kinds.common, holds.getAmount(kinds.common)}}));
    if (total < missing)
        return false;
    return affordable(worth >= missing ? worth : total);
}

bool EquipLogic::canBeUpgraded(const Equip& equip) const {
    return gp::hasNextStep(kLadder, item_upgrade::stateOf(equip));
}

bool EquipLogic::canAffordNextGrade(const Equip& equip) const {
    if (equip.getGrade() >= Equip::cfg_getMaxGrade(equip.getTier()))
        return false;
    Materials materials;
    Resources tokens, price;
    return getResourcesAndEquipmentForUpgrade(equip.getUID(), equip.getTier(), equip.getGrade() + 1,
                                              materials, tokens, price) &&
           covered(price);
}

bool EquipLogic::canAffordNextTier(const Equip& equip) const {
    if (equip.getGrade() < Equip::cfg_getMaxGrade(equip.getTier()))
        return false;
    Materials materials;
    Resources tokens, price;
    return getResourcesAndEquipmentForUpgrade(equip.getUID(), tierOf(static_cast<int>(equip.getTier()) + 1),
                                              0, materials, tokens, price) &&
           covered(price);
}

plist::Elem EquipLogic::getModificationPriceConfig() {
    return plist::Elem(config::get(kFactionEmblemsConfig)).getElem("equipment_modification_price");
}

bool EquipLogic::hasModificationPrice(Equip::Tier tier) {
    return getModificationPriceConfig().getElem(Equip::tierToString(tier)).isValid();
}

Resources EquipLogic::getModificationEmblemsPrice(Equip::Tier tier, Unit::Faction faction) {
    const plist::Elem entry = modificationEntry(tier);
    const ResourceType emblem = resources_logic::api::ResourcesLogic::getEmblemOfFaction(faction);
    // A faction without an emblem has no price, which nothing covers.
    if (!entry.isValid() || emblem == ResourceType::Num)
        return {};
    return Resources{{emblem, nonNegative(entry.getElem("emblem_count"))}};
}

Resources EquipLogic::getModificationMoneyPrice(Equip::Tier tier) {
    const plist::Elem entry = modificationEntry(tier);
    if (!entry.isValid())
        return {};
    return Resources{{ResourceType::Money, nonNegative(entry.getElem("money"))}};
}

EquipLogic::ModifyError EquipLogic::getModifyError(uint32_t uid) const {
    const Inventory::EquipPtr equip = PlayerProfile::getInventory().getEquip(uid);
    if (!equip || equip->getOnUnitId() == 0 || equip->isModifiedWithEmblem() ||
        !hasModificationPrice(equip->getTier()))
        return ModifyError::NotModifiable;
    if (!covered(getModificationEmblemsPrice(equip->getTier(), equip->getFaction())))
        return ModifyError::NotEnoughEmblems;
    if (!covered(getModificationMoneyPrice(equip->getTier())))
        return ModifyError::NotEnoughMoney;
    return ModifyError::NoErrors;
}

void EquipLogic::modify(uint32_t uid) {
    if (getModifyError(uid) != ModifyError::NoErrors)
        return;
    const Inventory::EquipPtr equip = PlayerProfile::getInventory().getEquip(uid);
    PlayerProfile& profile = PlayerProfile::get();
    profile.spendResources(getModificationEmblemsPrice(equip->getTier(), equip->getFaction()),
                           "ModifyEquipmentEmpblems");
    profile.spendResources(getModificationMoneyPrice(equip->getTier()), "ModifyEquipmentPrice");
    equip->setModifiedWithEmblem();
    units_logic::api::markUnitsChanged();
    protocol::action_setEquipmentFaction(
        uid, resources_logic::api::ResourcesLogic::getEmblemOfFaction(equip->getFaction()),
        equip->getFaction());
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::ModifyEquipment, 1, 0);
}

} // namespace equip_logic::api
