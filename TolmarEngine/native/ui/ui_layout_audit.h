// The layout audit of the UI: a snapshot of the shown element tree and the
// checks that read it (texts over texts or images, texts cut by a clip or the
// screen, texts too faint against the frame behind them, buttons too small,
// off screen or covered, boxes left at the screen's centre with no size).
// Each check is a plain function over a snapshot; the driver runs them all
// after a frame whose tree changed and held still, and reports each finding
// once through ui_audit. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UIElement;

namespace ui_layout_audit {

// A rectangle on the screen by its edges, in points.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box intersect(const Box& other) const;
    // Inside `other` but for `slack` points on any side.
    bool inside(const Box& other, float slack) const;
    std::string describe() const;
};

struct Node {
    std::string path;
    int parent = -1;    // index in the snapshot; -1 for the root
    int top = -1;       // the child of the root it lies under (its page or popup); -1 for the root
    int z = 0;          // global z order; ties are drawn in tree order
    Box rect;           // the element's box
    Box clip;           // what its clips (its own and its ancestors') and the screen leave visible
    int clipOwner = -1; // the node whose clip is the tightest, -1 for the screen
    // Clip owners: how many render layers above their own their clip covers;
    // what is drawn higher escapes it, as the renderer clips by layer.
    int clipLayers = 0;
    // The axes its enclosing scrollers move it along (1 across, 2 down): a
    // list's rows are cut at its ends as it scrolls, by design.
    unsigned scrolls = 0;
    bool text = false;
    Box glyphs;        // texts: the drawn text's box
    uint32_t argb = 0; // texts: the colour, alpha with the element's
    bool outlined = false;       // texts: edged by an outline or a drop shadow, which carries the contrast
    bool disabled = false;       // texts: of a control set inactive, faded by design
    bool image = false;          // draws an image (plain, scaled or animated)
    bool button = false;         // takes touches as a button
    Box hit;                     // buttons: where touches take it
    bool drawnButton = false;    // a button with a face of its own (a tap area has none)
    bool overlay = false;        // marked to lie over others, or under such a mark
    bool unsetResizable = false; // has a screen-resizable prop that never got a mode
    int shownChildren = 0;
};

struct Snapshot {
    std::vector<Node> nodes; // in tree order, the root first
    Box screen;
};

// A drawn frame: BGRA rows, top first; `scale` pixels a point.
struct Frame {
    const uint8_t* bgra = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;
    float scale = 1.0f;
};

using Findings = std::vector<std::string>;

// A prop type of the game's own (a list the engine's scroller is not) that
// clips its element's subtree to the element's rectangle and scrolls it: the
// snapshot clips under it as under UIPScroller, its rows cut along either axis.
void addScrollingPropType(unsigned type);

// The shown elements in screen units under `root` (world-unit subtrees are
// the battle field's to check).
Snapshot snapshot(UIElement* root);
bool isAncestor(const Snapshot& snapshot, int ancestor, int node);
// WCAG 2.x contrast ratio of two opaque colours (0xRRGGBB).
double contrastRatio(uint32_t rgbA, uint32_t rgbB);

void checkTextOverlaps(const Snapshot& snapshot, Findings& out);
void checkTextClips(const Snapshot& snapshot, Findings& out);
void checkTextContrast(const Snapshot& snapshot, const Frame& frame, Findings& out);
void checkTouchTargets(const Snapshot& snapshot, Findings& out);
void checkCollapsedBoxes(const Snapshot& snapshot, Findings& out);
// Every check; the contrast one only with a frame.
Findings audit(const Snapshot& snapshot, const Frame* frame);

// The driver, a no-op while ui_audit is off. It audits a tree once it has
// held still for a frame; a tree whose elements only moved or resized since
// a layout it audited waits this many frames after the last audit.
inline constexpr int kMovedLayoutPause = 50;
// Asked as a frame starts drawing: whether the audit will read that frame's
// pixels.
bool wantsFramePixels();
// Told once the frame is drawn (`frame` null when its pixels are not at hand).
void onFrameDrawn(const Frame* frame);
// A veil drawn over the whole screen outside the element tree (a page fade)
// went up or down: no frame is audited while one is up.
void setVeiled(bool up);
// Forgets the findings already reported and the tree last audited.
void reset();

} // namespace ui_layout_audit
