// Sections: handles and state, step cross-fades, the hands' animations, the
// layer's life, items, hands, raising, the skip button and holding touches.
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace tutorial_logic::ui::lib {

// ---- Handles and state

void ElementHandle::reset(UIElement* element) {
    if (mElement)
        mElement->removeListener(this);
    mElement = element && element->addListener(this) ? element : nullptr;
}

void ElementHandle::take(ElementHandle& other) {
    UIElement* element = other.get();
    other.reset();
    reset(element);
}

namespace {

struct Items {
    ElementHandle helper;
    ElementHandle hand;
    ElementHandle shade;
    ElementHandle bottomFade;
    ElementHandle overlay;
};

struct HandTarget {
    RectFunction rect;
    glm::vec2 offset{0.0f, 0.0f};
    HandAlign align = 3;
    bool shade = true;
    int zOrder = -1;
};

// Where the current drag hand drags, for as long as that hand lives.
struct DragPath {
    ElementHandle hand;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

// A control a lesson raised, and whether a popup open over its page holds it
// down until that popup closes.
struct RaisedControl {
    explicit RaisedControl(UIElement* element) : control(element) {}
    ElementHandle control;
    bool underPopup = false;
};

// A neighbour's caption raised with a control.
struct LiftedCaption {
    LiftedCaption(UIElement* raised, UIElement* lifted) : control(raised), caption(lifted) {}
    ElementHandle control;
    ElementHandle caption;
};

struct Layer {
    bool initialised = false;
    ElementHandle root;
    ElementHandle content;
    int handScaleId = 0;
    Items current;
    // The current helper goes on to a step when tapped.
    bool currentHelperIsDialog = false;
    Items previous;
    ElementHandle skipButton;
    // Takes every touch for a moment; its own wrapper ends it.
    ElementHandle touchHold;
    HandTarget handTarget;
    DragPath drag;
    // The current shade or bottom fade is the step before's, on screen all along.
    bool shadeKept = false;
    bool bottomFadeKept = false;
    std::vector<UIAffectorsWrapper*> fades;
    WidgetHooks hooks;
    std::list<LiftedCaption> liftedCaptions;
    std::list<RaisedControl> raised;
};

Layer& layer() {
    static Layer instance;
    return instance;
}

std::vector<testing::MadeHand>& madeHandList() {
    static std::vector<testing::MadeHand> hands;
    return hands;
}

// Tests read the last few hands; a long session keeps no more.
void recordMadeHand(const testing::MadeHand& hand) {
    std::vector<testing::MadeHand>& hands = madeHandList();
    if (hands.size() == testing::kMadeHandsKept)
        hands.erase(hands.begin());
    hands.push_back(hand);
}

constexpr const char* kPageNameSuffix = "_Tutorial";
constexpr const char* kAtlas = "tutorial";
constexpr const char* kHandImage = "aiming_hand";
constexpr float kShadeAlpha = 0.4f;
constexpr uint32_t kShadeColor = 0xFF000000;
constexpr float kBottomFadeAlpha = 0.7f;
constexpr float kOverlayAlpha = 0.4f;
constexpr float kVisibleAlpha = 0.001f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kHandInset = 10.0f;
// Above the items, below nothing else of the layer.
constexpr int kTouchHoldZ = 1;
constexpr glm::vec2 kHelperShift{100.0f, 0.0f};
constexpr glm::vec2 kBottomFadeLowered{0.0f, -50.0f};
// The UI's default affector queue.
constexpr int kDefaultUiQueue = -1;
constexpr int kLinear = 0;

void destroy(ElementHandle& ref) {
    UIElement::destroyElement(ref.get());
    ref.reset();
}

UIElement* screenFilling(const char* name, UIElement* parent, int zOrder) {
    UIElement* element =
        parent ? UIElement::createChild(name, parent, zOrder, true) : UIElement::create(name, true);
    element->setZOrder(zOrder);
    element->setSize({10.0f, 10.0f});
    element->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    return element;
}

// At the material's size unless `keepSize`.
void setImage(UIElement* element, const char* material, bool keepSize = false) {
    if (Material::findLoaded(material))
        element->getProp<UIPImage>()->setMaterial(material, !keepSize);
}

// ---- Step cross-fades

// A wrapper of the running list: it leaves the list when it ends, and with
// `destroyAtEnd` takes its element along, also when the layer's clearing
// cuts it short (the element may hold frames of an atlas about to go).
UIAffectorsWrapper* runningWrapper(UIElement* element, bool destroyAtEnd) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, kDefaultUiQueue);
    if (!wrapper) {
        if (destroyAtEnd)
            element->destroy();
        return nullptr;
    }
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, destroyAtEnd);
    wrapper->endCallback = [](UIAffectorsWrapper* ended) {
        std::vector<UIAffectorsWrapper*>& fades = layer().fades;
        fades.erase(std::remove(fades.begin(), fades.end(), ended), fades.end());
    };
    layer().fades.push_back(wrapper);
    return wrapper;
}

