// The drawing of a VYX road battle: the battlefield view base with the road
// tiles and headquarters, the commanders' fade, a front line per road that
// shows where a dragged card's unit comes on, the packs of the units put
// into the formation slots and of the advertised hero (handed to their
// squads and waited for before the battle shows), the translucent squad
// under the finger; and the pack lists the page and the collector ask.
// Main thread only; the view owns its background, front lines and
// commanders view, the caller owns a preview it asked for.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"
#include "sources/Features/Battle/View/VYX/VYXBackground.h"

#include <memory>
#include <vector>

class Sprite;
class UIElement;

namespace battle::api {
class BattleContext;
}

namespace battle::view {

class BattleCommandersView;

class VYXBattlefieldView : public BattlefieldView {
public:
    // The middle sub-lane of each road.
    static constexpr unsigned kFrontLineLanes[] = {1, 4, 7};
    static constexpr int kFrontLineLayer = 11;
    // The abilities whose views every VYX battle prepares: rocket strike,
    // heal, morale, barricade, propaganda and pierce armor.
    static constexpr int kFirstVYXAbility = 55;
    static constexpr int kLastVYXAbility = 60;

    explicit VYXBattlefieldView(UIElement* parent);
    ~VYXBattlefieldView() override;

    void onCreateAbility(proxy::AbilityTranslator& translator) override;
    void onCreateSquad(proxy::SquadTranslator& translator, int32_t healthPercent, float time,
                       float angle) override;
    void onUpdateUnits() override {}
    void onUnitAttack(int attackerUid, int targetUid) override;
    void onSetPausedByOrder(bool paused, float duration,
                            const proxy::BattlefieldTranslator::Points& points) override;
    // `slotData` is the unit put into or taken out of a formation slot.
    void onUnitInSlotAdded(const void* slotData) override;
    void onUnitInSlotRemoved(const void* slotData) override;
    // Also makes the front lines, hidden; a second call only hides them.
    void hideSquadInfoPanels() override;
    // Every unit in a formation slot, and the advertised hero, has its
    // packs; squads are not asked. False without a current VYX battle.
    bool isLoaded() const override;
    void onInited() override;
    // The battle has no time limit: no time warning.
    bool update(float step) override;

    // While a card is dragged the front lines show at the start of the road.
    void showFrontLines(bool visible);
    // The squad drawn under the finger, with the packs of the first slot
    // unit of that Name.
    std::unique_ptr<SquadView> createPreviewSquadView(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                      unsigned level, float time);

    // Both squads' units, the advertised hero and the VYX abilities' views;
    // sorted, no repeats.
    static std::vector<String> getAvailableUnitsPacks(const api::BattleContext* battleContext);
    // Both squads' commanders' orders; sorted, no repeats.
    static std::vector<String> getAvailableCommandersPacks(const api::BattleContext* battleContext);
    // The background's, each ability type's view and the VYX abilities'
    // views; sorted, no repeats.
    static std::vector<String> getAbilitiesPacks(const std::vector<gameAPI::AbilityType>& abilities);
    // The background's, as it lists them.
    static std::vector<String> getCommonPacks();
    // Every pack that draws the kind at that level with those medals'
    // abilities is on the device: the advertised hero is drawn only from
    // such kinds.
    static bool areHeroPacksPresent(gameAPI::Unit::Name kind, uint32_t level,
                                    const std::vector<gameAPI::AbilityType>& medalAbilities);
    // Installs that check for the hero's roll; with `install` false every
    // kind counts again.
    static void registerHeroPacksCheck(bool install = true);

    const VYXBackground& getBackground() const { return mBackground; }

    const std::vector<Sprite*>* getBackgroundSprites() const override { return &mBackground.getSprites(); }
    const std::vector<Sprite*>& getFrontLines() const { return mFrontLines; }
    const SlotUnitPacks& getSlotUnitPacks() const { return mSlotUnitPacks; }
    BattleCommandersView* getCommandersView() const { return mCommandersView.get(); }
    const std::vector<String>& getPacks() const { return mPacks; }

private:
    VYXBackground mBackground;
    // One entry per line, null where the sprite could not be made.
    std::vector<Sprite*> mFrontLines;
    SlotUnitPacks mSlotUnitPacks;
    std::unique_ptr<BattleCommandersView> mCommandersView;
};

} // namespace battle::view
