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
#include "sources/Features/Battle/View/QOR/QORBackground.h"
#include "sources/Features/Battle/View/SlotBattlefieldView.h"

#include <memory>
#include <vector>

namespace battle::api {
class BattleContext;
}

namespace battle::view {

class QORBattlefieldView : public SlotBattlefieldView {
public:
    // The lines the front markers stand at, one per lane.
    static constexpr unsigned kFrontLines[] = {0, 4, 7};
    static constexpr int kFrontLayer = 11;

    explicit QORBattlefieldView(UIElement* parent);

    void onUnitAttack(int /*attackerUid*/, int /*targetUid*/) override {}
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

private:
    glm::vec2 _frontLineStart(unsigned line) const override;
    void _hideFrontLines() override;

    QORBackground mBackground;
};

} // namespace battle::view