AlphaUIAffector* fadeOf(float from, float to, float start, float end) {
    return new AlphaUIAffector(true, true, kLinear, start, end, from, to);
}

// Goes out over 0.2 s, moving by `offset`, and is destroyed.
void fadeOut(UIElement* element, const glm::vec2& offset) {
    if (UIAffectorsWrapper* wrapper = runningWrapper(element, true)) {
        wrapper->addAffector(fadeOf(element->getFadeAlpha(), 0.0f, 0.0f, kFadeOutSeconds));
        if (offset != glm::vec2(0.0f))
            wrapper->addAffector(new PositionUIAffector(offset, true, kLinear, 0.0f, kFadeOutSeconds));
    }
}

// Hidden and moved back by `offset` at once, then in over [start, end].
UIAffectorsWrapper* fadeIn(UIElement* element, const glm::vec2& offset, float start, float end) {
    element->setFadeAlpha(0.0f, true);
    if (offset != glm::vec2(0.0f))
        element->setPos(element->getPos() - offset);
    UIAffectorsWrapper* wrapper = runningWrapper(element, false);
    if (wrapper) {
        wrapper->addAffector(fadeOf(0.0f, 1.0f, start, end));
        if (offset != glm::vec2(0.0f))
            wrapper->addAffector(new PositionUIAffector(offset, true, kLinear, start, end));
    }
    return wrapper;
}

// The speaker, then its line, then the bubble, then its hand.
void introduceHelper(UIElement* helper) {
    for (const char* name : {"FadeVer", "Man"})
        if (UIElement* part = helper->getChild(name))
            fadeIn(part, kHelperShift, 0.0f, 0.3f);
    UIElement* line = helper->getChild("Line");
    if (line) {
        const glm::vec2 size = line->getSize();
        if (UIAffectorsWrapper* wrapper = fadeIn(line, {0.0f, 0.0f}, 0.3f, 0.6f))
            wrapper->addAffector(new SizeUIAffector({0.0f, size.y}, size, false, kLinear, 0.3f, 0.6f));
        if (UIElement* name = line->getChild("Name"))
            fadeIn(name, {0.0f, -20.0f}, 0.6f, 0.9f);
        if (UIElement* ids = line->getChild("IDS"))
            fadeIn(ids, {0.0f, 20.0f}, 0.6f, 0.9f);
    }
    const float bubbleStart = line ? 0.6f : 0.3f;
    if (UIElement* bubble = helper->getChild("Bubble"))
        fadeIn(bubble, kHelperShift, bubbleStart, bubbleStart + 0.3f);
    if (UIElement* panel = helper->getChild("HandPanel"))
        fadeIn(panel, {0.0f, 0.0f}, bubbleStart + 0.3f, bubbleStart + 0.6f);
}

// An item the step before showed and this one does not goes; one this step
// brings comes; one both show (kept) stays as it is.
void crossFade(ElementHandle& previous, ElementHandle& current, bool kept, const glm::vec2& offset) {
    UIElement* before = previous.get();
    UIElement* now = current.get();
    if (before && !now)
        fadeOut(before, offset);
    else if (now && !before && !kept)
        fadeIn(now, -offset, 0.0f, kFadeInSeconds);
    previous.reset();
}

