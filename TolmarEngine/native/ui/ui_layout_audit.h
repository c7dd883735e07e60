// The layout audit of the UI: a snapshot of the shown element tree and the
// checks that read it, as a player sees the screen: texts over texts or
// images, texts touching or run onto an icon, texts cut (by a clip, the
// screen or the edge of the box they are drawn on), hidden, spilling out of
// their boxes, drawn too small, too faint (whole or in part), off the screen
// or not at all, markers over texts, overlays outgrowing their place, buttons too small, off screen,
// covered or taken, boxes left at the screen's centre with no size, lists cut
// with no scroll sign, a layer's labels and buttons over a page's content. Each check is a plain function
// over a snapshot; the driver runs them all after a frame whose tree changed and held still, and reports each
// finding once through ui_audit, on a line that starts with the check's own words. Main thread only.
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
    float area() const { return empty() ? 0.0f : width() * height(); }
    Box intersect(const Box& other) const;
    // Inside `other` but for `slack` points on any side.
    bool inside(const Box& other, float slack) const;
    bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    std::string describe() const;
};

// The clip of an element under no clip.
inline constexpr Box kUnclipped{-1e9f, -1e9f, 1e9f, 1e9f};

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
    // Clip owners: the clip and owner they stand in, which what is drawn
    // outside their layers keeps.
    Box outerClip = kUnclipped;
    int outerClipOwner = -1;
    // What the renderer's clips over its layer leave, whichever element set
    // them: a clip cuts every sprite of its layers, in its subtree or not.
    Box drawnClip = kUnclipped;
    int drawnClipOwner = -1; // the node that set the tightest of those, -1 for none known
    // The axes its enclosing scrollers move it along (1 across, 2 down): a
    // list's rows are cut at its ends as it scrolls, by design.
    unsigned scrolls = 0;
    // Placed by the camera (a map's elements), not in screen units; only the
    // checks of what a text looks like read these.
    bool world = false;
    float alpha = 1.0f; // its own alpha and fade
    bool text = false;
    Box glyphs;               // texts: the drawn text's box
    Box ink;                  // texts: where its glyphs left ink; empty when none did
    float capHeight = 0.0f;   // texts: how tall its capitals are drawn
    float renderedCap = 0.0f; // texts: how tall they were rendered, before their element was scaled
    uint32_t argb = 0;        // texts: the colour, alpha with the element's
    bool outlined = false;    // texts: edged by an outline or a drop shadow, which carries the contrast
    bool disabled = false;    // texts: of a control set inactive, faded by design
    bool rotated = false;     // turned (a corner ribbon's text, a picture), its box not its outline
    // A text set on a shown element that draws nothing although its layer is
    // drawn (its sprite missing or hidden).
    bool undrawn = false;
    bool inlined = false;        // an image or box its parent text lays out among its glyphs
    bool image = false;          // draws an image (plain, scaled or animated)
    bool panel = false;          // a nine-slice: a panel, card, row or plate that holds what lies on it
    bool plate = false;          // an image stretched out of its picture's shape: a plate, as a panel is
    bool button = false;         // takes touches as a button
    Box hit;                     // buttons: where touches take it
    bool drawnButton = false;    // a button with a face of its own (a tap area has none)
    bool overlay = false;        // marked to lie over others, or under such a mark
    bool marked = false;         // bears the overlay mark itself (its subtree's anchor)
    bool light = false;          // overlays: a glow, rays, a gradient, which tint what they lie over
    bool marker = false;         // of an attention mark: drawn over what it marks, never over a text
    bool sign = false;           // a list's scroll sign: its rows go on past the end it stands at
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
// A prop type of the game's own whose element's subtree is an attention mark.
void addMarkerPropType(unsigned type);
// A prop type of the game's own whose element, a child of a list, signs that
// the list goes on past the end it stands at (an arrow).
void addScrollSignPropType(unsigned type);

// The shown elements under `root`, in screen units (world-unit subtrees
// placed where their camera draws them).
Snapshot snapshot(UIElement* root);
bool isAncestor(const Snapshot& snapshot, int ancestor, int node);
// WCAG 2.x contrast ratio of two opaque colours (0xRRGGBB).
double contrastRatio(uint32_t rgbA, uint32_t rgbB);

