// The tutorial's layer above every page: the speaker with a speech bubble, a
// dark shade, side and bottom fades, a tapping or dragging hand, a dark
// overlay with a circular hole, an invisible skip button, and a control
// raised above the shade. It holds at most one item of each kind for the
// current step and one for the step before, and fades from one step to the
// next. The speaker, the overlay and the page bases' settings are built
// above this library, through the widget hooks the game root installs.
// Main thread only; the layer owns its elements, and a target that dies on
// a page switch counts as no target.
#pragma once

#include "TolmarEngine/native/math/Rect.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BasePage;
struct InputEvent;

namespace tutorial_logic::ui::lib {

using RectF = Rect<float>;
// The rectangle a hand follows, asked again on every updateHand.
using RectFunction = std::function<RectF()>;

// The side the speaker stands on: the left (alignment 6) or the right
// (alignment 8, its images mirrored).
enum class BoyAlign : int { Left = 0, Right = 1 };
// The corner a hand points from: 0 bottom-right, 1 bottom-left, 2 top-left,
// 3 top-right.
using HandAlign = int;

// The z-order of the layer's root: a raised control is lifted by as much.
constexpr int kLayerZ = 1000000;
// The name of the element each hand stands in (createHand, createDragHand).
constexpr const char* kHandHolderName = "TutorialHand";
constexpr int kHandZ = 1000010;
// The sprite layers whose scale setHandScale sets.
constexpr int kHandLayerMin = 1001000;
constexpr int kHandLayerMax = 1001100;
// The second tap of a double tap comes within this of the first.
constexpr float kDoubleTapSeconds = 0.5f;
// Speakers 0 to 2 are the instructor, 3 to 5 an enemy commander.
constexpr unsigned kFirstEnemySpeaker = 3;
constexpr unsigned kSpeakerCount = 6;

// A weak handle: it forgets its element when that element is destroyed, so
// nothing acts on a control a page switch took away.
class ElementHandle : public UIElement::Listener {
public:
    ElementHandle() = default;
    explicit ElementHandle(UIElement* element) { reset(element); }
    ElementHandle(const ElementHandle&) = delete;
    ElementHandle& operator=(const ElementHandle&) = delete;
    ~ElementHandle() override { reset(); }

