#include "sources/Tools/UI/ui_tap_fx.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace ui_tools {
namespace ui_tap_fx_state {

Material* gMaterial = nullptr;
int gTouches = 0;

// The highest page root under the screen: the top page's.
int topPageZ() {
    int top = 0;
    for (UIElement* child = UIElement::getScreen()->getFirstChild(); child; child = child->getNext())
        if (child->getName() != "TapFX")
            top = std::max(top, child->getGlobalZOrder());
    return top;
}

} // namespace ui_tap_fx_state

using namespace ui_tap_fx_state;

void initTapFx() {
    if (gMaterial)
        return;
    if ((gMaterial = Material::findLoaded("tap_fx")))
        gMaterial->addRef();
    // A bundle without the image simply has no flash.
    else if (file::exists(file::stData, "textures/ui/icons/tap_fx.png"))
        gMaterial = Material::create("tap_fx.png", "textures/ui/icons", file::stData);
}

void releaseTapFx() {
    if (!gMaterial)
        return;
    TOLMAR_SOFT_ASSERT(gMaterial->getRefCount() > 0);
    gMaterial->release();
    gMaterial = nullptr;
}

void onPageTouch(const InputEvent& touch) {
    if (touch.kind != 0 || touch.all.count != 1)
        return;
    ++gTouches;
    spawnTapFx(touch.changed.positions[0]);
}

void spawnTapFx(const glm::vec2& pos) {
    if (!gMaterial)
        return;
    UIElement* flash = UIElement::create("TapFX", true);
    flash->getProp<UIPImage>()->setMaterial(gMaterial, true);
    // A light over the screen it flashes on, which lays nothing out anew.
    flash->getProp<UIPOverlay>()->setLight(true);
    flash->setAnchorHV(1, 1);
    UIElement::getScreen()->addChild(flash);
    flash->setGlobalZOrder(topPageZ() + 2000000);
    flash->setPos(pos, true);
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(flash, -1);
    if (!wrapper)
        return;
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.0f, 0.3f, 0.0f, 1.0f));
    wrapper->addAffector(new AlphaUIAffector(false, false, 0, 0.4f, 0.6f, 1.0f, 0.0f));
    wrapper->addAffector(new ScaleUIAffector(false, 0, false, 0.0f, 0.6f, 1.0f, 2.0f));
}

namespace testing {
int tapEffects() {
    return gTouches;
}
void resetTapEffects() {
    gTouches = 0;
}
} // namespace testing

} // namespace ui_tools
