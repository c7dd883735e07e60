// The drawing of a KRU battle, live or from a replay: the battlefield view
// base with the location's background, the commanders' fade, the packs the
// battle wants and the sounds and music of its end; and the pack lists the
// battle pages and the pack collector ask before a battle. Main thread only;
// the view owns its background and commanders view.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "sources/Features/Battle/View/mode_view_tools.h"

#include <memory>
#include <vector>

class UIElement;

namespace battle::api {
class BattleContext;
}

namespace battle::view {

class BattleCommandersView;

class KRUBattlefieldView : public BattlefieldView {
public:
    explicit KRUBattlefieldView(UIElement* parent);
    ~KRUBattlefieldView() override;

    void onCreateAbility(proxy::AbilityTranslator& translator) override;
    void onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float angle) override;
    void onUpdateUnits() override;
    void onUnitAttack(int attackerUid, int targetUid) override;
    void onSetPausedByOrder(bool paused, float duration,
                            const proxy::BattlefieldTranslator::Points& points) override;
    void onInited() override;
    // Clears the unit slots; the view queues stay as they are.
    void onStarted() override;

    // The location's pack, then the packs of each ability type's view; not sorted.
    static std::vector<String> getBattlePacks(gameAPI::Country country,
                                              const std::vector<gameAPI::AbilityType>& abilities);
    // Both squads' units with their medals' abilities; sorted, no repeats.
    static std::vector<String> getAvailableUnitsPacks(const api::BattleContext* battleContext);
    // Both squads' commanders' orders; sorted, no repeats.
    static std::vector<String> getAvailableCommandersPacks(const api::BattleContext* battleContext);
    // What any KRU battle may ask, for the collector of every pack.
    static std::vector<String> getAllUnitsPacks();
    static std::vector<String> getAllOrderAbilitiesPacks();
    static std::vector<String> getAllUnitAbilitiesPacks();
    // One entry per country 0..47, repeats kept.
    static std::vector<String> getAllBackgroundsPacks();

    const KRUBackground& getBackground() const { return mBackground; }

    const std::vector<Sprite*>* getBackgroundSprites() const override { return &mBackground.getSprites(); }
    BattleCommandersView* getCommandersView() const { return mCommandersView.get(); }
    const std::vector<String>& getPacks() const { return mPacks; }

private:
    KRUBackground mBackground;
    gameAPI::Country mBackgroundCountry;
    std::unique_ptr<BattleCommandersView> mCommandersView;
};

} // namespace battle::view
