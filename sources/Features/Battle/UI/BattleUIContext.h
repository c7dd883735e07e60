// The hand-over between a battle page (and the popups over it) and the
// battle's feature: the debriefing popup of a finished battle and the hooks
// around leaving and restarting. Main thread only; one current context, owned
// by getInstance/destroyInstance; callers keep copies of the pointer only.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <functional>

namespace battle::api {
struct FinishInfo;
}

namespace battle::ui {

class VYXBattlePage;

class BattleUIContext {
public:
    using Action = std::function<void()>;

    virtual ~BattleUIContext() = default;

    // Defeat (any result but victory): "BattleDebriefingDefeatPopup" without
    // parameter; victory: "BattleDebriefingVictoryPopup" with the debriefing.
    virtual void showDebriefing(const battle::api::FinishInfo& info,
                                const gameAPI::AttackingFeature::DebriefingContext& debriefing);
    // Hooks around the caller's own action: each runs it once (nothing for an
    // empty one).
    virtual void closeBeforeBattle(Action leave);
    virtual void restartFromPause(Action restart);
    virtual void quitFromPause(Action quit);
    virtual void restartAfterDefeat(Action restart);
    virtual void exitAfterDefeat(Action exit);

    // The current context, made for the current battle when there is none.
    static BattleUIContext* getInstance();
    static void destroyInstance();
    // For the feature of the current battle context (Num without one).
    static BattleUIContext* createForCurrentBattle();
    // A new context owned by the caller.
    static BattleUIContext* create(gameAPI::Feature::Type type);

protected:
    static bool _isVictory(const battle::api::FinishInfo& info);
    static void _showDefeat(const char* popup);
    static void _showVictory(const char* popup,
                             const gameAPI::AttackingFeature::DebriefingContext& debriefing);
    static void _showVYXDefeat(VYXBattlePage* page);
};

// Campaign and tutorial battles of a VYX player: the VYX defeat popup.
class BattleUIContext_VYX : public BattleUIContext {
public:
    void showDebriefing(const battle::api::FinishInfo& info,
                        const gameAPI::AttackingFeature::DebriefingContext& debriefing) override;
    void setPage(VYXBattlePage* page) { mPage = page; }

private:
    VYXBattlePage* mPage = nullptr;
};

} // namespace battle::ui
