// Another player's profile as the game shows and fights it: identity,
// campaign progress, powers, equipped units with their bonuses, commanders,
// badges and alliance membership; loaded from the server, copied from the
// player's own profile (a bot) and written for replays. Main thread only; a
// value type whose copies share the bonuses and the commanders inventory.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/PlayerInfo/alliance_player.h"
#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace proto_vantor {
class AlienProfile;
}

namespace gameAPI {

class UnitBonuses;

class AlienProfile {
public:
    // A profile holds at most this many units.
    static constexpr size_t kMaxUnits = kShownSquadUnits;

    virtual ~AlienProfile() = default;
    AlienProfile() = default;
    AlienProfile(const AlienProfile&) = default;
    AlienProfile& operator=(const AlienProfile&) = default;

    // Everything from the server's profile: of more than seven units the
    // first seven, after a report; a stage none of the campaign's, after the
    // campaign's report, as no campaign place. Always true.
    bool load(const proto_vantor::AlienProfile& message);
    // A copy of the player's own profile: account, progress, commanders,
    // the seven strongest units of distinct kinds, badges and alliance.
    void fillFromOwnProfile();
    // Renames and marks the profile a bot (an empty name makes a nameless
    // copy of the player).
    void setName(const String& name);
    // Identity, progress, powers and the bot flag; units, commanders,
    // badges, bonuses and the alliance are not written.
    void toProto(proto_vantor::AlienProfile* message) const;
    // The four strongest commanders of distinct kinds and every unit, each
    // at its own level and tier; sums saturate.
    uint32_t calcPower() const;

    const String& getAccountId() const { return mAccountId; }
    const String& getName() const { return mName; }
    const String& getServer() const { return mServer; }
    uint32_t getLevel() const { return mLevel; }
    uint32_t getAvatar() const { return mAvatar; }
    // Whether the profile names a campaign place: stage and mission mean
    // nothing without one.
    bool hasCampaignProgress() const { return mHasCampaignProgress; }
    uint32_t getStageIndex() const { return mStageIndex; }
    // 48 is none.
    Country getCountry() const { return mCountry; }
    uint32_t getMission() const { return mMission; }
    uint64_t getAllUnitsPower() const { return mAllUnitsPower; }
    uint64_t getWarBasePower() const { return mWarBasePower; }
    uint32_t getPower() const { return mPower; }
    // A localization language.
    int getLanguage() const { return mLanguage; }
    const std::shared_ptr<UnitBonuses>& getBonuses() const { return mBonuses; }
    // Null when the profile has none.
    const std::shared_ptr<CommandersInventory>& getCommanders() const { return mCommanders; }
    void setCommanders(std::shared_ptr<CommandersInventory> commanders) {
        mCommanders = std::move(commanders);
    }
    const std::vector<EquippedUnit>& getUnits() const { return mUnits; }
    void setUnits(std::vector<EquippedUnit> units) { mUnits = std::move(units); }
    const Resources& getResources() const { return mResources; }
    int64_t getUpdateTime() const { return mUpdateTime; }
    bool isBot() const { return mIsBot; }
    const alliances::api::AlliancePlayer& getAllianceMember() const { return mAllianceMember; }
    void setAllianceMember(const alliances::api::AlliancePlayer& member) { mAllianceMember = member; }

private:
    String mAccountId;
    String mName;
    String mServer;
    uint32_t mLevel = 0;
    uint32_t mAvatar = 0;
    bool mHasCampaignProgress = false;
    uint32_t mStageIndex = 0;
    Country mCountry = Country::Num;
    uint32_t mMission = 0;
    uint64_t mAllUnitsPower = 0;
    uint64_t mWarBasePower = 0;
    uint32_t mPower = 0;
    int mLanguage = 0;
    std::shared_ptr<UnitBonuses> mBonuses;
    std::shared_ptr<CommandersInventory> mCommanders;
    std::vector<EquippedUnit> mUnits;
    Resources mResources;
    int64_t mUpdateTime = 0;
    bool mIsBot = false;
    alliances::api::AlliancePlayer mAllianceMember;
};

} // namespace gameAPI
