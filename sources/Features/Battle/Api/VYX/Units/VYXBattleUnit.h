// A unit of the VYX lane battle: the core unit with a power coefficient
// (enemy wave units are scaled by the battle's adaptive power), the
// additional-hero mark and, under "vyx.smart_army", a subtype with the VYX
// target finder. The battlefield's thread; the battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <cstdint>

namespace battle::api {

class VYXBattleUnit : public BattleUnit {
public:
    enum class Subtype : int32_t { LightTank = 0, Gun = 1, None = 2 };

    // `summoned`: made by an ability, so left out of the finish record.
    VYXBattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                  bool summoned);

    // The core power times the power coefficient, saturated.
    unsigned getPower() const override;
    // The road of the unit on the three-road field, else -1 (every road).
    int getLine() const override;

    // Scales health and damage by `k` as well; set once, after construction.
    void setPowerCoefficient(float k);
    float getPowerCoefficient() const { return mPowerCoefficient; }
    void setAdditionalHero(bool additionalHero) { mAdditionalHero = additionalHero; }
    bool isAdditionalHero() const { return mAdditionalHero; }
    bool isDebuffUnit() const { return mDebuffUnit; }
    Subtype getSubtype() const { return mSubtype; }

private:
    void _setUpTargeting();

    float mPowerCoefficient = 1.0f;
    bool mAdditionalHero = false;
    Subtype mSubtype = Subtype::None;
    bool mDebuffUnit = false;
};

} // namespace battle::api
