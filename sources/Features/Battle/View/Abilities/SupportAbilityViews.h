// The views of the abilities and orders that help the own side: morale
// boosts, inspiration, repair, double attack, frenzy and the barricades. Each
// finds the squads its event names and stages glows, waves, sounds and dust
// on them. Main thread only; the factory's caller owns each view.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Abilities/FixedTypeView.h"

#include <vector>

namespace battle::view {

// A view of one of an order's types (its artillery, infantry and tank
// versions), whose sound a newer order of the view replaces.
class OrderTypeView : public AbilityView {
public:
    OrderTypeView(int ownerId, gameAPI::AbilityType type) : AbilityView(ownerId), mType(type) {}
    gameAPI::AbilityType getAbilityType() const override { return mType; }

protected:
    // The sound after `delay` on a battle timer that waits out the order's
    // pause when the order pauses the battle; it replaces the last order's.
    void _playOrderSound(const char* name, float delay, float pauseTime);

    gameAPI::AbilityType mType;

private:
    Timer::Owner mSoundTimer;
};

class MoraleView : public FixedTypeView<gameAPI::AbilityType::Morale> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbility(const battle::BattleEvent& event) override;
};

class VYXMoraleView : public FixedTypeView<gameAPI::AbilityType::VyxAbilityMorale> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

// Types 31 to 33; the infantry order has its own sound.
class InspirationView : public OrderTypeView {
public:
    using OrderTypeView::OrderTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

class RepairView : public FixedTypeView<gameAPI::AbilityType::Repair> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityRepair(const battle::BattleEvent& event) override;
};

class DoubleAttackView : public FixedTypeView<gameAPI::AbilityType::DoubleAttack> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbility(const battle::BattleEvent& event) override;
};

// Types 35 to 37.
class FrenzyView : public OrderTypeView {
public:
    using OrderTypeView::OrderTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderSeveralTargets(const battle::BattleEvent& event) override;
};

// The dust where a barricade rises, tinted by the battle's country; the
// description depends on the battle, so it is made anew for every event.
class BarricadeView : public FixedTypeView<gameAPI::AbilityType::Barricade> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartAbilityBarricade(const battle::BattleEvent& event) override;
};

class VYXBarricadeView : public FixedTypeView<gameAPI::AbilityType::VyxAbilityBarricade> {
public:
    using FixedTypeView::FixedTypeView;
    static const std::vector<EffectDescription>& getEffectDescs();

protected:
    void _onStartOrderBarricade(const battle::BattleEvent& event) override;
};

} // namespace battle::view
