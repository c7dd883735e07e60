// An ability of a battle unit. Least form: its battle-wide id (from its
// battlefield), its type and its listener interface. The battlefield's
// thread; the owner unit owns its abilities.
#pragma once

#include <cstdint>

namespace battle::api {

class Battlefield;
class BattleUnit;
class Bullet;

class Ability {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
    };

    // 61 is no ability type.
    Ability(Battlefield* battlefield, int32_t type);
    virtual ~Ability() = default;

    int32_t getUID() const { return mUid; }
    int32_t getType() const { return mType; }
    // The descriptor's fire-stun flag: fire damage of this ability blocks
    // healing for a moment.
    virtual bool hasFireStun() const { return false; }
    virtual void update(float /*step*/) {}
    // Acts on every shot without a trigger roll.
    virtual bool isForced() const { return false; }
    // The trigger roll for a shot.
    virtual bool canTrigger() { return false; }
    // The owner fired `bullet` and this ability acts on it.
    virtual void onShot(Bullet& /*bullet*/) {}
    // A shot this ability attached itself to hit `target` or missed.
    virtual void onBulletHit(Bullet& /*bullet*/, BattleUnit& /*target*/) {}
    virtual void onBulletMiss(Bullet& /*bullet*/) {}

private:
    int32_t mUid;
    int32_t mType;
};

} // namespace battle::api
