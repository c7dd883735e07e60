// The player's own state: resources with their limits, units, commanders,
// equipment and medals, parameter researches, account, settings, level,
// A/B-test values, gameplay type and power, loaded from the owner enter.
// Main thread only; the game context owns the profile, the getters answer
// objects that stay the profile's (or static empty ones without a profile).
#pragma once

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Profile/PlayerABTest.h"
#include "sources/Profile/PlayerAccount.h"
#include "sources/Profile/PlayerLevel.h"
#include "sources/Profile/PlayerSettings.h"

#include <cstdint>
#include <memory>

namespace proto_vantor {
class OwnerEnterResponse;
}

class PlayerProfile {
public:
    static constexpr uint32_t UID_MIN = 1;
    static constexpr uint32_t UID_MAX = 2147483647;
    // The gameplay types; 0 stands for the mode KRU.
    static constexpr int kGameplayQOR = 1;
    static constexpr int kGameplayZUL = 2;
    static constexpr int kGameplayVYX = 3;

    // What the spend event carries. The type comes first, as an int, so that
    // a listener may read it alone.
    struct SpendInfo {
        int type;
        uint64_t amount;
        const char* reason;
    };

    PlayerProfile();
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // Has the game context make, load and delete profiles, and the game model
    // read the gameplay type, the own profile's facts and the campaign's
    // country names; called once at start-up.
    static void installInContext();

    // The context's profile; null while no owner data is loaded.
    static PlayerProfile* getInstance();
    // Without a profile these report "PlayerProfile is not ready!" and answer
    // a static empty object (or an empty pointer).
    static PlayerProfile& get();
    static const gameAPI::Resources& getResources();
    static gameAPI::UnitsInventory& getUnitsInventory();
    static std::shared_ptr<gameAPI::CommandersInventory> getCommandersInventory();
    static gameAPI::Inventory& getInventory();
    static gameAPI::ParameterResearches& getParameterResearches();

    // Empty for a uid outside UID_MIN..UID_MAX (reported), without a profile
    // (reported) and for a missing object (reported for units and
    // commanders only when `required`).
    static std::shared_ptr<gameAPI::Unit> getUnit(uint32_t uid, bool required);
    static std::shared_ptr<gameAPI::Equip> getEquip(uint32_t uid);
    static std::shared_ptr<gameAPI::Medal> getMedal(uint32_t uid);
    static std::shared_ptr<gameAPI::Commander> getCommander(uint32_t uid, bool required);

    PlayerSettings& getSettings() { return mSettings; }
    PlayerAccount& getAccount() { return mAccount; }
    PlayerLevel& getPlayerLevel() { return mLevel; }
    PlayerABTest& getABTest() { return mABTest; }
    bool isCommanderOrdersEnabled() const { return mCommanderOrdersEnabled; }
    int getGameplayType() const { return mGameplayType; }
    // The game model reads it through gameAPI::player_gameplay.
    void setGameplayType(int type) { mGameplayType = type; }
    uint64_t getPower() const { return mPower; }

    // Adds no more than the type's limit allows (nothing when already above
    // it); every sum saturates at the largest value. Sends the added amount
    // (event 175) and the type (event 167).
    void addResourceWithLimit(const gameAPI::ResourceInfo& info);
    void addResourcesWithLimit(const gameAPI::Resources& list);
    // Sends the type (event 167) and the spend (event 174); a null reason is
    // the empty text.
    void spendResource(const gameAPI::ResourceInfo& info, const char* reason);
    void spendResources(const gameAPI::Resources& list, const char* reason);
    // Spends or adds (with the limit) the difference to the wanted amount.
    void setResourceAmount(const gameAPI::ResourceInfo& wanted);
    uint64_t getResourceAmount(gameAPI::resource::Type type) const { return mResources.getAmount(type); }
    // The largest amount a type may reach; the largest value when unlimited.
    static uint64_t getResourceLimit(gameAPI::resource::Type type);

    // The strongest unit of each kind plus the strongest commander of each
    // kind; kept and answered.
    uint64_t updatePower();
    // The units of the main formation and the commanders of its group.
    uint64_t getFormationPower() const;

    // The owner-enter response's profile; false when its researches do not
    // load, the rest of the load then skipped. The loaded researches become
    // the owner's set of the unit model.
    bool load(const proto_vantor::OwnerEnterResponse& response);

private:
    void _loadProfileMessage(const proto_vantor::OwnerEnterResponse& response);

    gameAPI::Resources mResources;
    gameAPI::UnitsInventory mUnitsInventory;
    std::shared_ptr<gameAPI::CommandersInventory> mCommandersInventory;
    gameAPI::Inventory mInventory;
    // Shared with the unit model while installed as the owner's set.
    std::shared_ptr<gameAPI::ParameterResearches> mParameterResearches;
    PlayerSettings mSettings;
    PlayerAccount mAccount;
    PlayerLevel mLevel;
    PlayerABTest mABTest;
    bool mCommanderOrdersEnabled = false;
    uint64_t mPower = 0;
    int mGameplayType = 0;
};
