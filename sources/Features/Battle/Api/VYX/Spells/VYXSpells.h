// The player's spells of the VYX lane battle, filled from kills and cast
// through the team's ability carrier. This least form holds no spell. The
// battlefield's thread; the battlefield owns it, it owns no unit.
#pragma once

namespace battle::api {

class BattleUnit;
class VYXBattlefield;

class VYXSpells {
public:
    explicit VYXSpells(VYXBattlefield* /*battlefield*/) {}

    // The battle starts with the player's ability carrier.
    void start(BattleUnit* abilityCarrier) { mCaster = abilityCarrier; }
    BattleUnit* getCaster() const { return mCaster; }

private:
    BattleUnit* mCaster = nullptr;
};

} // namespace battle::api
