#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cfloat>

void UIPLayout::setMode(uint32_t mode) {
    if (TOLMAR_SOFT_ASSERT(mode < PanelMode::Num))
        mMode = mode;
}

void UIPLayout::setMargins(int top, int bottom, int left, int right) {
    mMarginTop = top;
    mMarginBottom = bottom;
    mMarginLeft = left;
    mMarginRight = right;
}

glm::vec2 UIPLayout::_marginShift() const {
    return glm::vec2(float(mMarginLeft - mMarginRight), float(mMarginTop - mMarginBottom));
}

bool UIPLayout::getPlacement(glm::vec2& absPos, glm::vec2& size) const {
    if (mMode != Parent || !mOwner)
        return false;
    glm::vec2 origin(0.0f);
    glm::vec2 extent(0.0f);
    if (const UIElement* parent = mOwner->getParent()) {
        origin = parent->getAbsPos();
        extent = parent->getSize();
    } else if (Render* renderer = render::get()) {
        extent = renderer->getScreenSize();
    }
    absPos = origin + (extent - mOwner->getSize()) * 0.5f + _marginShift();
    size = glm::vec2(0.0f);
    return true;
}

bool UIPLayout::doLayout() {
    if ((mMode != Row && mMode != Column) || !mOwner || !mOwner->getFirstChild() || mLayingOut)
        return false;
    // Placing the children and sizing the element come back here through the
    // tree's notifications; those calls find the layout already current.
    mLayingOut = true;
    const int main = mMode == Row ? 0 : 1;
    const int cross = 1 - main;
    int count = 0;
    glm::vec2 content(0.0f);
    for (UIElement* child = mOwner->getFirstChild(); child; child = child->getNext()) {
        ++count;
        content[main] += child->getSize()[main];
        content[cross] = std::max(content[cross], child->getSize()[cross]);
    }
    glm::vec2 cell = mOwner->getSize();
    cell[main] /= float(count);

    float running = 0.0f;
    for (UIElement* child = mOwner->getFirstChild(); child; child = child->getNext()) {
        child->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
        const glm::vec2 shift = child->getProp<UIPLayout>()->_marginShift();
        const glm::vec2 size = child->getSize();
        glm::vec2 pos(0.0f);
        if (mFitToContent) {
            pos[main] = running;
            pos[cross] = (content[cross] - size[cross]) * 0.5f;
            running += size[main];
        } else {
            pos = (cell - size) * 0.5f;
            pos[main] += running;
            running += cell[main];
        }
        child->setPos(pos + shift);
    }
    if (mFitToContent && content != mOwner->getSize())
        mOwner->setSize(content);
    mLayingOut = false;
    return true;
}

void UIPLayout::fitToChildren() {
    if (!mFitToContent || !mOwner || !mOwner->getFirstChild())
        return;
    glm::vec2 low(FLT_MAX);
    glm::vec2 high(-FLT_MAX);
    for (UIElement* child = mOwner->getFirstChild(); child; child = child->getNext()) {
        const Rect<float> rect = child->getScreenRect();
        low = glm::min(low, glm::vec2(rect.x, rect.y));
        high = glm::max(high, glm::vec2(rect.x + rect.w, rect.y + rect.h));
    }
    mOwner->setSize(high - low);
}
