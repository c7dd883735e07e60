// A unit on the battle field. Least form: its identity (battle id, the
// record it was made from), team, health, the not-counted flag, auras,
// listeners and the battlefield's calls into it, each recorded as a line of
// text. The battlefield's thread; the unit keeps a copy of its record and
// does not own its listeners.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/Aura.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <string>
#include <vector>

namespace battle::api {

class Battlefield;

class BattleUnit {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
    };

    // The unit takes the next unit id of its battlefield.
    BattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record);
    virtual ~BattleUnit() = default;
    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;

    int getUID() const { return mUid; }
    Team getTeam() const { return mTeam; }
    Team getCurrentTeam() const { return mCurrentTeam; }
    void setCurrentTeam(Team team) { mCurrentTeam = team; }
    const gameAPI::EquippedUnitWithState& getUnitRecord() const { return mRecord; }
    const gameAPI::Unit& getUnit() const { return mRecord.getUnit(); }
    Battlefield* getBattlefield() const { return mBattlefield; }

    float getHealth() const { return mHealth; }
    // Stores the health and tells the battlefield.
    void setHealth(float health);

    virtual bool isHQ() const { return false; }
    virtual int getLine() const { return 0; }
    virtual unsigned getPower() const { return 0; }

    float getX() const { return mX; }
    float getY() const { return mY; }
    void setPosition(float x, float y);

    const SimpleArray<Aura, 32>& getAuras() const { return mAuras; }
    void addAura(const Aura& aura) { mAuras.add(aura); }

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // What the battlefield tells its units.
    void onUnitChanged(const BattleUnit& unit);
    void removeAurasOf(const BattleUnit& unit);
    void notifyBattleStateChanged(BattleState newState, BattleState oldState);

    // Left out of the finish record's unit states and of kill quests.
    bool mNotCounted = false;

    // Every call above in order, one text line each ("removeAurasOf 3").
    const std::vector<std::string>& calls() const { return mCalls; }

private:
    void record(std::string line) { mCalls.push_back(std::move(line)); }

    Battlefield* mBattlefield;
    int mUid;
    Team mTeam;
    Team mCurrentTeam;
    gameAPI::EquippedUnitWithState mRecord;
    float mHealth;
    float mX = 0;
    float mY = 0;
    SimpleArray<Aura, 32> mAuras;
    std::vector<Listener*> mListeners;
    std::vector<std::string> mCalls;
};

} // namespace battle::api
