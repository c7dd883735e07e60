// What the trench assault's and the VYX battle's views share: the
// commanders' fade, the packs of the units in the formation slots handed to
// their squads, the headquarters' squad of the mode, and a front line per
// lane, made hidden with the squads' info panels and shown by the mode while
// a card is dragged. Main thread only; the view owns its front lines and
// commanders view, the caller owns a preview squad it asked for.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class Sprite;
class UIElement;

namespace battle::view {

class BattleCommandersView;

class SlotBattlefieldView : public BattlefieldView {
public:
    ~SlotBattlefieldView() override;

    void onCreateAbility(proxy::AbilityTranslator& translator) override;
    void onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float angle) override;
    void onUpdateUnits() override {}
    void onSetPausedByOrder(bool paused, float duration,
                            const proxy::BattlefieldTranslator::Points& points) override;
    // `slotData` is the unit put into or taken out of a formation slot.
    void onUnitInSlotAdded(const void* slotData) override;
    void onUnitInSlotRemoved(const void* slotData) override;
    // Also makes the front lines, hidden; a second call only hides them.
    void hideSquadInfoPanels() override;

    // One entry per line, null where the sprite could not be made.
    const std::vector<Sprite*>& getFrontLines() const { return mFrontLines; }
    const SlotUnitPacks& getSlotUnitPacks() const { return mSlotUnitPacks; }
    BattleCommandersView* getCommandersView() const { return mCommandersView.get(); }
    const std::vector<String>& getPacks() const { return mPacks; }

protected:
    // The mode's headquarters squad.
    using HQViewMaker = std::unique_ptr<SquadView> (*)(unsigned uid, gameAPI::Unit::Name name, Team team,
                                                       float time);
    template <class HQView>
    static std::unique_ptr<SquadView> _makeHQView(unsigned uid, gameAPI::Unit::Name name, Team team,
                                                  float time) {
        return std::make_unique<HQView>(uid, name, team, time);
    }

    // `frontLines`: the lines the front lines are made at, on `frontLayer`.
    SlotBattlefieldView(UIElement* parent, HQViewMaker makeHQView, std::span<const unsigned> frontLines,
                        int frontLayer);

    // Where a front line made at `line` stands.
    virtual glm::vec2 _frontLineStart(unsigned line) const = 0;
    virtual void _hideFrontLines() = 0;

    // Front line `index` with its right edge at `at`'s x, shown or hidden;
    // a line that could not be made is reported.
    void _placeFrontLine(size_t index, const glm::vec2& at, bool visible);
    // The squad drawn under the finger, with the packs of the first slot
    // unit of that Name.
    std::unique_ptr<SquadView> _createPreviewSquadView(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                       unsigned level, float time) const;

    SlotUnitPacks mSlotUnitPacks;
    std::vector<Sprite*> mFrontLines;

private:
    const HQViewMaker mMakeHQView;
    const std::span<const unsigned> mFrontLineStarts;
    const int mFrontLayer;
    std::unique_ptr<BattleCommandersView> mCommandersView;
};

} // namespace battle::view