// Capitals drawn lower than this (points of the 1024 × 768 screen) are too
// small to read, unless they were rendered larger and the element holding
// them is shown scaled down (a card as a thumbnail).
inline constexpr float kMinCapHeight = 9.0f;
// An opaque cover over more than this share of a text's ink hides it.
inline constexpr float kMaxHiddenShare = 0.25f;
// An overlay may reach this many times its anchor's box, about its centre.
inline constexpr float kMaxOverlayReach = 2.0f;
// Capitals lower than this are small text, which needs this contrast with its
// ground to be read (large text the plain limit).
inline constexpr float kSmallCapHeight = 12.0f;
inline constexpr double kSmallTextContrast = 4.5;

void checkTextOverlaps(const Snapshot& snapshot, Findings& out);
// Texts of two elements closer than a space or a line's gap, which read as one.
void checkTouchingTexts(const Snapshot& snapshot, Findings& out);
void checkTextClips(const Snapshot& snapshot, Findings& out);
// A text drawn wholly off the screen, not moved out by a list or a map.
void checkOffScreenTexts(const Snapshot& snapshot, Findings& out);
void checkTextContrast(const Snapshot& snapshot, const Frame& frame, Findings& out);
void checkSmallTextContrast(const Snapshot& snapshot, const Frame& frame, Findings& out);
void checkTextSizes(const Snapshot& snapshot, Findings& out);
// Attention marks wherever they lie; overlays (badges, glows) only with a
// frame, where a text's ink no longer stands out under them.
void checkMarkersOverTexts(const Snapshot& snapshot, const Frame* frame, Findings& out);
void checkTextSpills(const Snapshot& snapshot, Findings& out);
// The seen edge of a box a text is drawn on (a bar, a plate, a territory)
// running through its glyphs: a title's descenders below its bar, a name
// past its territory, a caption's ends off its square.
void checkTextEdges(const Snapshot& snapshot, const Frame& frame, Findings& out);
// A text run onto an icon or picture of its own row under it that is not
// its ground.
void checkTextsOnIcons(const Snapshot& snapshot, Findings& out);
void checkHiddenTexts(const Snapshot& snapshot, Findings& out);
void checkUndrawnTexts(const Snapshot& snapshot, Findings& out);
void checkOverlayReach(const Snapshot& snapshot, Findings& out);
void checkTouchTargets(const Snapshot& snapshot, Findings& out);
void checkTakenTouches(const Snapshot& snapshot, Findings& out);
void checkCollapsedBoxes(const Snapshot& snapshot, Findings& out);
// A label or button of a layer that leaves the page under it in sight (the
// HUD over a page) lying over that page's content.
void checkOverPageContent(const Snapshot& snapshot, Findings& out);
// What a list shows of a row cut along the way it scrolls, by its clip or the
// screen's edge, with no scroll sign at that end.
void checkCutLists(const Snapshot& snapshot, Findings& out);
// Every check; the contrast one only with a frame.
Findings audit(const Snapshot& snapshot, const Frame* frame);

// An overlay's size frame by frame: one that keeps growing, frame after
// frame, is reported once it has grown past its largest size so far in this
// many frames and past four times its first area (twice its side). A pulse
// climbs to its peak once and then only returns to it.
class GrowthWatch {
public:
    static constexpr int kGrowingFrames = 20;
    static constexpr float kGrowthLimit = 4.0f;

    // An overlay's size this frame; true the one frame it crosses the line.
    bool observe(const void* element, float width, float height);
    // The frame is over: elements not seen in it are forgotten.
    void endFrame();

private:
    struct Record {
        float firstArea = 0.0f;
        float peak = 0.0f;
        int peakRises = 0;
        bool seen = false;
        bool reported = false;
    };
    std::vector<std::pair<const void*, Record>> mRecords;
};

// The driver, a no-op while ui_audit is off. It audits a tree once it has
// held still for a frame; a tree whose elements only moved or resized since
// a layout it audited waits this many frames after the last audit. Overlays
// (glows, badges) may move and pulse without the layout under them counting
// as moving; their growth is watched every frame.
inline constexpr int kMovedLayoutPause = 50;
// Asked as a frame starts drawing: whether the audit will read that frame's
// pixels.
bool wantsFramePixels();
// Told once the frame is drawn (`frame` null when its pixels are not at hand).
void onFrameDrawn(const Frame* frame);
// A veil drawn over the whole screen outside the element tree (a page fade)
// went up or down: no frame is audited while one is up.
void setVeiled(bool up);
// A finger is on the screen (a button shows its pressed face, a list
// follows the drag): no frame is audited until it lifts.
void setTouchHeld(bool held);
// Forgets the findings already reported and the tree last audited.
void reset();

} // namespace ui_layout_audit