// ---- The hands' animations

// Affectors that run side by side as one, so that a loop repeats them all.
class GroupUIAffector : public UIAffectorsWrapper::UIAffector {
public:
    GroupUIAffector() = default;
    GroupUIAffector(const GroupUIAffector& other) {
        for (const UIAffector* part : other.mParts)
            mParts.push_back(part->clone());
    }
    GroupUIAffector& operator=(const GroupUIAffector&) = delete;
    ~GroupUIAffector() override {
        for (UIAffector* part : mParts)
            part->release();
    }

    void add(UIAffector* part) { mParts.push_back(part); }
    bool update(UIAffectorsWrapper* wrapper, float step) override {
        std::erase_if(mParts, [&](UIAffector* part) {
            if (part->update(wrapper, step))
                return false;
            part->release();
            return true;
        });
        return !mParts.empty();
    }
    UIAffector* clone() const override { return new GroupUIAffector(*this); }
    float getEnd() const override {
        float end = 0.0f;
        for (const UIAffector* part : mParts)
            end = std::max(end, part->getEnd());
        return end;
    }

private:
    std::vector<UIAffector*> mParts;
};

void addMove(GroupUIAffector& cycle, const glm::vec2& offset, float start, float end) {
    cycle.add(new PositionUIAffector(offset, false, kLinear, start, end));
}

void addImageFade(GroupUIAffector& cycle, float from, float to, float start, float end) {
    cycle.add(new AlphaUIAffector(false, false, kLinear, start, end, from, to));
}

// A finger press, or its release when `release`.
void addPress(GroupUIAffector& cycle, float rotation, float tilt, bool release, float start, float end) {
    const glm::vec2 up{1.0f, 1.0f};
    const glm::vec2 down{1.0f, 0.9f};
    cycle.add(
        new ScaleUIAffector(release ? down : up, release ? up : down, false, kLinear, true, start, end));
    cycle.add(new RotateUIAffector(kLinear, start, end, release ? rotation + tilt : rotation,
                                   release ? rotation : rotation + tilt));
    addMove(cycle, {0.0f, release ? -30.0f : 30.0f}, start, end);
}

// Runs the cycle now and again every period while the hand lives.
void loop(UIElement* hand, GroupUIAffector* cycle, float period) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(hand, kDefaultUiQueue);
    if (!wrapper) {
        cycle->release();
        return;
    }
    wrapper->addAffector(new LoopAnotherUIAffector(cycle->clone(), period, period));
    wrapper->addAffector(cycle);
}

UIElement* handHolder(int zOrder, bool fillScreen) {
    UIElement* holder =
        fillScreen ? screenFilling(kHandHolderName, nullptr, 0) : UIElement::create(kHandHolderName, true);
    holder->setZOrder(zOrder == -1 ? kHandZ : zOrder);
    return holder;
}

UIElement* handImage(UIElement* holder, bool flipX, bool flipY, unsigned anchor, float rotation) {
    UIElement* hand = UIElement::createChild("Hand", holder, 0, true);
    setImage(hand, kHandImage);
    UIPImage* image = hand->getProp<UIPImage>();
    image->setFlipX(flipX);
    image->setFlipY(flipY);
    image->setRotation(rotation);
    hand->setAlignAndAnchor(UIElement::Align::TopLeft, anchor);
    hand->setAlpha(0.0f, false);
    return hand;
}

struct TapMotion {
    glm::vec2 lift;
    float rotation;
    float tilt;
    float side;
    bool flipX;
    bool flipY;
    unsigned anchor;
};

TapMotion tapMotion(HandAlign align) {
    switch (align) {
    case 1:
        return {{-48.0f, 106.0f}, 0.0f, 5.0f, 20.0f, true, false, UIElement::Anchor::TopRight};
    case 2:
        return {{-48.0f, -106.0f}, -70.0f, 5.0f, 20.0f, false, true, UIElement::Anchor::BottomRight};
    case 3:
        return {{48.0f, -106.0f}, 70.0f, -5.0f, -20.0f, true, true, UIElement::Anchor::BottomLeft};
    default:
        return {{48.0f, 106.0f}, 0.0f, -5.0f, -20.0f, false, false, UIElement::Anchor::TopLeft};
    }
}

