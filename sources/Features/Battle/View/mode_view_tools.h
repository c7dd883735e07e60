// What the battle modes' views share: attaching ability views, making
// squad views, the battle-bonus abilities of a battle and pack list
// arithmetic. Main thread only; the lists passed in stay the caller's, the
// views made are the caller's.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/AbilityCommon.h"

#include <cstdint>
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

class SquadView;

namespace mode_view {

// The ability's view, listening to the translator and kept in `views`; no
// view for a type without one.
void attachAbilityView(std::vector<std::unique_ptr<BattleEventListener>>& views,
                       proxy::AbilityTranslator& translator);
// The view of the translator's unit squad, built with a copy of `packs`
// when given; a negative health shows as 0.
std::unique_ptr<SquadView> makeSquadView(proxy::SquadTranslator& translator, int32_t healthPercent,
                                         float time, float angle, const std::vector<String>* packs);
// The ability types of the battle's ability bonuses, in order, the empty one
// skipped.
std::vector<gameAPI::AbilityType> bonusAbilities(const api::BattleContext& context);

void append(std::vector<String>& to, const std::vector<String>& from);
std::vector<String> sortedUnique(std::vector<String> packs);

} // namespace mode_view
} // namespace battle::view
