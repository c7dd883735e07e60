#include "sources/Tools/UI/requests_ui_indicator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>
#include <limits>

namespace requests_ui_indicator {
namespace requests_ui_indicator_state {

constexpr int kLocalZOrder = 1000;
constexpr int kGlobalZOrder = 1000000;

UIElement* gElement = nullptr;
UIAffectorsWrapper* gFade = nullptr;
UIAffectorsWrapper* gRing = nullptr;
float gDelay = -1.0f;
bool gBlack = false;
int gStops = 0;

UIElement* child(const char* name, int zOrder, UIElement* parent, const char* image) {
    UIElement* elem =
        ui_tools::createElem(name, zOrder, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    elem->getProp<UIPImage>()->setMaterial(image, true);
    return elem;
}

// Every ending of a wrapper forgets it, so a later stop never destroys a
// pool slot that another user took meanwhile.
void forgetFade(UIAffectorsWrapper*) {
    gFade = nullptr;
}
void forgetRing(UIAffectorsWrapper*) {
    gRing = nullptr;
}

} // namespace requests_ui_indicator_state

using namespace requests_ui_indicator_state;

void init() {
    TOLMAR_SOFT_ASSERT(gElement == nullptr);
}

void release() {
    stop();
}

void start(UIElement* parent, float delay, bool black, bool local) {
    if (gElement || !TOLMAR_SOFT_ASSERT(parent))
        return;
    gElement = ui_tools::createElem("__request_indicator", local ? kLocalZOrder : kGlobalZOrder, parent,
                                    ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    gElement->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    // It lies over the content it waits for, which is not laid out to be
    // read until the answer comes.
    gElement->getProp<UIPOverlay>();
    ui_layout_audit::setVeiled(true);
    gElement->getProp<UIPDestroyCallback>()->setCallback([](UIElement*) {
        gElement = nullptr;
        gFade = nullptr;
        gRing = nullptr;
        ui_layout_audit::setVeiled(false);
    });
    gDelay = delay;
    gBlack = black;
    if (black) {
        UIElement* layer = child("Black", 0, gElement, "_white_4x4_");
        layer->getProp<UIPImage>()->setColor(0xFF000000u);
        layer->setAlpha(0.3f, false);
        if (local)
            layer->setSize(parent->getSize());
        else
            layer->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    }
    child("Back", 1, gElement, "requests_indicator_back")->setAlpha(0.5f, false);
    UIElement* ring = child("Ring", 1, gElement, "requests_indicator_ring");
    if ((gRing = UIAffectorsWrapper::create(ring, -1))) {
        gRing->addAffector(new RotateUIAffector(0.0f, std::numeric_limits<float>::infinity(), 100.0f));
        gRing->endCallback = forgetRing;
    }
    if (delay > 0.0f && std::fabs(delay) > 0.001f) {
        gElement->setFadeAlpha(0.0f, true);
        if ((gFade = UIAffectorsWrapper::create(gElement, -1))) {
            gFade->addAffector(new AlphaUIAffector(true, true, 0, delay, delay + 0.3f, 0.0f, 1.0f));
            gFade->endCallback = forgetFade;
        }
    }
}

void stop() {
    ++gStops;
    UIAffectorsWrapper::destroy(gFade);
    UIAffectorsWrapper::destroy(gRing);
    if (UIElement* elem = gElement) {
        gElement = nullptr;
        UIElement::destroyElement(elem);
    }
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
