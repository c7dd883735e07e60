// The least of the alliances feature that the HUD asks: whether the feature
// is open, whether the player belongs to an alliance, whether that alliance
// takes part in alliance wars, how many alliances are known, and the Discord
// button's campaign condition from config 6. Main thread only; the module
// owns the feature.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace alliances::api {

class Alliances {
public:
    static constexpr int kConfig = 6;

    // The alliances feature; null without it.
    static Alliances* get();
    // Config 6's "discord_unlock_condition": the 0-based stage and the
    // mission; false, the outputs untouched, without the record.
    static bool getDiscordUnlockCondition(uint32_t& stage, uint32_t& mission);

    bool isUnlockConditionMet() const { return mUnlocked; }
    bool hasAlliance() const { return mHasAlliance; }
    // The player's alliance has an "instance_type" other than 0, read as a
    // decimal number from its leading digits; text without them reads as 0.
    bool hasInstanceType() const;
    uint32_t getKnownAlliancesCount() const { return mKnownAlliances; }

    void setUnlocked(bool unlocked) { mUnlocked = unlocked; }
    void setHasAlliance(bool hasAlliance) { mHasAlliance = hasAlliance; }
    void setInstanceType(std::string instanceType) { mInstanceType = std::move(instanceType); }
    void setKnownAlliancesCount(uint32_t count) { mKnownAlliances = count; }

    struct testing {
        static Alliances* create();
        static void remove();
    };

private:
    bool mUnlocked = false;
    bool mHasAlliance = false;
    std::string mInstanceType;
    uint32_t mKnownAlliances = 0;
};

} // namespace alliances::api
