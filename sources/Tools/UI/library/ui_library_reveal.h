// The stage of a result that replaces an item by its raised form: holders
// for the item before and after, the two glows behind each card, and the
// steps of the reveal's effect pattern. Main thread only; the builders attach
// what they make to the parent they are given.
#pragma once

#include "sources/Tools/UI/Effects/ui_effects.h"

#include <cstdint>
#include <string>
#include <vector>

class UIElement;

namespace ui_lib::reveal {

// An empty element `name` at the centre of `parent`.
UIElement* holder(UIElement* parent, const char* name);
// A "glow" image `name` of `side` × `side` in `parent`, in `color` and at
// `alpha`, added to what is behind it when `additive`.
UIElement* glow(UIElement* parent, const char* name, uint32_t color, float side, float alpha, bool additive);
// Puts the card in `parent` above both glows; nothing without a card.
void addCard(UIElement* parent, UIElement* card);
// A step of the affectors on the element at `path`.
ui_effects::Step step(std::string path, std::vector<UIAffectorsWrapper::UIAffector*> affectors);
// The element's own alpha from `from` to `to` between `start` and `end`, by
// the time curve `kind`.
UIAffectorsWrapper::UIAffector* alpha(int kind, float start, float end, float from, float to);

} // namespace ui_lib::reveal
