// The equipment feature (type 3): upgrades an item on grade points from other
// items and upgrade tokens, modifies a worn item with faction emblems, and
// owns the equipment summon logic. Changes apply to the owner's inventory and
// resources at once and are reported as owner actions. Main thread only; the
// game context owns the feature, the feature its summon logic.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/EquipLogic/Api/Logics/EquipSummonLogic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace equip_logic::api::grade_points {
struct Ladder;
} // namespace equip_logic::api::grade_points

namespace equip_logic::api {

class EquipLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::EquipLogic;

    // One material line: `count` items of the stack `equip`.
    struct EquipForInfo {
        std::shared_ptr<gameAPI::Equip> equip;
        uint32_t count = 0;
    };
    using Materials = std::vector<EquipForInfo>;

    // An upgrade computed without changing anything; tier Num when invalid.
    struct UpgradeResult {
        gameAPI::Equip::Tier tier = gameAPI::Equip::Tier::Num;
        uint32_t grade = 0;
        uint32_t gradePoints = 0;
        gameAPI::Resources price;
        // Emblems of modifications lost, then unabsorbed points as tokens.
        gameAPI::Resources returnedResources;
        bool gradeUpgraded = false;
        bool tierUpgraded = false;
    };

    enum class ModifyError : int {
        NoErrors = 0,
        NotEnoughMoney = 1,
        NotEnoughEmblems = 2,
        NotModifiable = 3,
    };

    // The context's feature; null without it.
    static EquipLogic* get();
    // Has the context make this feature for type 3 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    EquipLogic();
    ~EquipLogic() override;

    Type getType() const override { return Type::EquipLogic; }
    EquipSummonLogic& getSummonLogic() { return *mSummonLogic; }

    // The grade and tier steps of this kind of item, read from the configs.
    static const equip_logic::api::grade_points::Ladder& getLadder();
    static uint32_t getValueInGradePoints(gameAPI::Equip::Tier tier, uint32_t grade, uint32_t gradePoints);
    // Grade points of one token: the upgrade tokens' configured worth
    // (0 reported, counted as 1), 1 for any other resource.
    static uint32_t getUpgradeTokenMultiplier(gameAPI::resource::Type type);
    static uint32_t getTotalValueInGradePoints(const Materials& materials, const gameAPI::Resources& tokens);
    static gameAPI::Resources getUpgradeMoneyPrice(gameAPI::Equip::Tier tier, uint32_t grade,
                                                   uint32_t gradePoints, uint32_t valueInGradePoints);
    // Emblems back for modified material lines, never money.
    static gameAPI::Resources getModificationRefund(const Materials& materials);
    static gameAPI::Resources getModificationRefund(const EquipForInfo& material);

    // Invalid for an unknown target, a material of another type, slot or
    // faction, and a line that is missing, the target, worn, listed twice, of
    // count 0 or above its stack.
    UpgradeResult calcUpgrade(uint32_t uid, const Materials& materials,
                              const gameAPI::Resources& tokens) const;
    // Spends, applies and records; false with nothing changed when a check fails.
    bool upgrade(uint32_t uid, const Materials& materials, const gameAPI::Resources& tokens);
    // Extends the lists with tokens and free items up to the target and sets
    // the price of everything listed; false, lists untouched, for an unknown
    // item or an unreachable target. Answers whether the target is covered.
    bool getResourcesAndEquipmentForUpgrade(uint32_t uid, gameAPI::Equip::Tier targetTier,
                                            uint32_t targetGrade, Materials& materials,
                                            gameAPI::Resources& tokens, gameAPI::Resources& price) const;

    // Free items of the same kind (or tokens) pay the next grade step.
    bool canUpgradeToNextGrade(const gameAPI::Equip& equip) const;
    // A next step exists and the item's points do not already reach it.
    bool canBeUpgraded(const gameAPI::Equip& equip) const;
    bool canAffordNextGrade(const gameAPI::Equip& equip) const;
    bool canAffordNextTier(const gameAPI::Equip& equip) const;

    static plist::Elem getModificationPriceConfig();
    static bool hasModificationPrice(gameAPI::Equip::Tier tier);
    static gameAPI::Resources getModificationEmblemsPrice(gameAPI::Equip::Tier tier,
                                                          gameAPI::Unit::Faction faction);
    static gameAPI::Resources getModificationMoneyPrice(gameAPI::Equip::Tier tier);
    ModifyError getModifyError(uint32_t uid) const;
    bool canModify(uint32_t uid) const { return getModifyError(uid) == ModifyError::NoErrors; }
    void modify(uint32_t uid);

protected:
    // Loads the summon logic from "equipments_summon".
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    std::unique_ptr<EquipSummonLogic> mSummonLogic;
};

} // namespace equip_logic::api
