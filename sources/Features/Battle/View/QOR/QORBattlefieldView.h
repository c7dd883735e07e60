// The drawing of a trench assault: the battlefield view base with the trench
// map and headquarters, the commanders' fade, the packs of the units in the
// formation slots handed to their squads, the per-lane front lines that show
// where a dragged card's unit would come on, and the translucent squad under
// the finger; and the pack lists the page and the collector ask. Main thread
// only; the view owns its background, markers and commanders view, the
// caller owns a drag squad it asked for.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/QOR/QORBackground.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"

#include <memory>
#include <vector>

class Sprite;
class UIElement;

namespace battle::api {
class BattleContext;
}

namespace battle::view {

class BattleCommandersView;

class QORBattlefieldView : public BattlefieldView {
public:
    // The lines the front markers stand at, one per lane.
    static constexpr unsigned kFrontLines[] = {0, 4, 7};
    static constexpr int kFrontLayer = 11;

    explicit QORBattlefieldView(UIElement* parent);
    ~QORBattlefieldView() override;

    void onCreateAbility(proxy::AbilityTranslator& translator) override;
    void onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float angle) override;
    void onUpdateUnits() override {}
    void onUnitAttack(int /*attackerUid*/, int /*targetUid*/) override {}
    void onSetPausedByOrder(bool paused, float duration,
                            const proxy::BattlefieldTranslator::Points& points) override;
    // `slotData` is the unit put into or taken out of a formation slot.
    void onUnitInSlotAdded(const void* slotData) override;
    void onUnitInSlotRemoved(const void* slotData) override;
    // Also makes the front markers, hidden; a second call only hides them.
    void hideSquadInfoPanels() override;
    // Every unit in a formation slot has its packs; squads are not asked.
    // False without a current trench assault.
    bool isLoaded() const override;
    void onInited() override;

    // While a card is dragged: the markers at the x where a unit of `type`
    // comes on; (false, any) puts them at x 0, hidden.
    void showFrontLines(bool visible, gameAPI::Unit::Type type);
    // The squad drawn under the finger, with the packs of the first slot
    // unit of that Name.
    std::unique_ptr<SquadView> createDragSquadView(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                   unsigned level, float time);

    // The background's pack, each ability type's view packs and the
    // commanders' packs; sorted, no repeats.
    static std::vector<String> getBattlePacks(const api::BattleContext* battleContext,
                                              const std::vector<gameAPI::AbilityType>& abilities);
    static std::vector<String> getAvailableCommandersPacks(const api::BattleContext* battleContext);
    static std::vector<String> getAvailableUnitsPacks(const api::BattleContext* battleContext);
    static std::vector<String> getAllBackgroundsPacks();

    const QORBackground& getBackground() const { return mBackground; }

    const std::vector<Sprite*>* getBackgroundSprites() const override { return &mBackground.getSprites(); }
    const std::vector<Sprite*>& getFrontLines() const { return mFrontLines; }
    const SlotUnitPacks& getSlotUnitPacks() const { return mSlotUnitPacks; }
    BattleCommandersView* getCommandersView() const { return mCommandersView.get(); }
    const std::vector<String>& getPacks() const { return mPacks; }

private:
    std::unique_ptr<BattleCommandersView> mCommandersView;
    QORBackground mBackground;
    SlotUnitPacks mSlotUnitPacks;
    std::vector<Sprite*> mFrontLines;
};

} // namespace battle::view
