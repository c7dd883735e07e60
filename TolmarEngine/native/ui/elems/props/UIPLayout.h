// The layout prop (type 16): in Parent mode the element centres itself in its
// parent (or the screen) shifted by its margins; in Row and Column mode it
// lays out its children, packed and fitted or in equal cells. The element
// tree calls it when places and sizes change. Main thread only; owned like
// every prop.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <cstdint>

class UIPLayout : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Layout;

    enum PanelMode : uint32_t { None = 0, Parent = 1, Row = 2, Column = 3, Num = 4 };

    explicit UIPLayout(UIElement* owner) : UIProp(owner, false) {}
    ~UIPLayout() override = default;

    unsigned getType() const override { return kType; }
    void onRelease() override {}

    void setMode(uint32_t mode);
    uint32_t getMode() const { return mMode; }
    void setFitToContent(bool fit) { mFitToContent = fit; }
    void setMargins(int top, int bottom, int left, int right);

    // True in Parent mode, with the element's absolute position; `size` comes
    // back zero: the element keeps its own.
    bool getPlacement(glm::vec2& absPos, glm::vec2& size) const;
    // True when a row or column was laid out (the children's places are then current).
    bool doLayout();
    // With fit-to-content: the element takes the extent of its children's screen rectangles.
    void fitToChildren();

private:
    // The shift a child's own margins give it.
    glm::vec2 _marginShift() const;

    uint32_t mMode = None;
    bool mFitToContent = false;
    int mMarginTop = 0;
    int mMarginBottom = 0;
    int mMarginLeft = 0;
    int mMarginRight = 0;
    bool mLayingOut = false;
};