    UIElement* get() const { return mElement; }
    void reset(UIElement* element = nullptr);
    // Moves the other handle's element here.
    void take(ElementHandle& other);
    void onElementDestroyed(UIElement*) override { mElement = nullptr; }

private:
    UIElement* mElement = nullptr;
};

// What the layer builds with the toolkits above it. Each builder returns an
// element without a parent; without the hooks the layer shows none of it.
struct WidgetHooks {
    // The speaker (0 to 5) with its bubble holding the text of the key: a
    // screen-filling element whose tap runs `onTap` when one is given.
    std::function<UIElement*(const char* textKey, unsigned speaker, BoyAlign align,
                             std::function<void()> onTap)>
        helper;
    // A dark overlay of `alpha` with a clear circle of `size` at the screen
    // centre plus `centre`, attached to `parent`; `previous` is destroyed.
    std::function<UIElement*(const glm::vec2& centre, const glm::vec2& size, UIElement* parent,
                             UIElement* previous, float alpha)>
        overlayCircle;
    // The page bases' page-name suffix, and the layer's atlas, which every
    // page loads while the layer lives and the layer holds as well.
    std::function<void(const char* suffix)> setPageNameSuffix;
    std::function<void(const char* atlas, bool add)> setCommonAtlas;
    // The element's path below the page's root joins the page's elements
    // that take input while the tutorial blocks the rest.
    std::function<void(BasePage* page, UIElement* element)> allowInput;
    // The root of the page or popup on top; null when there is none.
    std::function<const UIElement*()> topPageRoot;
};
// Empty hooks uninstall.
void setWidgetHooks(WidgetHooks hooks);

// Builds the layer once; remove tears it down with everything on it. While
// the layer exists pages open as their tutorial variants ("_Tutorial") and
// load the atlas "tutorial".
void init();
void remove();
bool isInitialised();
// Destroys every current and previous item and the skip button.
void clearAll();
// A touch no page element took; false without a layer.
bool handleTouch(InputEvent& touch);
// The layer's element tree, which touches are offered to before the page's;
// null while no lesson shows anything.
UIElement* touchRoot();

// Frames a step: the current items become the previous ones, then the
// previous ones go and the new ones come (an item both steps show stays).
void beginStep();
void endStep();

// The speaker says the text of the key; a tap runs `next` (a step of global
// step 27 makes no button). Replaces a helper already shown, after a report.
// With `shade` the shade is added too; an enemy brings the bottom fade.
void showHelper(const char* textKey, unsigned speaker, const steps::StepInfo& next, BoyAlign align,
                bool shade);
// A helper that does not react to taps.
void showText(const char* textKey, unsigned speaker, BoyAlign align, bool shade);
bool hasHelper();

// The dark shade over the screen; a shade of the step before is kept.
void addShade();
// A current shade at least faintly visible.
bool isShadeVisible();
// The dark fade along the bottom edge; one of the step before is kept.
void addBottomFade();
// A dark overlay with a circular hole of `size` at the screen centre plus
// `centre`, replacing the current one.
void addOverlayCircle(const glm::vec2& centre, const glm::vec2& size);

// Where a hand aimed at a rectangle points from: 10 inwards from its corner
// by align; the rectangle's origin for any other align.
glm::vec2 handPoint(const RectF& target, HandAlign align);
// A hand that follows a control (plus an offset) or any rectangle; a
// negative z-order puts the hand 5 above the control. With `shade` the
// shade is added too. A target without size shows no hand until updateHand
// finds one.
void addHand(UIElement* element, HandAlign align, bool shade, int zOrder);
void addHand(UIElement* element, const glm::vec2& offset, HandAlign align, bool shade, int zOrder);
void addHand(RectFunction target, HandAlign align, bool shade, int zOrder);
void updateHand();
bool hasHand();
// A hand dragging from one point to another, again every 3.2 seconds.
void addDragHand(const glm::vec2& from, const glm::vec2& to, bool shade);
// The scale of the sprites of the hand layers (kHandLayerMin to Max).
void setHandScale(float scale);

// A tapping hand at a point, looping every 2.2 seconds, for pages' own
// hints: an element without a parent. A z-order of -1 takes kHandZ; with
// `fillScreen` the holder fills the screen.
UIElement* createHand(const glm::vec2& point, HandAlign align, int zOrder, bool fillScreen);
// A hand dragging from `from` to `to`, through `middle` unless its
// coordinates are infinite: an element without a parent.
UIElement* createDragHand(const glm::vec2& from, const glm::vec2& middle, const glm::vec2& to);
// The middle point of a drag that has none.
glm::vec2 noMiddlePoint();

// Raises a control above the layer (or lowers it back); nothing for null.
// While a popup stands over its page or popup, a raised control stays
// under the popup, and comes up again when the popup goes.
void highlight(UIElement* element, bool on);
// Puts each raised control under a popup over its page, or up again once
// its page is on top; the page bases call it as a popup comes or goes.
void keepRaisedUnderPopups();
// The page lets the element take input while the tutorial blocks the rest.
void allowInput(BasePage* page, UIElement* element);
// Absolute position and size; all zero for null.
RectF getRect(const UIElement* element);

// An invisible screen-sized button "SkipStep" on `parent` at global z-order
// `zOrder`. Its tap lowers the highlighted element (steps), clears the
// layer, and goes to the global step when `local` is negative, else runs
// the step; then the button goes. Replaces the one shown.
void addSkipFullscreenButton(UIElement* parent, int zOrder, api::GlobalStepType global, int local);
void removeSkipButton();

// The layer takes every touch for `seconds` (a new hold replaces the one
// running), whatever lies under it; a step's clearing leaves the hold. A
// dialog that goes on holds touches for a moment, so that the second tap of
// a double tap lands nowhere.
void holdTouches(float seconds);
bool isHoldingTouches();
// Where the current hand drags from and to; none unless it is a drag hand.
std::optional<std::pair<glm::vec2, glm::vec2>> dragPath();

namespace testing {
// The layer's root, or null.
UIElement* root();
// The current items, or null.
UIElement* helper();
UIElement* hand();
UIElement* shade();
UIElement* bottomFade();
UIElement* overlay();
UIElement* skipButton();
// The current hand's target (none when empty) and align.
RectF handTarget();
// The target before the hand's offset moves the hand off it: what a tap on
// the pointed element hits.
RectF handTargetUnmoved();
HandAlign handAlign();
// The last hands (up to kMadeHandsKept) that createHand (from = to) and
// createDragHand made, in order, since the last forgetMadeHands, with the
// holder each returned: for telling which record a live holder has, never
// to be followed, since the holder may be gone.
constexpr size_t kMadeHandsKept = 32;
struct MadeHand {
    bool drag;
    glm::vec2 from;
    glm::vec2 to;
    HandAlign align;
    const UIElement* holder = nullptr;
};
const std::vector<MadeHand>& madeHands();
void forgetMadeHands();
} // namespace testing

} // namespace tutorial_logic::ui::lib
