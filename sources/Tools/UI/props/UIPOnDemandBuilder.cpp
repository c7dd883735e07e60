#include "sources/Tools/UI/props/UIPOnDemandBuilder.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <utility>

void UIPOnDemandBuilder::setBuilder(Builder builder) {
    mBuilder = std::move(builder);
    mBuilt = !mBuilder;
}

void UIPOnDemandBuilder::onPosChanged(const glm::vec2& absPos) {
    if (mBuilt || mSuspended)
        return;
    const glm::vec2 screen = render::get()->getScreenSize();
    const glm::vec2 size = mOwner->getSize();
    // Touching an edge counts as on screen.
    if (absPos.x + size.x < 0.0f || absPos.x > screen.x || absPos.y + size.y < 0.0f || absPos.y > screen.y)
        return;
    // Built before the call: a builder that moves its element must not start
    // a second build.
    mBuilt = true;
    if (Builder builder = mBuilder)
        builder(mOwner);
}