constexpr float kTapPeriod = 2.2f;
constexpr float kDragPeriod = 3.2f;
constexpr glm::vec2 kDragLift{-48.0f, 106.0f};
constexpr glm::vec2 kDragStart{28.0f, -126.0f};
constexpr float kDragRotation = 70.0f;

bool hasPoint(const glm::vec2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// ---- Hands of the layer

void showHand(UIElement* holder, int zOrder, bool shade) {
    Layer& state = layer();
    destroy(state.current.hand);
    if (!state.content.get()) {
        holder->destroy();
        return;
    }
    state.content.get()->addChild(holder);
    holder->setGlobalZOrder(zOrder == -1 ? kHandZ : zOrder);
    state.current.hand.reset(holder);
    if (shade)
        addShade();
}

// ---- Steps

// A step run from inside another's script (a fallback) finds the outer
// step's items already waiting to go and none current: they stay waiting, to
// go when the inner step ends, instead of being forgotten on screen.
void handOver(ElementHandle& current, ElementHandle& previous) {
    if (!current.get())
        return;
    destroy(previous);
    previous.take(current);
}

} // namespace

void setWidgetHooks(WidgetHooks hooks) {
    layer().hooks = std::move(hooks);
}

// ---- The layer's life

void init() {
    Layer& state = layer();
    // A root destroyed with its screen (an engine restart) leaves a layer to
    // build again.
    if (state.initialised && state.root.get())
        return;
    if (state.initialised)
        remove();
    state.initialised = true;
    if (state.hooks.setPageNameSuffix)
        state.hooks.setPageNameSuffix(kPageNameSuffix);
    if (state.hooks.setCommonAtlas)
        state.hooks.setCommonAtlas(kAtlas, true);
    UIElement* root = screenFilling("TutorialLayer", UIElement::getScreen(), kLayerZ);
    state.root.reset(root);
    state.content.reset(screenFilling("_content", root, 0));
    if (Render* render = render::get())
        state.handScaleId = render->addLayerScale(kHandLayerMin, kHandLayerMax, 1.0f);
}

void remove() {
    Layer& state = layer();
    if (!state.initialised)
        return;
    state.initialised = false;
    clearAll();
    destroy(state.root);
    state.content.reset();
    if (Render* render = render::get(); render && state.handScaleId != 0)
        render->removeLayerScale(state.handScaleId);
    state.handScaleId = 0;
    if (state.hooks.setCommonAtlas)
        state.hooks.setCommonAtlas(kAtlas, false);
    if (state.hooks.setPageNameSuffix)
        state.hooks.setPageNameSuffix("");
}

bool isInitialised() {
    return layer().initialised;
}

void clearAll() {
    Layer& state = layer();
    std::vector<UIAffectorsWrapper*> fades = std::move(state.fades);
    state.fades.clear();
    for (UIAffectorsWrapper* wrapper : fades)
        UIAffectorsWrapper::destroy(wrapper);
    for (Items* items : {&state.current, &state.previous})
        for (ElementHandle* item :
             {&items->helper, &items->hand, &items->shade, &items->bottomFade, &items->overlay})
            destroy(*item);
    destroy(state.skipButton);
    state.currentHelperIsDialog = false;
    state.handTarget = {};
    state.shadeKept = false;
    state.bottomFadeKept = false;
}

bool handleTouch(InputEvent& touch) {
    UIElement* root = touchRoot();
    return root && root->dispatchTouch(touch);
}

UIElement* touchRoot() {
    return layer().root.get();
}

void beginStep() {
    Layer& state = layer();
    // The second tap of a double tap on a dialog would land on the page.
    if (state.current.helper.get() && state.currentHelperIsDialog)
        holdTouches(kDoubleTapSeconds);
    state.currentHelperIsDialog = false;
    for (auto item : {&Items::helper, &Items::hand, &Items::shade, &Items::bottomFade, &Items::overlay})
        handOver(state.current.*item, state.previous.*item);
    state.handTarget = {};
    state.shadeKept = false;
    state.bottomFadeKept = false;
}

