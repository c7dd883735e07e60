#include "sources/Tools/UI/requests_ui_indicator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

namespace requests_ui_indicator {
namespace {

constexpr int kIndicatorZOrder = 1000000;

UIElement* gElement = nullptr;
float gDelay = -1.0f;
bool gBlack = false;
int gStops = 0;

} // namespace

void init() {
    TOLMAR_SOFT_ASSERT(gElement == nullptr);
}

void release() {
    stop();
}

void start(UIElement* parent, float delay, bool black, bool) {
    if (gElement || !TOLMAR_SOFT_ASSERT(parent))
        return;
    gElement = UIElement::createChild("__request_indicator", parent, kIndicatorZOrder, false);
    gDelay = delay;
    gBlack = black;
}

void stop() {
    ++gStops;
    if (gElement)
        UIElement::destroyElement(gElement);
    gElement = nullptr;
    gDelay = -1.0f;
    gBlack = false;
}

bool isShown() {
    return gElement != nullptr;
}

namespace testing {
float delay() {
    return gDelay;
}
bool isBlack() {
    return gBlack;
}
int stopCount() {
    return gStops;
}
void reset() {
    gStops = 0;
}
} // namespace testing

} // namespace requests_ui_indicator
