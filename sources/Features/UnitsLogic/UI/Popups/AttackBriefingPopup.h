// The base of the popups shown before an attack: the enemy's commanders and
// units as cards (each opening its enemy info popup), the enemy power, a boss
// mark, the reward and the attack (and optional auto) button. Subclasses
// supply the data and the actions. Main thread only; the page manager owns
// the popup.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"

#include <list>
#include <memory>
#include <vector>

class AttackBriefingPopup : public PopupPage {
public:
    static constexpr float kCardScale = 0.28f;
    static constexpr float kItemWidth = 78.0f;

    void _onShow() override;

    virtual UIElement* _createUnitItem(const gameAPI::EquippedUnitWithState& unit);
    virtual UIElement* _createCommanderItem(std::shared_ptr<gameAPI::Commander> commander);
    virtual const char* _getTitle(std::vector<UIPLocalizable::FormatParam>& params) = 0;
    virtual std::vector<gameAPI::EquippedUnitWithState> _getEnemyUnits() = 0;
    virtual std::list<std::shared_ptr<gameAPI::Commander>> _getEnemyCommanders() = 0;
    virtual gameAPI::Reward _getReward() = 0;
    virtual float _getRewardOffsetX() { return 0.0f; }
    virtual bool _isBoss() = 0;
    virtual bool _hasAutoButton() { return false; }
    virtual void _onAttack() = 0;
    virtual void _onAuto() {}
    virtual float _getEnemyPowerMultiplier() { return 1.0f; }

protected:
    // The sound every subclass's attack plays.
    void _playAttackConfirmSound();

private:
    // The units the cards' taps hand to their info popup, alive while the
    // briefing is.
    std::list<gameAPI::EquippedUnitWithState> mCardUnits;
};
