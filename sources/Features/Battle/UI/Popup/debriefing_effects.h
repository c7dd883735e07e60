// The steps the victory debriefings' opening animations share: the ribbon
// falling in with its sound, the glows and the back layer, and content
// elements that fade and slide into place. Main thread only; the steps own
// their affectors until the pattern takes them.
#pragma once

#include "sources/Tools/UI/Effects/ui_effects.h"

#include <glm/vec2.hpp>

#include <string>

namespace battle::ui::debriefing_effects {

ui_effects::Step step(std::string path);
// Hidden and moved back by the offset at once.
void hideAtStart(ui_effects::Step& step, const glm::vec2& offset);
// Fades in while moving by the offset over start to end seconds.
void slideIn(ui_effects::Step& step, const glm::vec2& offset, float start, float end);
// The ribbon with "Battle_Victory_Popup" at 0.9 s, the glows from 1 s and
// the back layer from 1.2 s.
void addVictoryOpening(ui_effects::EffectInfo& info);

} // namespace battle::ui::debriefing_effects