void endStep() {
    Layer& state = layer();
    if (UIElement* helper = state.previous.helper.get())
        fadeOut(helper, -kHelperShift);
    state.previous.helper.reset();
    if (UIElement* helper = state.current.helper.get())
        introduceHelper(helper);
    destroy(state.previous.hand);
    crossFade(state.previous.shade, state.current.shade, state.shadeKept, {0.0f, 0.0f});
    crossFade(state.previous.bottomFade, state.current.bottomFade, state.bottomFadeKept, kBottomFadeLowered);
    destroy(state.previous.overlay);
}

// ---- Items

void showHelper(const char* textKey, unsigned speaker, const steps::StepInfo& next, BoyAlign align,
                bool shade) {
    Layer& state = layer();
    // Named as the check reports it: one speaker at a time.
    UIElement* const gBoy = state.current.helper.get();
    if (!TOLMAR_SOFT_ASSERT(gBoy == nullptr))
        destroy(state.current.helper);
    if (speaker >= kSpeakerCount) {
        TOLMAR_SOFT_ASSERT(false);
        return;
    }
    if (!state.hooks.helper || !state.content.get())
        return;
    std::function<void()> onTap;
    if (next.global < api::kNoGlobalStep)
        onTap = [next] { steps::step(next); };
    UIElement* helper = state.hooks.helper(textKey ? textKey : "", speaker, align, std::move(onTap));
    if (!helper)
        return;
    state.content.get()->addChild(helper);
    state.current.helper.reset(helper);
    state.currentHelperIsDialog = next.global < api::kNoGlobalStep;
    if (speaker >= kFirstEnemySpeaker)
        addBottomFade();
    if (shade)
        addShade();
}

void showText(const char* textKey, unsigned speaker, BoyAlign align, bool shade) {
    showHelper(textKey, speaker, {}, align, shade);
}

bool hasHelper() {
    return layer().current.helper.get() != nullptr;
}

void addShade() {
    Layer& state = layer();
    if (state.previous.shade.get()) {
        state.current.shade.take(state.previous.shade);
        state.shadeKept = true;
        return;
    }
    if (state.current.shade.get() || !state.content.get())
        return;
    UIElement* shade = screenFilling("Shade", state.content.get(), 0);
    setImage(shade, "_white_4x4_", true);
    shade->getProp<UIPImage>()->setColor(kShadeColor);
    shade->setAlpha(kShadeAlpha, false);
    state.current.shade.reset(shade);
}

bool isShadeVisible() {
    const UIElement* shade = layer().current.shade.get();
    return shade && shade->getAlpha() * shade->getFadeAlpha() >= kVisibleAlpha;
}

void addBottomFade() {
    Layer& state = layer();
    if (state.previous.bottomFade.get()) {
        state.current.bottomFade.take(state.previous.bottomFade);
        state.bottomFadeKept = true;
        return;
    }
    if (state.current.bottomFade.get() || !state.content.get())
        return;
    UIElement* fade = UIElement::createChild("FadeHor", state.content.get(), 10, true);
    setImage(fade, "tutorial_fade_hor");
    fade->setAlpha(kBottomFadeAlpha, false);
    fade->setAlignAndAnchor(UIElement::Align::BottomCenter, UIElement::Anchor::BottomCenter);
    fade->setPos({0.0f, 0.0f});
    const float height = fade->getSize().y;
    fade->getProp<UIPScreenResizable>()->setCallback(
        [height](UIElement* element) {
            if (const UIElement* parent = element->getParent())
                element->setSize({parent->getSize().x, height});
        },
        true);
    state.current.bottomFade.reset(fade);
}

