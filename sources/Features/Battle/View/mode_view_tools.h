// What the battle modes' views share: attaching ability views, dropping a
// removed squad's view, the end's sounds and music, the battle-bonus
// abilities of a battle and pack list arithmetic. Main thread only; the
// lists passed in stay the caller's.
#pragma once

#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Units/AbilityCommon.h"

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
}

namespace battle::view {

class SquadView;

namespace mode_view {

// The ability's view, listening to the translator and kept in `views`; no
// view for a type without one.
void attachAbilityView(std::vector<std::unique_ptr<BattleEventListener>>& views,
                       proxy::AbilityTranslator& translator);
// Deletes the first squad view of the uid; none, nothing.
void removeSquadView(std::vector<std::unique_ptr<SquadView>>& views, int uid);
// Stops the time warning, plays the victory or loss notification and sets
// the battle music's status.
void playFinish(tolmar_fmod::EventHandle& timeWarning, gameAPI::BattleResult result);
// The ability types of the battle's ability bonuses, in order, the empty one
// skipped.
std::vector<gameAPI::AbilityType> bonusAbilities(const api::BattleContext& context);

void append(std::vector<String>& to, const std::vector<String>& from);
std::vector<String> sortedUnique(std::vector<String> packs);

} // namespace mode_view
} // namespace battle::view
