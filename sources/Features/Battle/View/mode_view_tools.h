// What the battle modes' views share: attaching ability views, making
// squad views and the translucent squad under a dragged card, telling the
// tutorial of attacks, the battle-bonus abilities of a battle and pack list
// arithmetic. Main thread only; the lists passed in stay the caller's, the
// views made are the caller's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/Features/Battle/View/SlotUnitPacks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace battle {
class BattleEventListener;
}

namespace battle::api {
class BattleContext;
}

namespace battle::proxy {
class AbilityTranslator;
class SquadTranslator;
} // namespace battle::proxy

namespace battle::view {

class BattlefieldView;
class SquadView;

namespace mode_view {

// The squad a dragged card would bring on, drawn under the finger.
inline constexpr unsigned kPreviewUid = 999999;
inline constexpr float kPreviewAlpha = 0.5f;
// The page whose attack hook hears the squads' attacks.
inline constexpr const char* kTutorialPage = "KRUBattlePage_Tutorial";
// What the tutorial's battle page does with an attack: (attacker, target).
using TutorialAttackHook = std::function<void(SquadView& attacker, SquadView& target)>;

// The ability's view, listening to the translator and kept in `views`; no
// view for a type without one.
void attachAbilityView(std::vector<std::unique_ptr<BattleEventListener>>& views,
                       proxy::AbilityTranslator& translator);
// The view of the translator's unit squad, built with a copy of `packs`
// when given; a negative health shows as 0.
std::unique_ptr<SquadView> makeSquadView(proxy::SquadTranslator& translator, int32_t healthPercent,
                                         float time, float angle, const std::vector<String>* packs);
// A translucent squad of the left team with a copy of the slot unit's packs
// when there is one.
std::unique_ptr<SquadView> makePreviewSquadView(const SlotUnitPacks::UnitInSlotInfo* info,
                                                gameAPI::Unit::Name name, gameAPI::Unit::Tier tier,
                                                unsigned level, float time);
// The tutorial page sets its hook while it shows; an empty one clears it.
void setTutorialAttackHook(TutorialAttackHook hook);
// While the tutorial page shows, an attack between two squads of the view
// goes to the hook; an unknown uid, nothing.
void tellTutorialOfAttack(BattlefieldView& view, int attackerUid, int targetUid);
// The ability types of the battle's ability bonuses, in order, the empty one
// skipped.
std::vector<gameAPI::AbilityType> bonusAbilities(const api::BattleContext& context);

void append(std::vector<String>& to, const std::vector<String>& from);
std::vector<String> sortedUnique(std::vector<String> packs);

} // namespace mode_view
} // namespace battle::view
