// The tutorial's layer above every page: a dark shade, a tapping hand that
// follows a control or any rectangle, and a control raised above the shade.
// It holds at most one shade and one hand for the current step and one of
// each for the step before, and fades from one step to the next. Main
// thread only; the layer owns its elements, and a target that dies on a page
// switch counts as no target.
#pragma once

#include "TolmarEngine/native/math/Rect.h"

#include <glm/vec2.hpp>

#include <functional>

struct InputEvent;
class UIElement;

namespace tutorial_logic::ui::lib {

using RectF = Rect<float>;
// The rectangle a hand follows, asked again on every updateHand.
using RectFunction = std::function<RectF()>;

// The z-order of the layer's root: a raised control is lifted by as much.
constexpr int kLayerZ = 1000000;
constexpr int kHandZ = 1000010;

// Builds the layer once; remove tears it down with everything on it.
void init();
void remove();
bool isInitialised();
// Destroys every current and previous item.
void clearAll();
// A touch no page element took; false without a layer.
bool handleTouch(InputEvent& touch);

// Frames a step: the current items become the previous ones, then the
// previous ones go and the new ones come (a shade kept by both steps stays).
void beginStep();
void endStep();

// The dark shade over the screen; a shade of the step before is kept.
void addShade();
// A current shade at least faintly visible.
bool isShadeVisible();

// Where a hand aimed at a rectangle points from: 10 inwards from its corner
// by align, 0 bottom-right, 1 bottom-left, 2 top-left, 3 top-right; the
// rectangle's origin for any other align.
glm::vec2 handPoint(const RectF& target, int align);
// A hand that follows a control (plus an offset) or any rectangle; a
// negative z-order puts the hand 5 above the control. With `shade` the
// shade is added too. A target without size shows no hand until updateHand
// finds one.
void addHand(UIElement* element, int align, bool shade, int zOrder);
void addHand(UIElement* element, const glm::vec2& offset, int align, bool shade, int zOrder);
void addHand(RectFunction target, int align, bool shade, int zOrder);
void updateHand();
bool hasHand();

// Raises a control above the layer (or lowers it back); nothing for null.
void highlight(UIElement* element, bool on);
// Absolute position and size; all zero for null.
RectF getRect(const UIElement* element);

namespace testing {
// The layer's root, or null.
UIElement* root();
// The current hand's holder and shade, or null.
UIElement* hand();
UIElement* shade();
} // namespace testing

} // namespace tutorial_logic::ui::lib