void addOverlayCircle(const glm::vec2& centre, const glm::vec2& size) {
    Layer& state = layer();
    if (!state.hooks.overlayCircle || !state.content.get())
        return;
    UIElement* old = state.current.overlay.get();
    state.current.overlay.reset();
    state.current.overlay.reset(
        state.hooks.overlayCircle(centre, size, state.content.get(), old, kOverlayAlpha));
}

// ---- Hands

glm::vec2 handPoint(const RectF& target, HandAlign align) {
    switch (align) {
    case 0:
        return {target.x + target.w - kHandInset, target.y + target.h - kHandInset};
    case 1:
        return {target.x + kHandInset, target.y + target.h - kHandInset};
    case 2:
        return {target.x + kHandInset, target.y + kHandInset};
    case 3:
        return {target.x + target.w - kHandInset, target.y + kHandInset};
    default:
        return {target.x, target.y};
    }
}

void addHand(UIElement* element, HandAlign align, bool shade, int zOrder) {
    addHand(element, {0.0f, 0.0f}, align, shade, zOrder);
}

void addHand(UIElement* element, const glm::vec2& offset, HandAlign align, bool shade, int zOrder) {
    auto target = std::make_shared<ElementHandle>(element);
    if (zOrder < 0 && element)
        zOrder = element->getGlobalZOrder() + 5;
    layer().handTarget = {[target] { return getRect(target->get()); }, offset, align, shade, zOrder};
    updateHand();
}

void addHand(RectFunction target, HandAlign align, bool shade, int zOrder) {
    layer().handTarget = {std::move(target), {0.0f, 0.0f}, align, shade, zOrder};
    updateHand();
}

void updateHand() {
    const HandTarget& target = layer().handTarget;
    if (!target.rect)
        return;
    RectF rect = target.rect();
    if (rect.w <= 0.0f || rect.h <= 0.0f)
        return;
    rect.x += target.offset.x;
    rect.y += target.offset.y;
    showHand(createHand(handPoint(rect, target.align), target.align, kHandZ, true), target.zOrder,
             target.shade);
}

bool hasHand() {
    return layer().current.hand.get() != nullptr;
}

void addDragHand(const glm::vec2& from, const glm::vec2& to, bool shade) {
    Layer& state = layer();
    state.handTarget = {};
    showHand(createDragHand(from, noMiddlePoint(), to), -1, shade);
    state.drag.hand.reset(state.current.hand.get());
    state.drag.from = from;
    state.drag.to = to;
}

void setHandScale(float scale) {
    Render* render = render::get();
    if (render && layer().handScaleId != 0)
        render->setLayerScale(layer().handScaleId, scale);
}

UIElement* createHand(const glm::vec2& point, HandAlign align, int zOrder, bool fillScreen) {
    const TapMotion motion = tapMotion(align);
    UIElement* holder = handHolder(zOrder, fillScreen);
    recordMadeHand({false, point, point, align, holder});
    UIElement* hand = handImage(holder, motion.flipX, motion.flipY, motion.anchor, motion.rotation);
    hand->setPos(point + motion.lift + glm::vec2(motion.side, -20.0f));
    auto* cycle = new GroupUIAffector();
    addImageFade(*cycle, 0.0f, 1.0f, 0.0f, 0.5f);
    addMove(*cycle, -motion.lift, 0.0f, 0.5f);
    addPress(*cycle, motion.rotation, motion.tilt, false, 0.75f, 0.8f);
    addPress(*cycle, motion.rotation, motion.tilt, true, 0.8f, 0.95f);
    addImageFade(*cycle, 1.0f, 0.0f, 1.2f, 1.7f);
    addMove(*cycle, motion.lift, 1.2f, 1.7f);
    loop(hand, cycle, kTapPeriod);
    return holder;
}

