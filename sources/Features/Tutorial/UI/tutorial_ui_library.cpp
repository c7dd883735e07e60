#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tutorial_logic::ui::lib {
namespace {

// A weak handle: it forgets its element when that element is destroyed, so
// nothing of the layer acts on a control a page switch took away.
class ElementRef : public UIElement::Listener {
public:
    ElementRef() = default;
    ElementRef(const ElementRef&) = delete;
    ElementRef& operator=(const ElementRef&) = delete;
    ~ElementRef() override { reset(); }

    UIElement* get() const { return mElement; }
    void reset(UIElement* element = nullptr) {
        if (mElement)
            mElement->removeListener(this);
        mElement = element && element->addListener(this) ? element : nullptr;
    }
    // Moves the other handle's element here.
    void take(ElementRef& other) {
        UIElement* element = other.get();
        other.reset();
        reset(element);
    }
    void onElementDestroyed(UIElement*) override { mElement = nullptr; }

private:
    UIElement* mElement = nullptr;
};

struct Items {
    ElementRef shade;
    ElementRef hand;
};

struct HandTarget {
    RectFunction rect;
    glm::vec2 offset{0.0f, 0.0f};
    int align = 3;
    bool shade = true;
    int zOrder = -1;
};

struct Layer {
    bool initialised = false;
    ElementRef root;
    ElementRef content;
    Items current;
    Items previous;
    HandTarget handTarget;
    // The current shade is the step before's, on screen all along.
    bool shadeKept = false;
    std::vector<UIAffectorsWrapper*> fades;
};

Layer& layer() {
    static Layer instance;
    return instance;
}

constexpr float kShadeAlpha = 0.4f;
constexpr uint32_t kShadeColor = 0xFF000000;
constexpr float kVisibleAlpha = 0.001f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kHandInset = 10.0f;
// The UI's default affector queue.
constexpr int kDefaultUiQueue = -1;
constexpr int kLinear = 0;

void destroy(ElementRef& ref) {
    UIElement::destroyElement(ref.get());
    ref.reset();
}

UIElement* screenFilling(const char* name, UIElement* parent, int zOrder) {
    UIElement* element = UIElement::createChild(name, parent, zOrder, true);
    element->setSize({10.0f, 10.0f});
    element->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    return element;
}

void setImage(UIElement* element, const char* material) {
    if (Material::findLoaded(material))
        element->getProp<UIPImage>()->setMaterial(material, true);
}

// A fade of the element's fade alpha; `destroyAtEnd` ends the element with it.
void fade(UIElement* element, float from, float to, float seconds, bool destroyAtEnd) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, kDefaultUiQueue);
    if (!wrapper) {
        if (destroyAtEnd)
            element->destroy();
        return;
    }
    wrapper->addAffector(new AlphaUIAffector(true, true, kLinear, 0.0f, seconds, from, to));
    wrapper->endCallback = [destroyAtEnd](UIAffectorsWrapper* ended) {
        std::vector<UIAffectorsWrapper*>& fades = layer().fades;
        fades.erase(std::remove(fades.begin(), fades.end(), ended), fades.end());
        if (destroyAtEnd)
            UIElement::destroyElement(ended->getValidElement());
    };
    layer().fades.push_back(wrapper);
}

void placeHand(const glm::vec2& point, int align, int zOrder) {
    Layer& state = layer();
    destroy(state.current.hand);
    UIElement* holder = screenFilling("HandPanel", state.content.get(), 0);
    holder->setGlobalZOrder(kHandZ);
    UIElement* hand = UIElement::createChild("Hand", holder, 0, true);
    setImage(hand, "aiming_hand");
    // Mirrored so that the finger points from its corner at the target.
    const bool mirrorX = align == 1 || align == 3;
    const bool mirrorY = align == 2 || align == 3;
    hand->setScale({mirrorX ? -1.0f : 1.0f, mirrorY ? -1.0f : 1.0f}, false);
    hand->setAbsPos(point);
    if (zOrder != -1)
        holder->setGlobalZOrder(zOrder);
    state.current.hand.reset(holder);
}

} // namespace

void init() {
    Layer& state = layer();
    // A root destroyed with its screen (an engine restart) leaves a layer to
    // build again.
    if (state.initialised && state.root.get())
        return;
    if (state.initialised)
        remove();
    state.initialised = true;
    UIElement* root = screenFilling("TutorialLayer", UIElement::getScreen(), kLayerZ);
    state.root.reset(root);
    state.content.reset(screenFilling("_content", root, 0));
}

void remove() {
    Layer& state = layer();
    if (!state.initialised)
        return;
    state.initialised = false;
    clearAll();
    destroy(state.root);
    state.content.reset();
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
    for (Items* items : {&state.current, &state.previous}) {
        destroy(items->shade);
        destroy(items->hand);
    }
    state.handTarget = {};
    state.shadeKept = false;
}

bool handleTouch(InputEvent& touch) {
    UIElement* root = layer().root.get();
    return root && root->dispatchTouch(touch);
}

void beginStep() {
    Layer& state = layer();
    state.previous.shade.take(state.current.shade);
    state.previous.hand.take(state.current.hand);
    state.handTarget = {};
    state.shadeKept = false;
}

void endStep() {
    Layer& state = layer();
    destroy(state.previous.hand);
    UIElement* previousShade = state.previous.shade.get();
    UIElement* currentShade = state.current.shade.get();
    if (previousShade && !currentShade)
        fade(previousShade, previousShade->getFadeAlpha(), 0.0f, kFadeOutSeconds, true);
    else if (currentShade && !previousShade && !state.shadeKept)
        fade(currentShade, 0.0f, 1.0f, kFadeInSeconds, false);
    state.previous.shade.reset();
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
    setImage(shade, "_white_4x4_");
    shade->getProp<UIPImage>()->setColor(kShadeColor);
    shade->setAlpha(kShadeAlpha, false);
    state.current.shade.reset(shade);
}

bool isShadeVisible() {
    const UIElement* shade = layer().current.shade.get();
    return shade && shade->getAlpha() * shade->getFadeAlpha() >= kVisibleAlpha;
}

glm::vec2 handPoint(const RectF& target, int align) {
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

void addHand(UIElement* element, int align, bool shade, int zOrder) {
    addHand(element, {0.0f, 0.0f}, align, shade, zOrder);
}

void addHand(UIElement* element, const glm::vec2& offset, int align, bool shade, int zOrder) {
    auto target = std::make_shared<ElementRef>();
    target->reset(element);
    if (zOrder < 0 && element)
        zOrder = element->getGlobalZOrder() + 5;
    addHand([target] { return getRect(target->get()); }, align, shade, zOrder);
    layer().handTarget.offset = offset;
    updateHand();
}

void addHand(RectFunction target, int align, bool shade, int zOrder) {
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
    placeHand(handPoint(rect, target.align), target.align, target.zOrder);
    if (target.shade)
        addShade();
}

bool hasHand() {
    return layer().current.hand.get() != nullptr;
}

void highlight(UIElement* element, bool on) {
    if (element)
        element->setGlobalZOrder(element->getGlobalZOrder() + (on ? kLayerZ : -kLayerZ));
}

RectF getRect(const UIElement* element) {
    if (!element)
        return {};
    return {element->getAbsPos().x, element->getAbsPos().y, element->getSize().x, element->getSize().y};
}

namespace testing {
UIElement* root() {
    return layer().root.get();
}
UIElement* hand() {
    return layer().current.hand.get();
}
UIElement* shade() {
    return layer().current.shade.get();
}
} // namespace testing

} // namespace tutorial_logic::ui::lib
