#include "sources/Tools/UI/library/ui_library_scrollers.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/props/UIPScrollSign.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui_lib::scroller {

namespace {
constexpr int kDrawOrder = 20;
constexpr int kLayerSpan = 50;
} // namespace

UIElement* create(const char* name, uint32_t scrollType, bool bounce, const glm::vec2& size,
                  const glm::vec2& pos) {
    UIElement* elem = ui_tools::createElem(name, kDrawOrder, nullptr, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    elem->setSize(size);
    elem->setPos(pos, true);
    UIPScroller* prop = elem->getProp<UIPScroller>();
    prop->setup(scrollType, kLayerSpan);
    prop->setBounceEnabled(bounce);
    // Arrows at the ends tell a player the rows go on past them.
    UIPScrollSign::addTo(elem, scrollType == UIPScroller::Horz, kLayerSpan);
    return elem;
}

UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, UIPScroller::Horz, true, size, pos);
}

UIElement* create(const glm::vec2& size, const glm::vec2& pos) {
    return create("Scroller", size, pos);
}

UIElement* createVertical(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    return create(name, UIPScroller::Vert, true, size, pos);
}

UIElement* createVertical(const glm::vec2& size, const glm::vec2& pos) {
    return createVertical("Scroller", size, pos);
}

} // namespace ui_lib::scroller

namespace ui_lib::slider {

namespace {

struct Look {
    const char* thumb;
    uint32_t fill;
    button::Color buttons;
};

constexpr Look kLooks[int(Color::Num)] = {
    {"slider_green", 0xFF007C00u, button::Color::Color0},
    {"slider_swamp", 0xFF48A586u, button::Color::Color5},
};

const glm::vec2 kRootSize{333.0f, 54.0f};
const glm::vec2 kTrackSize{333.0f, 15.0f};
const glm::vec2 kFillSize{333.0f, 8.0f};
const glm::vec2 kFillPos{0.0f, -1.0f};
const glm::vec2 kThumbSize{335.0f, 54.0f};
constexpr float kButtonOffset = 190.0f;
const glm::vec2 kButtonSize{40.0f, 40.0f};
const glm::vec2 kButtonPadding{10.0f, 10.0f};
// The engine's thumb keeps its percentage in floats: a percentage a rounding
// error short of a whole value still stands for that value.
constexpr double kWholeAllowance = 1.0e-4;

// The whole values the percentage passes from the minimum.
int32_t stepsAt(double percent, const Info& info) {
    return int32_t(std::trunc(percent * 0.01 * double(info.maximum - info.minimum) + kWholeAllowance));
}

float percentOf(int32_t value, const Info& info) {
    const int32_t fromMinimum = value - info.minimum;
    return fromMinimum < 1 ? 0.0f : float(double(fromMinimum) / double(info.maximum - info.minimum) * 100.0);
}

int32_t clampTo(int32_t value, const Info& info) {
    return std::clamp(value, info.minimum, info.maximum);
}

// Values strictly inside the range round half away from zero to the step.
void report(int32_t value, const Info& info, const Callback& callback) {
    if (info.minimum < value && value < info.maximum) {
        const float steps = float(value) / float(info.step);
        value = info.step * int32_t(std::trunc(steps + (steps < 0.0f ? -0.5f : 0.5f)));
    }
    if (callback)
        callback(clampTo(value, info));
}

// Moves the thumb and the fill by one press of a button.
void press(UIElement* thumb, UIElement* fill, int32_t by, const Info& info, const Callback& callback) {
    UIPSlider* slider = thumb->getProp<UIPSlider>();
    const int32_t value = clampTo(info.minimum + stepsAt(slider->getValue(), info) + by, info);
    const float percent = percentOf(value, info);
    slider->setValue(percent);
    fill->getProp<UIPBar>()->setValue(percent);
    report(value, info, callback);
}

UIElement* makeButton(const char* name, const Look& look, const char* icon, std::function<void()> onClick,
                      float x) {
    UIElement* button = button::createCircle(name, look.buttons, icon, std::move(onClick), {x, 0.0f}, 1.0f);
    if (!button)
        return nullptr;
    button->scaleToSize(kButtonSize, true);
    button->getProp<UIPButton>()->setTouchPadding(kButtonPadding);
    return button;
}

} // namespace

UIElement* create(const glm::vec2& pos, Color color, bool withButtons, Callback callback, const Info& info) {
    if (int(color) < 0 || color >= Color::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid " "Color" " enum value!!!", "value '%d'", int(color));
        return nullptr;
    }
    // Both divide by these.
    if (!TOLMAR_SOFT_ASSERT(info.maximum > info.minimum && info.step > 0))
        return nullptr;
    const Look& look = kLooks[int(color)];
    UIElement* root = empty::create("Empty", kRootSize, pos);

    UIElement* track = image::create("Image", "slider_bar_bkg", glm::vec2(0.0f), 1.0f);
    track->setSize(kTrackSize);
    root->addChild(track);

    const float start = percentOf(info.value, info);
    UIElement* fill = empty::create("Empty", kFillSize, kFillPos);
    UIPBar* bar = fill->getProp<UIPBar>();
    // One image stretched over the track: the middle piece.
    bar->setup(nullptr, "text_area_3_c", nullptr, UIPBar::LeftToRight, false, 0.0f);
    bar->setColor(look.fill);
    bar->setValue(start);
    root->addChild(fill);

    UIElement* thumb = empty::create("Slider", kThumbSize, glm::vec2(0.0f));
    UIPSlider* slider = thumb->getProp<UIPSlider>();
    slider->setup(UIPSlider::Horizontal, look.thumb, look.thumb, nullptr, nullptr, false);
    slider->setValue(start);
    thumb->setEventHandler([info, fill, callback](unsigned propType, unsigned code, uint64_t param) {
        if (propType != UIPSlider::kType || code != UIPSlider::Changed)
            return false;
        const int percent = int(param);
        fill->getProp<UIPBar>()->setValue(float(percent));
        if (!callback)
            return true;
        const int32_t steps = stepsAt(percent, info);
        const int32_t value = info.minimum + steps;
        if (steps >= 1 && value < info.maximum)
            report(value, info, callback);
        else
            callback(clampTo(value, info));
        return true;
    });
    root->addChild(thumb);

    if (withButtons) {
        const auto minus = [info, thumb, fill, callback] { press(thumb, fill, -info.buttonStep, info, callback); };
        const auto plus = [info, thumb, fill, callback] { press(thumb, fill, info.buttonStep, info, callback); };
        for (UIElement* button : {makeButton("BtnMinus", look, "button_icon_minus", minus, -kButtonOffset),
                                  makeButton("BtnPlus", look, "button_icon_plus", plus, kButtonOffset)})
            if (button)
                root->addChild(button);
    }
    return root;
}

UIElement* createGreen(const glm::vec2& pos, bool withButtons, Callback callback, const Info& info) {
    return create(pos, Color::Green, withButtons, std::move(callback), info);
}

UIElement* createSwamp(const glm::vec2& pos, bool withButtons, Callback callback, const Info& info) {
    return create(pos, Color::Swamp, withButtons, std::move(callback), info);
}

} // namespace ui_lib::slider
