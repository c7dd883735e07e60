// The views of the abilities and orders that help the own side: morale
// boosts, inspiration, repair, double attack, frenzy and the barricades. Each
// finds the squads its event names and stages glows, waves, sounds and dust
// on them. Main thread only; the factory's caller owns each view.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"

#include <vector>

namespace battle::view {

class MoraleView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbility(const battle::BattleEvent& event) override;
};

class VYXMoraleView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

// Types 31 to 33; the infantry order has its own sound.
class InspirationView : public AbilityView {
public:
    InspirationView(int ownerId, gameAPI::AbilityType type);
    gameAPI::AbilityType getAbilityType() const override { return mType; }
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    gameAPI::AbilityType mType;
    // The last order's sound: a newer order replaces it.
    Timer::Owner mSoundTimer;
};

class RepairView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityRepair(const battle::BattleEvent& event) override;
};

class DoubleAttackView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbility(const battle::BattleEvent& event) override;
};

// Types 35 to 37.
class FrenzyView : public AbilityView {
public:
    FrenzyView(int ownerId, gameAPI::AbilityType type);
    gameAPI::AbilityType getAbilityType() const override { return mType; }
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;

private:
    gameAPI::AbilityType mType;
    Timer::Owner mSoundTimer;
};

// The dust where a barricade rises, tinted by the battle's country; the
// description depends on the battle, so it is made anew for every event.
class BarricadeView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityBarricade(const battle::BattleEvent& event) override;
};

class VYXBarricadeView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderBarricade(const battle::BattleEvent& event) override;
};

} // namespace battle::view