UIElement* createDragHand(const glm::vec2& from, const glm::vec2& middle, const glm::vec2& to) {
    UIElement* holder = handHolder(kHandZ, true);
    recordMadeHand({true, from, to, 0, holder});
    UIElement* hand = handImage(holder, true, true, UIElement::Anchor::BottomLeft, kDragRotation);
    hand->setPos(from + kDragStart);
    auto* cycle = new GroupUIAffector();
    addImageFade(*cycle, 0.0f, 1.0f, 0.0f, 0.5f);
    addMove(*cycle, kDragLift, 0.0f, 0.5f);
    addPress(*cycle, kDragRotation, -5.0f, false, 0.75f, 0.8f);
    if (hasPoint(middle)) {
        addMove(*cycle, middle - from, 1.0f, 1.3f);
        addMove(*cycle, to - middle, 1.3f, 1.6f);
    } else {
        addMove(*cycle, to - from, 1.0f, 1.6f);
    }
    addPress(*cycle, kDragRotation, -5.0f, true, 1.8f, 1.95f);
    addImageFade(*cycle, 1.0f, 0.0f, 2.2f, 2.7f);
    addMove(*cycle, -kDragLift, 2.2f, 2.7f);
    addMove(*cycle, from - to, 2.8f, 3.2f);
    loop(hand, cycle, kDragPeriod);
    return holder;
}

glm::vec2 noMiddlePoint() {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    return {kNone, kNone};
}

// ---- Raising and input

namespace {

bool overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A button's caption band reaches past it under its neighbours' captions,
// which lie over it only while they stand at one depth: the captions it
// reaches rise with the button, and fall with it.
void liftReachedCaptions(UIElement& control) {
    const UIElement* band = control.getChild("TextBanner");
    UIElement* parent = control.getParent();
    if (!band || !band->isVisible() || !parent)
        return;
    const RectF reach = getRect(band);
    for (UIElement* other = parent->getFirstChild(); other; other = other->getNext()) {
        UIElement* caption = other == &control ? nullptr : other->getChild("Text");
        if (!caption || !caption->isVisible() || !overlap(reach, getRect(caption)))
            continue;
        caption->setZOrder(caption->getZOrder() + kLayerZ);
        layer().liftedCaptions.emplace_back(&control, caption);
    }
}

// A control gone lets its neighbours' captions down too.
void dropLiftedCaptions(const UIElement& control) {
    std::list<LiftedCaption>& lifted = layer().liftedCaptions;
    for (auto it = lifted.begin(); it != lifted.end();) {
        if (it->control.get() && it->control.get() != &control) {
            ++it;
            continue;
        }
        if (UIElement* caption = it->caption.get())
            caption->setZOrder(caption->getZOrder() - kLayerZ);
        it = lifted.erase(it);
    }
}

// Up above the layer or back down, with the captions its band reaches.
void lift(UIElement& control, bool up) {
    control.setGlobalZOrder(control.getGlobalZOrder() + (up ? kLayerZ : -kLayerZ));
    if (up)
        liftReachedCaptions(control);
    else
        dropLiftedCaptions(control);
}

// Whether a popup stands over the page or popup the control is on: the
// root it hangs from is not the top one's.
bool underAPopup(const UIElement& control) {
    const UIElement* top = layer().hooks.topPageRoot ? layer().hooks.topPageRoot() : nullptr;
    if (!top)
        return false;
    const UIElement* root = &control;
    while (root->getParent() && root->getParent() != UIElement::getScreen())
        root = root->getParent();
    return root != top;
}

std::list<RaisedControl>::iterator findRaised(const UIElement* control) {
    std::list<RaisedControl>& raised = layer().raised;
    return std::find_if(raised.begin(), raised.end(),
                        [control](const RaisedControl& r) { return r.control.get() == control; });
}

} // namespace

void highlight(UIElement* element, bool on) {
    if (!element)
        return;
    std::list<RaisedControl>& raised = layer().raised;
    if (on) {
        lift(*element, true);
        raised.emplace_back(element);
        keepRaisedUnderPopups();
        return;
    }
    const auto found = findRaised(element);
    if (found == raised.end())
        return;
    if (!found->underPopup)
        lift(*element, false);
    raised.erase(found);
}

void keepRaisedUnderPopups() {
    std::list<RaisedControl>& raised = layer().raised;
    for (auto it = raised.begin(); it != raised.end();) {
        UIElement* control = it->control.get();
        if (!control) {
            it = raised.erase(it);
            continue;
        }
        if (const bool under = underAPopup(*control); under != it->underPopup) {
            lift(*control, !under);
            it->underPopup = under;
        }
        ++it;
    }
}

