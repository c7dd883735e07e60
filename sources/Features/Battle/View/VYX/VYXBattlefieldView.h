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
#include "sources/Features/Battle/View/SlotBattlefieldView.h"
#include "sources/Features/Battle/View/VYX/VYXBackground.h"

#include <memory>
#include <vector>

namespace battle::api {
class BattleContext;
}

namespace battle::view {

class VYXBattlefieldView : public SlotBattlefieldView {
public:
    // The middle sub-lane of each road.
    static constexpr unsigned kFrontLineLanes[] = {1, 4, 7};
    static constexpr int kFrontLineLayer = 11;
    // The abilities whose views every VYX battle prepares: rocket strike,
    // heal, morale, barricade, propaganda and pierce armor.
    static constexpr int kFirstVYXAbility = 55;
    static constexpr int kLastVYXAbility = 60;

    explicit VYXBattlefieldView(UIElement* parent);

    void onUnitAttack(int attackerUid, int targetUid) override;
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

private:
    glm::vec2 _frontLineStart(unsigned line) const override;
    void _hideFrontLines() override;

    VYXBackground mBackground;
};

} // namespace battle::view
