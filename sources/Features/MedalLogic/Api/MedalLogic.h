// The medal feature (type 4): upgrades a medal on grade points from other
// medals of its type and medal tokens, with the equipment's arithmetic, and
// owns the medal summon logic and the medal journal. Changes apply to the
// owner's inventory and resources at once and are reported as owner actions.
// Main thread only; the game context owns the feature, the feature its parts.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Medal/medal_upgrades.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalSummonLogic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace equip_logic::api::grade_points {
struct Ladder;
} // namespace equip_logic::api::grade_points

namespace medal_logic::api {

class MedalLogic : public gameAPI::Feature, public MedalUpgrades {
public:
    static constexpr Type kFeatureType = Type::MedalLogic;

    // One material line: `count` medals of the stack `medal`.
    struct MedalForGradeInfo {
        std::shared_ptr<gameAPI::Medal> medal;
        uint32_t count = 0;
    };
    using Materials = std::vector<MedalForGradeInfo>;

    // An upgrade computed without changing anything; tier Num when invalid.
    struct UpgradeResult {
        gameAPI::Medal::Tier tier = gameAPI::Medal::Tier::Num;
        uint32_t grade = 0;
        uint32_t gradePoints = 0;
        gameAPI::Resources price;
        // Unabsorbed points as tokens, both kinds listed.
        gameAPI::Resources returnedResources;
        bool gradeUpgraded = false;
        bool tierUpgraded = false;
    };

    // The context's feature; null without it.
    static MedalLogic* get();
    // Has the context make this feature for type 4 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    // Installs the journal for the owner's inventory while the feature lives.
    MedalLogic();
    ~MedalLogic() override;

    Type getType() const override { return Type::MedalLogic; }
    MedalSummonLogic& getSummonLogic() { return *mSummonLogic; }
    MedalJournal& getJournal() { return *mJournal; }

    // The grade and tier steps of this kind of item, read from the configs.
    static const equip_logic::api::grade_points::Ladder& getLadder();
    static uint32_t getValueInGradePoints(gameAPI::Medal::Tier tier, uint32_t grade, uint32_t gradePoints);
    // Grade points of one medal token: its configured worth (a missing key or
    // 0 reported, counted as 1); 1 for any other resource.
    static uint32_t getUpgradeTokenMultiplier(gameAPI::resource::Type type);
    static uint32_t getTotalValueInGradePoints(const Materials& materials, const gameAPI::Resources& tokens);
    static gameAPI::Resources getUpgradeMoneyPrice(gameAPI::Medal::Tier tier, uint32_t grade,
                                                   uint32_t gradePoints, uint32_t valueInGradePoints);

    // Invalid for an unknown target, a material of another medal type, and a
    // line that is missing, the target, worn, listed twice, of count 0 or
    // above its stack.
    UpgradeResult calcUpgrade(uint32_t uid, const Materials& materials,
                              const gameAPI::Resources& tokens) const;
    // Spends, applies and records; false with nothing changed when a check fails.
    bool upgrade(uint32_t uid, const Materials& materials, const gameAPI::Resources& tokens);
    // Extends the lists with tokens and free medals up to the target and sets
    // the price of everything listed; false, lists untouched, for an unknown
    // medal or an unreachable target. Answers whether the target is covered.
    bool getResourcesAndMedalsForUpgrade(uint32_t uid, gameAPI::Medal::Tier targetTier, uint32_t targetGrade,
                                         Materials& materials, gameAPI::Resources& tokens,
                                         gameAPI::Resources& price) const;

    // A next step exists and the medal's points do not already reach it.
    bool canBeUpgraded(const gameAPI::Medal& medal) const;
    bool canAffordNextGrade(const gameAPI::Medal& medal) const;
    bool canAffordNextTier(const gameAPI::Medal& medal) const;
    // What the units feature's lists of worn medals ask.
    bool canUpgradeGrade(const gameAPI::Medal& medal) const override { return canAffordNextGrade(medal); }
    bool canUpgradeTier(const gameAPI::Medal& medal) const override { return canAffordNextTier(medal); }

protected:
    // Loads the summon logic from "medals_summon" and the journal from
    // "medals_journal".
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    bool canAfford(const gameAPI::Medal& medal, gameAPI::Medal::Tier tier, uint32_t grade) const;

    std::unique_ptr<MedalSummonLogic> mSummonLogic;
    std::unique_ptr<MedalJournal> mJournal;
};

} // namespace medal_logic::api