void allowInput(BasePage* page, UIElement* element) {
    if (page && element && layer().hooks.allowInput)
        layer().hooks.allowInput(page, element);
}

RectF getRect(const UIElement* element) {
    if (!element)
        return {};
    if (element->isScreenUnits())
        return {element->getAbsPos().x, element->getAbsPos().y, element->getSize().x, element->getSize().y};
    // The mode map's buildings stand in the map's world, under its camera
    // and scale.
    const Rect<float> shown = element->getScreenRect();
    return {shown.x, shown.y, shown.w, shown.h};
}

// ---- The skip button

void addSkipFullscreenButton(UIElement* parent, int zOrder, api::GlobalStepType global, int local) {
    Layer& state = layer();
    destroy(state.skipButton);
    if (!parent)
        return;
    UIElement* button = UIElement::createChild("SkipStep", parent, 0, true);
    if (const UIElement* screen = UIElement::getScreen())
        button->setSize(screen->getSize());
    button->setAbsPos({0.0f, 0.0f});
    button->setGlobalZOrder(zOrder);
    // A tap anywhere goes on: the screen under it is covered by design.
    button->getProp<UIPOverlay>();
    button->getProp<UIPButton>()->setClickCallback([global, local] {
        if (UIElement* highlighted = steps::getHighlighted()) {
            highlight(highlighted, false);
            steps::setHighlighted(nullptr);
        }
        clearAll();
        if (local < 0)
            steps::goToGlobalStep(global);
        else
            steps::step({global, uint32_t(local)});
        removeSkipButton();
    });
    state.skipButton.reset(button);
}

void removeSkipButton() {
    destroy(layer().skipButton);
}

// ---- Holding touches

void holdTouches(float seconds) {
    Layer& state = layer();
    destroy(state.touchHold);
    UIElement* root = state.root.get();
    if (!root || seconds <= 0.0f)
        return;
    UIElement* hold = UIElement::createChild("TouchHold", root, kTouchHoldZ, true);
    // A button takes its size from its sprite: it comes before the size.
    hold->getProp<UIPButton>();
    hold->setSize({10.0f, 10.0f});
    hold->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    state.touchHold.reset(hold);
    // Out of the running list: a step's clearing leaves the hold.
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(hold, kDefaultUiQueue);
    if (!wrapper) {
        destroy(state.touchHold);
        return;
    }
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
    wrapper->addAffector(fadeOf(0.0f, 0.0f, 0.0f, seconds));
}

bool isHoldingTouches() {
    return layer().touchHold.get() != nullptr;
}

std::optional<std::pair<glm::vec2, glm::vec2>> dragPath() {
    const Layer& state = layer();
    const UIElement* hand = state.current.hand.get();
    if (!hand || hand != state.drag.hand.get())
        return std::nullopt;
    return std::make_pair(state.drag.from, state.drag.to);
}

namespace testing {
UIElement* root() {
    return layer().root.get();
}
UIElement* helper() {
    return layer().current.helper.get();
}
UIElement* hand() {
    return layer().current.hand.get();
}
UIElement* shade() {
    return layer().current.shade.get();
}
UIElement* bottomFade() {
    return layer().current.bottomFade.get();
}
UIElement* overlay() {
    return layer().current.overlay.get();
}
UIElement* skipButton() {
    return layer().skipButton.get();
}
RectF handTarget() {
    const HandTarget& target = layer().handTarget;
    RectF rect = handTargetUnmoved();
    rect.x += target.offset.x;
    rect.y += target.offset.y;
    return rect;
}
RectF handTargetUnmoved() {
    const HandTarget& target = layer().handTarget;
    return target.rect ? target.rect() : RectF{};
}
HandAlign handAlign() {
    return layer().handTarget.align;
}

const std::vector<MadeHand>& madeHands() {
    return madeHandList();
}
void forgetMadeHands() {
    madeHandList().clear();
}
} // namespace testing

} // namespace tutorial_logic::ui::lib
