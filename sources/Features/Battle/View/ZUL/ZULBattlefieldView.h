// The drawing of a base defence battle: the battlefield view base with the
// field, headquarters and barricades, one element per grid cell lit in its
// merge group's colours and by the player's drag, the merge and spawn
// effects in the cells, the headquarters' destruction, the battle points
// flying from each killed enemy to the page, and the packs of the units in
// the formation slots; and the pack lists the page asks. Main thread only;
// the view owns its background and slot views, the caller owns a preview
// it asked for.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"
#include "sources/Features/Battle/View/ZUL/ZULBackground.h"
#include "sources/Features/Battle/View/ZUL/ZULSlotView.h"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <memory>
#include <vector>

class UIElement;

namespace battle::api {
class BattleContext;
class BattleUnit;
class ZULGridSlot;
} // namespace battle::api

namespace battle::view {

// What the base defence's page tells its view: whether the player drags a
// unit over the grid, and the page's root, where the battle points fly to.
// The page implements it.
class ZULPageState {
public:
    virtual bool isDraggingUnit() const = 0;
    virtual UIElement* getPageRoot() const = 0;

protected:
    ~ZULPageState() = default;
};

class ZULBattlefieldView : public BattlefieldView {
public:
    static constexpr int kCellEffectLayer = 9022;

    ZULBattlefieldView();
    ~ZULBattlefieldView() override;

    void onChangeState(api::BattleState newState, api::BattleState oldState) override;
    void onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float angle) override;
    void onUpdateUnits() override {}
    void onUnitAttack(int /*attackerUid*/, int /*targetUid*/) override {}
    void zul_onMerge(uint32_t cell) override;
    // A unit of the battle died.
    void zul_onUnitChanged(int32_t uid) override;
    // A unit is pending in the cell.
    void zul_onCellFilled(int32_t cell) override;
    // A pending unit came onto the field.
    void zul_onCellsRefresh() override;
    void zul_onCellsSwapped(int32_t cell, int32_t otherCell) override;
    void onUnitInSlotAdded(const void* slotData) override;
    void onUnitInSlotRemoved(const void* slotData) override;
    // Every unit in a formation slot has its packs; false without a current
    // base defence battle.
    bool isLoaded() const override;
    void onInited() override;

    // The cell nearest a screen point inside the grid, among the allowed
    // ones; null outside, without cells or without a current battle.
    api::ZULGridSlot* findSlotAtScreenPosition(glm::vec2 position) const;
    // Lights the mergeable pairs in their groups' colours and rebuilds every
    // cell; `dragging` shows the cells that would otherwise hide.
    void refreshSlots(bool dragging);
    void addAllowedSlot(int index);
    void clearAllowedSlots();
    std::unique_ptr<SquadView> createSlotUnitPreview(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                     unsigned level, float time);

    // The cell effects', background's, abilities' and explosions' packs;
    // sorted, no repeats.
    static std::vector<String> getPacks(const std::vector<gameAPI::AbilityType>& abilities);
    static std::vector<String> getUnitPacks(const api::BattleContext* battleContext);
    static std::vector<String> getBackgroundPacks();

    const ZULBackground& getBackground() const { return mBackground; }

    const std::vector<Sprite*>* getBackgroundSprites() const override { return &mBackground.getSprites(); }
    const std::vector<std::unique_ptr<ZULSlotView>>& getSlotViews() const { return mSlotViews; }
    // Slot index → merge group after the last refresh.
    const std::map<int, int>& getSlotHighlights() const { return mSlotHighlights; }
    const SlotUnitPacks& getSlotUnitPacks() const { return mSlotUnitPacks; }
    const std::vector<String>& getPacks() const { return mPacks; }

private:
    ZULSlotView* _slotView(int index) const;
    void _flyBattlePoints(const SquadView& squad);
    void _destroyHeadquarters();
    // With the page's drag state while the base defence page shows.
    void _refreshForPage();

    ZULBackground mBackground;
    std::vector<std::unique_ptr<ZULSlotView>> mSlotViews;
    std::map<int, int> mSlotHighlights;
    // What a group's member was when it joined: a merged unit may be gone
    // by the next refresh.
    struct GroupMember {
        const api::BattleUnit* unit;
        gameAPI::Unit::Name name;
        unsigned stars;
    };
    std::array<std::vector<GroupMember>, ZULSlotView::kGroups> mMergeGroups;
    std::vector<int> mAllowedSlots;
    SlotUnitPacks mSlotUnitPacks;
};

} // namespace battle::view
