// Sections: constants and geometry helpers; reading the tree (the snapshot,
// the renderer's clips, the tree's state); the checks of texts (overlaps,
// touches, cuts, contrast, sizes, markers, spills, icons under them, covers,
// texts not drawn); the checks of overlays and buttons; the checks of layers
// and lists; the driver.
#include "TolmarEngine/native/ui/ui_layout_audit.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "TolmarEngine/native/ui/ui_audit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <unordered_set>

namespace ui_layout_audit {
namespace {

// Below these an overlap or a cut is the antialiasing's, not the layout's.
constexpr float kSlack = 1.0f;
// A text's box is its line's, a little taller than its glyphs.
constexpr float kMinOverlap = 4.0f;
// The share of a line's box above its glyphs' ink, and as much below.
constexpr float kLineMargin = 0.2f;
// Texts side by side closer than this share of their capitals' height read
// as one: a word space is about two fifths of it.
constexpr float kWordGap = 0.25f;
constexpr float kMinTouch = 24.0f;
constexpr double kMinContrast = 3.0;
// A text's alpha (of 255) at or below which it is faded on purpose.
constexpr uint32_t kDoneAlpha = 128;
// An element this faint is not looked at.
constexpr float kMinAlpha = 0.05f;
// An element at least this opaque hides what it covers; one fainter than
// the other is barely seen.
constexpr float kOpaqueAlpha = 0.9f;
constexpr float kFaintAlpha = 0.4f;
// An element over this share of the screen is a ground, not a box that
// holds a text.
constexpr float kGroundShare = 0.9f;
// An image drawn this much wider or taller than its picture is a plate; one
// under a text at least this share of its width is a box it lies on.
constexpr float kStretched = 1.25f;
constexpr float kHolderWidth = 0.8f;
// An image over this share of the screen is a picture a text may lie on; an
// element over this one holds more than a row.
constexpr float kPictureShare = 0.05f;
constexpr float kRowShare = 0.25f;
// Pixels this close to a text's colour are its glyphs'; the antialiased
// edges spread over many bins and never make the fullest one.
constexpr int kSameColour = 8;
// Grounds this close in every channel are one.
constexpr int kSameGround = 24;
// A growing overlay's area must grow by this share a frame to count.
constexpr float kGrowthStep = 0.002f;
// Ink under a light stands out from its ground by this contrast at least.
constexpr double kStandOut = 1.5;
// An image's edge (a placeholder's frame line, an icon's rim) this wide is
// not what it lays over a text.
constexpr float kEdge = 2.0f;

// How far into either side of an edge its grounds are read, and how far
// they must differ for the edge to be seen.
constexpr float kEdgeStrip = 3.0f;
constexpr double kSeenEdge = 1.25;

Box boxOf(const glm::vec2& pos, const glm::vec2& size) {
    return {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
}

// The box a picture turned about its centre covers, as the renderer turns it.
Box turned(const Box& box, float degrees) {
    const float angle = degrees * float(M_PI) / 180.0f;
    const float c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
    const glm::vec2 half{(box.width() * c + box.height() * s) * 0.5f,
                         (box.width() * s + box.height() * c) * 0.5f};
    const glm::vec2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    return boxOf(centre - half, half * 2.0f);
}

bool overlapsNotably(const Box& a, const Box& b) {
    const Box both = a.intersect(b);
    return !both.empty() && both.width() >= kMinOverlap && both.height() >= kMinOverlap;
}

// Whether b is drawn over a.
bool drawnAbove(const Snapshot& s, int a, int b) {
    const Node& na = s.nodes[size_t(a)];
    const Node& nb = s.nodes[size_t(b)];
    return nb.z != na.z ? nb.z > na.z : b > a;
}

bool related(const Snapshot& s, int a, int b) {
    return isAncestor(s, a, b) || isAncestor(s, b, a);
}

// Whether one of the two lies in what the other lays out among its glyphs
// (an inline image or box, "emb_1" and on).
bool laidOutIn(const Snapshot& s, int a, int b) {
    const int holder = isAncestor(s, a, b) ? a : isAncestor(s, b, a) ? b : -1;
    if (holder < 0)
        return false;
    for (int at = holder == a ? b : a; at != holder; at = s.nodes[size_t(at)].parent)
        if (s.nodes[size_t(at)].inlined)
            return true;
    return false;
}

std::string named(const Snapshot& s, int index, const Box& box) {
    return s.nodes[size_t(index)].path + " " + box.describe();
}

// What of a box the clips of its element and the screen leave.
Box visible(const Snapshot& s, const Node& node, const Box& box) {
    return box.intersect(node.clip).intersect(node.drawnClip).intersect(s.screen);
}

Box visibleGlyphs(const Snapshot& s, const Node& node) {
    return visible(s, node, node.glyphs);
}

Box visibleInk(const Snapshot& s, const Node& node) {
    return visible(s, node, node.ink);
}

Box visibleBox(const Snapshot& s, const Node& node) {
    return visible(s, node, node.rect);
}

bool coversTheScreen(const Snapshot& s, const Node& node) {
    return s.screen.inside(node.rect.intersect(node.clip), kSlack);
}

// Whether the node is an image or button of another page or popup drawn over
// the text. A light hides nothing.
bool anotherLayersCover(const Snapshot& s, int text, int node) {
    const Node& n = s.nodes[size_t(node)];
    return (n.image || n.drawnButton) && !n.world && !n.light && n.top != s.nodes[size_t(text)].top &&
           drawnAbove(s, text, node);
}

// Whether another layer's cover lies over the whole of the box: a text there
// is hidden as designed, not badly placed.
bool hiddenByAnotherLayer(const Snapshot& s, int text, const Box& box) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (anotherLayersCover(s, text, i) && box.inside(n.rect.intersect(n.clip), 0.0f))
            return true;
    }
    return false;
}

// Whether another layer's cover or light lies over part of the box (a toast
// dropped over the HUD, a tap's flash): what shows there is not the text's
// ground.
bool partlyUnderAnotherLayer(const Snapshot& s, int text, const Box& box) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        const bool light =
            n.image && n.light && !n.world && n.top != s.nodes[size_t(text)].top && drawnAbove(s, text, i);
        if ((anotherLayersCover(s, text, i) || light) && !box.intersect(n.rect.intersect(n.clip)).empty())
            return true;
    }
    return false;
}

// The texts worth checking: drawn, partly visible, not under another layer;
// a map's only where asked.
std::vector<int> readableTexts(const Snapshot& s, bool withWorld) {
    std::vector<int> texts;
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.text && (withWorld || !n.world) && !visibleGlyphs(s, n).empty() &&
            !hiddenByAnotherLayer(s, i, visibleGlyphs(s, n)))
            texts.push_back(i);
    }
    return texts;
}

// The texts whose ink a reader looks at: readable, with ink on the screen,
// drawn upright.
std::vector<int> inkedTexts(const Snapshot& s) {
    std::vector<int> texts = readableTexts(s, true);
    std::erase_if(texts, [&s](int i) {
        const Node& n = s.nodes[size_t(i)];
        return n.rotated || visibleInk(s, n).empty();
    });
    return texts;
}

// The element whose mark, or whose marker prop, puts the node's subtree
// over others: the outermost of its overlay ancestors.
int overlayBearer(const Snapshot& s, int node) {
    int bearer = node;
    for (int at = s.nodes[size_t(node)].parent; at >= 0; at = s.nodes[size_t(at)].parent) {
        const Node& n = s.nodes[size_t(at)];
        if (!n.overlay && !n.marker)
            break;
        bearer = at;
    }
    return bearer;
}

// Whether the node moves with a list or a map that the other, fixed over it
// (a page's buttons over its map, a popup's footer over its rows), does not:
// it scrolls out from under it.
bool scrollsUnder(const Snapshot& s, int node, int other) {
    return s.nodes[size_t(node)].scrolls != 0 && s.nodes[size_t(other)].scrolls == 0;
}

double channelLuminance(unsigned value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t rgb) {
    return 0.2126 * channelLuminance((rgb >> 16) & 0xFF) + 0.7152 * channelLuminance((rgb >> 8) & 0xFF) +
           0.0722 * channelLuminance(rgb & 0xFF);
}

uint32_t blend(uint32_t over, uint32_t under, float alpha) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const float a = float((over >> shift) & 0xFF);
        const float b = float((under >> shift) & 0xFF);
        out |= uint32_t(std::lround(a * alpha + b * (1.0f - alpha))) << shift;
    }
    return out;
}

// The colour most of the box shows apart from the text's own: quantised to
// five bits a channel, the fullest bin's mean. A box nearly all of the text's
// own colour lies on a ground of that colour, the text lost on it. Fails when
// too little of the rest of the box is any one colour.
bool backgroundColour(const Frame& frame, const Box& box, uint32_t textRgb, uint32_t& out) {
    const int x0 = std::clamp(int(std::floor(box.x0 * frame.scale)), 0, frame.width);
    const int y0 = std::clamp(int(std::floor(box.y0 * frame.scale)), 0, frame.height);
    const int x1 = std::clamp(int(std::ceil(box.x1 * frame.scale)), 0, frame.width);
    const int y1 = std::clamp(int(std::ceil(box.y1 * frame.scale)), 0, frame.height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    static std::vector<uint32_t> counts(1u << 15);
    static std::vector<uint64_t> sums(3u << 15);
    std::vector<unsigned> used;
    const int tr = int((textRgb >> 16) & 0xFF), tg = int((textRgb >> 8) & 0xFF), tb = int(textRgb & 0xFF);
    unsigned total = 0, own = 0;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* px = frame.bgra + size_t(y) * frame.stride + size_t(x0) * 4;
        for (int x = x0; x < x1; ++x, px += 4) {
            ++total;
            const int b = px[0], g = px[1], r = px[2];
            if (std::max({std::abs(r - tr), std::abs(g - tg), std::abs(b - tb)}) <= kSameColour) {
                ++own;
                continue;
            }
            const unsigned bin = unsigned(r >> 3) << 10 | unsigned(g >> 3) << 5 | unsigned(b >> 3);
            if (counts[bin]++ == 0)
                used.push_back(bin);
            sums[bin * 3] += unsigned(r);
            sums[bin * 3 + 1] += unsigned(g);
            sums[bin * 3 + 2] += unsigned(b);
        }
    }
    unsigned best = 0, bestCount = 0;
    for (unsigned bin : used)
        if (counts[bin] > bestCount) {
            best = bin;
            bestCount = counts[bin];
        }
    const bool lost = own * 10 >= total * 9;
    const bool found = lost || bestCount * 10 >= total;
    if (lost)
        out = textRgb;
    else if (found)
        out = uint32_t(sums[best * 3] / bestCount) << 16 | uint32_t(sums[best * 3 + 1] / bestCount) << 8 |
              uint32_t(sums[best * 3 + 2] / bestCount);
    for (unsigned bin : used) {
        counts[bin] = 0;
        sums[bin * 3] = sums[bin * 3 + 1] = sums[bin * 3 + 2] = 0;
    }
    return found;
}

// An element's alpha is its own: the children of a clear one still draw.
bool shown(const UIElement* element) {
    return !element->isDeleted() && element->isShown();
}

// The axes a box sticks out of `bound` along, as Node::scrolls counts them.
unsigned axesOut(const Box& box, const Box& bound) {
    return (box.x0 < bound.x0 - kSlack || box.x1 > bound.x1 + kSlack ? 1u : 0u) |
           (box.y0 < bound.y0 - kSlack || box.y1 > bound.y1 + kSlack ? 2u : 0u);
}

std::set<unsigned> gScrollingPropTypes;
std::set<unsigned> gMarkerPropTypes;
std::set<unsigned> gScrollSignPropTypes;

bool hasPropOf(const UIElement* element, const std::set<unsigned>& types) {
    if (types.empty())
        return false;
    for (const UIProp* prop = element->getFirstProp(); prop; prop = prop->getNext())
        if (types.count(prop->getType()))
            return true;
    return false;
}

// Whether the renderer skips the layer, as it does below an opaque back over
// the screen: what lies there is neither seen nor covers anything.
bool onHiddenLayer(int z) {
    const Render* render = render::get();
    if (!render)
        return false;
    for (const Render::LayerRange& range : render->getMergedHiddenLayers())
        if (z >= range.minLayer && z <= range.maxLayer)
            return true;
    return false;
}

// Whether the image is drawn out of its picture's shape, as a plate is
// stretched under a text (an icon keeps its shape, however it is scaled).
bool isStretched(const UIPImage* image) {
    const Sprite* sprite = image ? image->getSprite() : nullptr;
    const Material* material = sprite ? sprite->getMaterial() : nullptr;
    const glm::vec2 picture = material ? material->getPixelSize() : glm::vec2(0.0f);
    const glm::vec2 drawn = sprite ? sprite->getSize() : glm::vec2(0.0f);
    if (picture.x <= 0.0f || picture.y <= 0.0f || drawn.x <= 0.0f || drawn.y <= 0.0f)
        return false;
    const float aspect = (drawn.x / drawn.y) / (picture.x / picture.y);
    return aspect > kStretched || aspect < 1.0f / kStretched;
}

// Where the renderer draws a box of an element's own units: every sprite is
// scaled by its layer's scale (a map's layer drawn smaller than its units),
// and a world-unit element's sprites are moved by the camera besides.
struct Placement {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    explicit Placement(const UIElement* element) {
        const Render* render = render::get();
        if (!render)
            return;
        scale = glm::vec2(render->getLayerScaleProduct(element->getGlobalZOrder()));
        if (element->isScreenUnits())
            return;
        Camera2D& camera = render::get()->getCamera2D();
        origin = render->getScreenSize() * 0.5f - truncatedCentre(camera.getPosition() + camera.getOffset());
    }
    Box operator()(const glm::vec2& pos, const glm::vec2& size) const {
        return boxOf(origin + pos * scale, size * scale);
    }
};

void readText(const UIElement* element, const UIPText& text, bool drawn, Node& node) {
    const Sprite* sprite = text.getTextSprite();
    if (!sprite || !sprite->isVisible() || !drawn) {
        // A text field draws its text itself while it is edited.
        node.undrawn = drawn && !text.getText().empty() && !element->hasProp<UIPTextEdit>();
        return;
    }
    const Placement place(element);
    node.text = true;
    node.glyphs = place(sprite->getPosition(), sprite->getSize());
    const Rect<float> ink = text.getInkRect();
    node.ink = ink.w > 0.0f ? place({ink.x, ink.y}, {ink.w, ink.h}) : Box();
    node.rotated = sprite->getRotation() != 0.0f;
    node.capHeight = text.getCapHeight() * place.scale.y;
    node.renderedCap = text.getRenderedCapHeight();
    // Judged in the colour its glyphs show, whatever was set since.
    const uint32_t colour = text.getRenderedColor();
    const float alpha = float(colour >> 24) / 255.0f * node.alpha;
    node.argb = uint32_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)) << 24 | (colour & 0xFFFFFF);
    // A drop shadow edges the glyphs as an outline does.
    node.outlined = text.hasOutline() || text.getShadowSprite() != nullptr;
}

// What a node passes down its subtree.
struct Inherited {
    Box clip = kUnclipped;
    int clipOwner = -1;
    bool overlay = false;
    bool light = false;
    bool marker = false;
};

void snapshotInto(UIElement* element, int parent, const Inherited& from, Snapshot& s) {
    const int index = int(s.nodes.size());
    s.nodes.emplace_back();
    Node node;
    if (parent >= 0) {
        String path;
        element->getPath(path, UIElement::getScreen());
        node.path = path.data();
    } else {
        node.path = "screen";
    }
    node.parent = parent;
    node.top = parent < 0 ? -1 : s.nodes[size_t(parent)].top < 0 ? index : s.nodes[size_t(parent)].top;
    node.z = element->getGlobalZOrder();
    node.rect = Placement(element)(element->getAbsPos(), element->getSize());
    node.clip = from.clip;
    node.clipOwner = from.clipOwner;
    // Drawn above or below a clip's layers (a card's button hanging below
    // its strip), the element is not cut by it.
    while (node.clipOwner >= 0) {
        const Node& owner = s.nodes[size_t(node.clipOwner)];
        if (node.z >= owner.z && node.z <= owner.z + owner.clipLayers)
            break;
        node.clip = owner.outerClip;
        node.clipOwner = owner.outerClipOwner;
    }
    node.scrolls = parent < 0 ? 0u : s.nodes[size_t(parent)].scrolls;
    // What a list moves is its content; its scroll signs stand still.
    if (parent >= 0) {
        if (const UIPScroller* scroller = element->getParent()->findProp<UIPScroller>()) {
            if (element == scroller->getContainer())
                node.scrolls |= scroller->getScrollType() == UIPScroller::Horz   ? 1u
                                : scroller->getScrollType() == UIPScroller::Vert ? 2u
                                                                                 : 3u;
        } else if (hasPropOf(element->getParent(), gScrollingPropTypes) &&
                   !hasPropOf(element, gScrollSignPropTypes)) {
            node.scrolls |= 3u;
        }
    }
    if (element->hasProp<UIPClipRect>() || element->hasProp<UIPScroller>() ||
        hasPropOf(element, gScrollingPropTypes)) {
        node.outerClip = node.clip;
        node.outerClipOwner = node.clipOwner;
        node.clip = node.clip.intersect(node.rect);
        node.clipOwner = index;
        const UIPClipRect* clipRect = element->findProp<UIPClipRect>();
        const UIPScroller* scroller = element->findProp<UIPScroller>();
        node.clipLayers =
            clipRect ? clipRect->getLayerSpan() : scroller ? scroller->getLayerSpan() : INT_MAX / 2;
    }
    node.world = !element->isScreenUnits();
    node.alpha = element->getAlpha() * element->getFadeAlpha();
    // A card greyed out whole (sold out, locked) is as inactive as a disabled control.
    node.disabled = element->isDisabled() || element->getSaturation() == 0.0f;
    const UIPOverlay* mark = element->findProp<UIPOverlay>();
    node.marked = mark != nullptr;
    node.overlay = from.overlay || node.marked;
    node.light = from.light || (mark && mark->isLight());
    node.marker = from.marker || hasPropOf(element, gMarkerPropTypes);
    node.sign = hasPropOf(element, gScrollSignPropTypes);
    // A text lays its inline images and boxes out as "emb_1", "emb_2", ...
    node.inlined = parent >= 0 && element->getParent()->hasProp<UIPText>() &&
                   std::strncmp(element->getName().data(), "emb_", 4) == 0;
    const bool drawn = !onHiddenLayer(node.z) && node.alpha >= kMinAlpha;
    node.panel = drawn && element->hasProp<UIPScaledBg>();
    node.image = drawn && (element->hasProp<UIPImage>() || node.panel || element->hasProp<UIPImageAnim>());
    node.plate = drawn && isStretched(element->findProp<UIPImage>());
    if (const UIPImage* picture = element->findProp<UIPImage>(); picture && picture->getRotation() != 0.0f) {
        node.rect = turned(node.rect, picture->getRotation());
        node.rotated = true;
    }
    if (const UIPButton* button = drawn ? element->findProp<UIPButton>() : nullptr) {
        node.button = true;
        const Rect<float> hit = button->getTouchRect();
        node.hit = {hit.x, hit.y, hit.x + hit.w, hit.y + hit.h};
        node.drawnButton = button->getSprite() && button->getSprite()->isVisible();
    }
    if (const UIPScreenResizable* resizable = element->findProp<UIPScreenResizable>())
        node.unsetResizable = resizable->getMode() == UIPScreenResizable::Keep;
    if (const UIPText* text = element->findProp<UIPText>())
        readText(element, *text, drawn, node);
    const Inherited down{node.clip, node.clipOwner, node.overlay, node.light, node.marker};
    // Drawn through a mask, a picture shows inside the mask's element only;
    // its children show through masks of their own. A text's clip stays its
    // clip owner's, which a text cut is told by.
    if (const UIElement* mask = node.text ? nullptr : element->getMask())
        node.clip = node.clip.intersect(Placement(mask)(mask->getAbsPos(), mask->getSize()));
    s.nodes[size_t(index)] = std::move(node);
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext()) {
        if (!shown(child))
            continue;
        ++s.nodes[size_t(index)].shownChildren;
        snapshotInto(child, index, down, s);
    }
}

// The renderer's clips over each screen node's layer, whichever element set
// them, and which clip owner of the snapshot set each.
void applyDrawnClips(Snapshot& s) {
    const Render* render = render::get();
    if (!render)
        return;
    for (const Render::ClipRect& clip : render->getClipRects()) {
        if (!clip.screenSpace)
            continue;
        const Box box = boxOf({clip.rect[0], clip.rect[1]}, {clip.rect[2], clip.rect[3]});
        int owner = -1;
        for (int i = 0; i < int(s.nodes.size()) && owner < 0; ++i) {
            const Node& n = s.nodes[size_t(i)];
            if (n.clipOwner == i && n.z == clip.minLayer && n.rect.inside(box, kSlack) &&
                box.inside(n.rect, kSlack))
                owner = i;
        }
        for (Node& n : s.nodes) {
            if (n.world || n.z < clip.minLayer || n.z > clip.maxLayer)
                continue;
            const Box cut = n.drawnClip.intersect(box);
            if (cut.area() < n.drawnClip.area() || n.drawnClipOwner < 0)
                n.drawnClipOwner = owner;
            n.drawnClip = cut;
        }
    }
}

// A tree's state as the audit tells it apart: its elements, their order,
// fades and texts (the layout), and where they stand (the geometry).
// Overlays and markers count by their being there: they move and pulse over
// a layout that holds still.
struct TreeState {
    uint64_t layout = 14695981039346656037ull;
    uint64_t geometry = 14695981039346656037ull;
    bool operator==(const TreeState&) const = default;
    uint64_t whole() const { return layout ^ (geometry * 0x9E3779B97F4A7C15ull); }
};

GrowthWatch gGrowth;
std::vector<const UIElement*> gGrowingNow;

void hashInto(UIElement* element, TreeState& state, bool overlaid) {
    const auto mix = [](uint64_t& h, uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return uint64_t(u);
    };
    // Whole points: a sub-point drift lays nothing out anew.
    const auto points = [](const glm::vec2& v) {
        return uint64_t(uint32_t(std::lround(v.x))) << 32 | uint32_t(std::lround(v.y));
    };
    mix(state.layout, reinterpret_cast<uintptr_t>(element));
    overlaid = overlaid || element->hasProp<UIPOverlay>() || hasPropOf(element, gMarkerPropTypes);
    if (overlaid) {
        if (element->hasProp<UIPImage>() || element->hasProp<UIPImageAnim>()) {
            const Rect<float> box = element->getScreenRect();
            if (gGrowth.observe(element, box.w, box.h))
                gGrowingNow.push_back(element);
        }
        // A menu fading in over the rows is read once its labels are.
        if (element->hasProp<UIPText>())
            mix(state.layout, uint64_t(std::lround(element->getAlpha() * element->getFadeAlpha() * 64.0f)));
    } else {
        mix(state.layout, uint64_t(uint32_t(element->getGlobalZOrder())));
        // A fading popup has not settled.
        mix(state.layout, bits(element->getAlpha() * element->getFadeAlpha()));
        if (const UIPText* text = element->findProp<UIPText>()) {
            // A counter ticking to a number of as many digits is the same layout.
            mix(state.layout, text->getText().size());
            mix(state.layout, text->getColor());
            mix(state.layout, text->getTextSprite() != nullptr);
        }
        mix(state.geometry, points(element->getAbsPos()));
        mix(state.geometry, points(element->getSize()));
    }
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        if (shown(child) && child->isScreenUnits())
            hashInto(child, state, overlaid);
}

TreeState treeState(UIElement* root) {
    TreeState state;
    if (root)
        hashInto(root, state, false);
    gGrowth.endFrame();
    return state;
}

struct Driver {
    TreeState last;
    TreeState started;
    bool startedKnown = false;
    // Every state audited, and every layout: a screen shown again (a popup
    // reopened, a page returned to) is not audited again, and one whose
    // elements only moved or resized (a bar filling, a card sliding) waits
    // for the pause since the last audit.
    std::unordered_set<uint64_t> audited;
    std::unordered_set<uint64_t> auditedLayouts;
    int framesSinceAudit = 0;
    int veils = 0;
    bool touchHeld = false;
    std::set<std::string> reported;

    bool wants(const TreeState& state) const {
        return veils == 0 && !touchHeld && state == last && !audited.contains(state.whole()) &&
               (!auditedLayouts.contains(state.layout) || framesSinceAudit >= kMovedLayoutPause);
    }
};
Driver gDriver;

// The page or popup a finding is of: its first element's top, which bears
// the page's name; the top page when the element is the screen's own.
std::string where(const std::string& finding) {
    const size_t colon = finding.find(": ");
    const size_t start = colon == std::string::npos ? 0 : colon + 2;
    const size_t end = finding.find_first_of(". ", start);
    if (end != std::string::npos && finding[end] == '.')
        return finding.substr(start, end - start);
    const Page* page = page_manager::getTopPage();
    return page && !page->getName().empty() ? page->getName() : "screen";
}

void reportOnce(const std::string& finding) {
    if (gDriver.reported.insert(finding).second)
        ui_audit::report(where(finding), finding);
}

} // namespace

// ---- Geometry

Box Box::intersect(const Box& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

bool Box::inside(const Box& other, float slack) const {
    return x0 >= other.x0 - slack && y0 >= other.y0 - slack && x1 <= other.x1 + slack &&
           y1 <= other.y1 + slack;
}

std::string Box::describe() const {
    char text[64];
    std::snprintf(text, sizeof text, "[%g,%g %gx%g]", std::round(x0), std::round(y0), std::round(width()),
                  std::round(height()));
    return text;
}

// ---- Reading the tree

void addScrollingPropType(unsigned type) {
    gScrollingPropTypes.insert(type);
}

void addMarkerPropType(unsigned type) {
    gMarkerPropTypes.insert(type);
}

void addScrollSignPropType(unsigned type) {
    gScrollSignPropTypes.insert(type);
}

Snapshot snapshot(UIElement* root) {
    Snapshot s;
    if (!root)
        return s;
    s.screen = boxOf(root->getAbsPos(), root->getSize());
    snapshotInto(root, -1, Inherited(), s);
    applyDrawnClips(s);
    return s;
}

bool isAncestor(const Snapshot& s, int ancestor, int node) {
    for (int at = s.nodes[size_t(node)].parent; at >= 0; at = s.nodes[size_t(at)].parent)
        if (at == ancestor)
            return true;
    return false;
}

double contrastRatio(uint32_t rgbA, uint32_t rgbB) {
    const double a = luminance(rgbA & 0xFFFFFF), b = luminance(rgbB & 0xFFFFFF);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// ---- The checks of texts

void checkTextOverlaps(const Snapshot& s, Findings& out) {
    const std::vector<int> texts = readableTexts(s, false);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box a = visibleGlyphs(s, s.nodes[size_t(texts[i])]);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box b = visibleGlyphs(s, s.nodes[size_t(texts[j])]);
            // A marked lock's caption is meant to lie over the card's texts.
            const int upper = drawnAbove(s, texts[i], texts[j]) ? texts[j] : texts[i];
            // Lines set closer than their boxes are tall (a name over its
            // value) meet where their glyphs' ink does.
            const bool inksMeet = overlapsNotably(visibleInk(s, s.nodes[size_t(texts[i])]),
                                                  visibleInk(s, s.nodes[size_t(texts[j])]));
            // A text holding another (a name and its value) is written over
            // by it as by a neighbour; what it lays out among its glyphs is
            // its own.
            if (inksMeet && !laidOutIn(s, texts[i], texts[j]) && !s.nodes[size_t(upper)].overlay &&
                !scrollsUnder(s, texts[i], texts[j]) && !scrollsUnder(s, texts[j], texts[i]))
                out.push_back("texts overlap: " + named(s, texts[i], a) + " and " + named(s, texts[j], b));
        }
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& n = s.nodes[size_t(k)];
            // Markers have a check of their own.
            if (!(n.image || n.drawnButton) || n.overlay || n.marker || n.world ||
                n.top != s.nodes[size_t(texts[i])].top || !drawnAbove(s, texts[i], k) ||
                related(s, texts[i], k) || scrollsUnder(s, texts[i], k))
                continue;
            const Box cover = visibleBox(s, n);
            if (overlapsNotably(a, cover))
                out.push_back(std::string(n.image ? "image" : "button") +
                              " over text: " + named(s, k, cover) + " over " + named(s, texts[i], a));
        }
    }
}

namespace {

// Whether the upper text lies on an opaque plate of its own layer, drawn over
// the lower text's layer and reaching a word gap past the upper text's ink (a
// toast over a popup): the plate's edge parts the two, not their glyphs.
bool onAPlateOver(const Snapshot& s, int upper, int lower) {
    const Node& u = s.nodes[size_t(upper)];
    if (u.top == s.nodes[size_t(lower)].top)
        return false;
    const float gap = std::max(kSlack, u.capHeight * kWordGap);
    const Box ink = visibleInk(s, u);
    const Box around{ink.x0 - gap, ink.y0 - gap, ink.x1 + gap, ink.y1 + gap};
    for (int at = u.parent; at >= 0 && s.nodes[size_t(at)].top == u.top; at = s.nodes[size_t(at)].parent) {
        const Node& p = s.nodes[size_t(at)];
        if ((p.image || p.drawnButton) && !p.light && !p.world && p.alpha >= kOpaqueAlpha &&
            drawnAbove(s, lower, at) && around.inside(visibleBox(s, p), 0.0f))
            return true;
    }
    return false;
}

} // namespace

void checkTouchingTexts(const Snapshot& s, Findings& out) {
    // A battle's labels go with their units, meeting as the units pass.
    std::vector<int> texts = inkedTexts(s);
    std::erase_if(texts, [&s](int i) { return s.nodes[size_t(i)].world; });
    for (size_t i = 0; i < texts.size(); ++i) {
        const Node& a = s.nodes[size_t(texts[i])];
        const Box inkA = visibleInk(s, a);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Node& b = s.nodes[size_t(texts[j])];
            const int upper = drawnAbove(s, texts[i], texts[j]) ? texts[j] : texts[i];
            const int lower = upper == texts[i] ? texts[j] : texts[i];
            if (related(s, texts[i], texts[j]) || s.nodes[size_t(upper)].overlay ||
                scrollsUnder(s, texts[i], texts[j]) || scrollsUnder(s, texts[j], texts[i]) ||
                onAPlateOver(s, upper, lower))
                continue;
            const Box inkB = visibleInk(s, b);
            // Inks that meet are the overlap check's.
            if (overlapsNotably(inkA, inkB))
                continue;
            const float across = std::min(inkA.x1, inkB.x1) - std::max(inkA.x0, inkB.x0);
            const float down = std::min(inkA.y1, inkB.y1) - std::max(inkA.y0, inkB.y0);
            // Side by side on a line, closer than a space; one line on the
            // next with no pixel between.
            const float cap = std::min(a.capHeight, b.capHeight);
            const bool inLine = down >= std::min(inkA.height(), inkB.height()) * 0.5f &&
                                -across < std::max(kSlack, cap * kWordGap);
            const bool stacked = across >= kMinOverlap && -down < kSlack;
            if (inLine || stacked)
                out.push_back("texts touch: " + named(s, texts[i], inkA) + " and " +
                              named(s, texts[j], inkB));
        }
    }
}

void checkTextClips(const Snapshot& s, Findings& out) {
    for (int i : readableTexts(s, false)) {
        const Node& n = s.nodes[size_t(i)];
        const unsigned cut = axesOut(n.glyphs, n.clip) & ~n.scrolls;
        // A clip another element set over the text's layers cuts it however
        // its own lists scroll.
        const bool foreign = n.drawnClipOwner >= 0 && n.drawnClipOwner != n.clipOwner &&
                             !isAncestor(s, n.drawnClipOwner, i) && axesOut(n.glyphs, n.drawnClip) != 0;
        if (foreign) {
            out.push_back("text cut by the clip of " +
                          named(s, n.drawnClipOwner, s.nodes[size_t(n.drawnClipOwner)].rect) +
                          " over its layers: " + named(s, i, n.glyphs));
        } else if (cut) {
            const std::string by =
                n.clipOwner == i ? std::string("its own clip")
                                 : "the clip of " + named(s, n.clipOwner, s.nodes[size_t(n.clipOwner)].rect);
            out.push_back("text cut by " + by + ": " + named(s, i, n.glyphs));
        } else if (axesOut(n.glyphs, s.screen) & ~n.scrolls) {
            out.push_back("text cut by the screen: " + named(s, i, n.glyphs));
        }
    }
}

void checkOffScreenTexts(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        // A list's rows and a map's labels leave the screen as they scroll.
        if (!n.text || n.world || n.scrolls != 0 || n.ink.empty())
            continue;
        const Box& g = n.glyphs;
        if (g.x1 <= s.screen.x0 || g.x0 >= s.screen.x1 || g.y1 <= s.screen.y0 || g.y0 >= s.screen.y1)
            out.push_back("text off the screen: " + named(s, i, g));
    }
}

namespace {

// Whether a marked shade as big as the screen is drawn over the text: what
// lies under it is dimmed by design, behind a popup or a menu.
bool underAShade(const Snapshot& s, int text) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.image && n.overlay && !n.world && coversTheScreen(s, n) && drawnAbove(s, text, i) &&
            !related(s, text, i))
            return true;
    }
    return false;
}

// Whether a marked overlay is drawn over the whole of the text's box.
bool underAnOverlay(const Snapshot& s, int text, const Box& glyphs) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.image && n.overlay && !n.world && drawnAbove(s, text, i) && !related(s, text, i) &&
            glyphs.inside(n.rect.intersect(n.clip), 0.0f))
            return true;
    }
    return false;
}

// Whether a pixel of the box shows the colour.
bool inkShows(const Frame& frame, const Box& box, uint32_t rgb) {
    const int x0 = std::clamp(int(std::floor(box.x0 * frame.scale)), 0, frame.width);
    const int y0 = std::clamp(int(std::floor(box.y0 * frame.scale)), 0, frame.height);
    const int x1 = std::clamp(int(std::ceil(box.x1 * frame.scale)), 0, frame.width);
    const int y1 = std::clamp(int(std::ceil(box.y1 * frame.scale)), 0, frame.height);
    const int r = int((rgb >> 16) & 0xFF), g = int((rgb >> 8) & 0xFF), b = int(rgb & 0xFF);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* px = frame.bgra + size_t(y) * frame.stride + size_t(x0) * 4;
        for (int x = x0; x < x1; ++x, px += 4)
            if (std::max({std::abs(px[2] - r), std::abs(px[1] - g), std::abs(px[0] - b)}) <= kSameColour)
                return true;
    }
    return false;
}

// A text as it stands out from the ground its ink lies on, and where it
// stands out least: a text run off its plate onto a ground of its own colour
// is lost there, however it reads on the plate.
struct TextGround {
    int text;
    uint32_t drawn;
    uint32_t behind;
    double ratio;
    Box faintest;
    uint32_t faintestDrawn = 0;
    uint32_t faintestBehind = 0;
    double faintestRatio = 0.0;
};

// The stretch of a text whose ground is read apart, in capitals' heights.
constexpr float kStretchCaps = 2.0f;
constexpr float kMinStretch = 8.0f;

// Whether two grounds are of one colour but for the shading of a picture.
bool sameColour(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most <= kSameGround;
}

// Whether the colour is a ground that goes on past the line's box, above or
// below the stretch: glyphs of another colour (a word set apart by markup)
// end with the line.
bool groundGoesOn(const Frame& frame, const Box& glyphs, float x0, float x1, uint32_t textRgb, uint32_t rgb) {
    for (const Box& beside :
         {Box{x0, glyphs.y0 - kEdgeStrip, x1, glyphs.y0}, Box{x0, glyphs.y1, x1, glyphs.y1 + kEdgeStrip}}) {
        uint32_t there = 0;
        if (backgroundColour(frame, beside, textRgb, there) && sameColour(there, rgb))
            return true;
    }
    return false;
}

// The faintest stretch of a text's ink band, as wide as two of its capitals
// are tall, where there are two or more of them.
void readFaintest(const Frame& frame, const Node& n, const Box& glyphs, const Box& band, TextGround& ground) {
    ground.faintestRatio = ground.ratio;
    const float step = std::max(n.capHeight * kStretchCaps, kMinStretch);
    if (band.width() < 2.0f * step)
        return;
    const float alpha = float(n.argb >> 24) / 255.0f;
    for (float x = band.x0; x + step * 0.5f < band.x1; x += step) {
        const Box part{x, band.y0, std::min(x + step, band.x1), band.y1};
        uint32_t behind = 0;
        if (!backgroundColour(frame, part, n.argb & 0xFFFFFF, behind) ||
            !groundGoesOn(frame, glyphs, part.x0, part.x1, n.argb & 0xFFFFFF, behind))
            continue;
        const uint32_t drawn = blend(n.argb, behind, alpha);
        const double ratio = contrastRatio(drawn, behind);
        if (ratio < ground.faintestRatio) {
            ground.faintest = part;
            ground.faintestDrawn = drawn;
            ground.faintestBehind = behind;
            ground.faintestRatio = ratio;
        }
    }
}

// The readable texts whose ground the frame shows: an outline draws its own
// ground; an inactive control's label is faded to say so, as is a text faded
// to half or less with its card (a reward collected, an item done with).
std::vector<TextGround> textGrounds(const Snapshot& s, const Frame& frame) {
    std::vector<TextGround> grounds;
    if (!frame.bgra)
        return grounds;
    for (int i : readableTexts(s, false)) {
        const Node& n = s.nodes[size_t(i)];
        const Box glyphs = visibleGlyphs(s, n);
        if (n.outlined || n.disabled || (n.argb >> 24) <= kDoneAlpha || underAShade(s, i) ||
            partlyUnderAnotherLayer(s, i, glyphs))
            continue;
        // The ground is read where the ink lies: a line's box leaves room
        // above and below its glyphs, which a text on a thin bar overhangs.
        const float inset = glyphs.height() * kLineMargin;
        const Box ink{glyphs.x0, glyphs.y0 + inset, glyphs.x1, glyphs.y1 - inset};
        // A text a marked overlay covers (a menu dropped over a row) is hidden
        // by it, not faint, when none of its ink shows through.
        if ((n.argb >> 24) == 0xFF && underAnOverlay(s, i, glyphs) &&
            !inkShows(frame, glyphs, n.argb & 0xFFFFFF))
            continue;
        uint32_t behind = 0;
        if (!backgroundColour(frame, ink, n.argb & 0xFFFFFF, behind))
            continue;
        const uint32_t drawn = blend(n.argb, behind, float(n.argb >> 24) / 255.0f);
        TextGround ground{i, drawn, behind, contrastRatio(drawn, behind), Box()};
        readFaintest(frame, n, glyphs, ink, ground);
        grounds.push_back(ground);
    }
    return grounds;
}

std::string contrastOf(double ratio, uint32_t drawn, uint32_t behind) {
    char what[64];
    std::snprintf(what, sizeof what, " %.2f:1 (text #%06X on #%06X)", ratio, unsigned(drawn),
                  unsigned(behind));
    return what;
}

std::string contrastOf(const TextGround& ground) {
    return contrastOf(ground.ratio, ground.drawn, ground.behind);
}

void reportLowContrast(const Snapshot& s, const std::vector<TextGround>& grounds, Findings& out) {
    for (const TextGround& ground : grounds) {
        const std::string text = named(s, ground.text, visibleGlyphs(s, s.nodes[size_t(ground.text)]));
        if (ground.ratio < kMinContrast)
            out.push_back("low contrast" + contrastOf(ground) + ": " + text);
        else if (ground.faintestRatio < kMinContrast)
            out.push_back("low contrast in part" +
                          contrastOf(ground.faintestRatio, ground.faintestDrawn, ground.faintestBehind) +
                          " at " + ground.faintest.describe() + ": " + text);
    }
}

// Small text needs more contrast than large to be read; what is under the
// plain limit is the low contrast check's.
void reportSmallFaintTexts(const Snapshot& s, const std::vector<TextGround>& grounds, Findings& out) {
    for (const TextGround& ground : grounds) {
        const Node& n = s.nodes[size_t(ground.text)];
        if (n.capHeight >= kSmallCapHeight || ground.ratio < kMinContrast ||
            ground.ratio >= kSmallTextContrast)
            continue;
        char size[48];
        std::snprintf(size, sizeof size, ", its capitals %.1f high: ", n.capHeight);
        out.push_back("small text faint" + contrastOf(ground) + size +
                      named(s, ground.text, visibleGlyphs(s, n)));
    }
}

} // namespace

void checkTextContrast(const Snapshot& s, const Frame& frame, Findings& out) {
    reportLowContrast(s, textGrounds(s, frame), out);
}

void checkSmallTextContrast(const Snapshot& s, const Frame& frame, Findings& out) {
    reportSmallFaintTexts(s, textGrounds(s, frame), out);
}

void checkTextSizes(const Snapshot& s, Findings& out) {
    for (int i : inkedTexts(s)) {
        const Node& n = s.nodes[size_t(i)];
        if (n.capHeight > 0.0f && n.capHeight < kMinCapHeight && n.renderedCap < kMinCapHeight) {
            char size[48];
            std::snprintf(size, sizeof size, ", its capitals %.1f high", n.capHeight);
            out.push_back("text too small: " + named(s, i, n.ink) + size);
        }
    }
}

namespace {

// Frame pixels of a box, clamped to the frame.
struct PixelBox {
    int x0, y0, x1, y1;
    PixelBox(const Frame& frame, const Box& box)
        : x0(std::clamp(int(std::floor(box.x0 * frame.scale)), 0, frame.width)),
          y0(std::clamp(int(std::floor(box.y0 * frame.scale)), 0, frame.height)),
          x1(std::clamp(int(std::ceil(box.x1 * frame.scale)), 0, frame.width)),
          y1(std::clamp(int(std::ceil(box.y1 * frame.scale)), 0, frame.height)) {}
};

// Whether anything in the box stands out from the rest: glyph strokes under
// a light do, a flat block does not.
bool inkStandsOut(const Frame& frame, const Box& box) {
    const PixelBox px(frame, box);
    double darkest = 1.0, lightest = 0.0;
    for (int y = px.y0; y < px.y1; ++y) {
        const uint8_t* p = frame.bgra + size_t(y) * frame.stride + size_t(px.x0) * 4;
        for (int x = px.x0; x < px.x1; ++x, p += 4) {
            const double l = luminance(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    }
    return (lightest + 0.05) / (darkest + 0.05) >= kStandOut;
}

} // namespace

void checkMarkersOverTexts(const Snapshot& s, const Frame* frame, Findings& out) {
    const std::vector<int> texts = inkedTexts(s);
    for (int m = 0; m < int(s.nodes.size()); ++m) {
        const Node& mark = s.nodes[size_t(m)];
        // An overlay is judged by what the frame shows under it.
        if (!mark.image || !(mark.overlay || mark.marker) || coversTheScreen(s, mark) ||
            (!mark.marker && !(frame && frame->bgra)))
            continue;
        const Box cover = visibleBox(s, mark);
        // What lies in the mark's own subtree is its own: a badge's count,
        // a lock's caption.
        const int bearer = overlayBearer(s, m);
        for (int t : texts) {
            const Node& text = s.nodes[size_t(t)];
            if (text.top != mark.top || bearer == t || isAncestor(s, bearer, t) || !drawnAbove(s, t, m))
                continue;
            const Box ink = visibleInk(s, text);
            if (!overlapsNotably(ink, cover))
                continue;
            if (!mark.marker) {
                // A lock, a menu, a cooldown laid over the whole of a text
                // hides it by design; a glow or a veil it shows through.
                if (!mark.light && ink.inside(cover, 0.0f))
                    continue;
                // Where they meet, but for the mark's edge, at least a letter
                // wide so that it is not a gap between words.
                const Box under = ink.intersect(cover);
                const Box inner{under.x0 + kEdge, under.y0 + kEdge, under.x1 - kEdge, under.y1 - kEdge};
                if (inner.width() < std::max(text.capHeight, kMinOverlap) || inner.height() < kMinOverlap ||
                    inkStandsOut(*frame, inner))
                    continue;
            }
            out.push_back("marker over text: " + named(s, m, cover) + " over " + named(s, t, ink));
        }
    }
}

namespace {

// A box a text may lie on, at least as tall as its capitals, of its overlay
// if it is in one: a panel, a plate or a button's face under it, an image that
// holds it, or one under it about as wide as the text or wider (a wreath, a
// caption's banner; an icon under part of a text is no box of it, nor is a
// map's territory under its label).
bool holds(const Snapshot& s, int holder, int text, const Box& ink) {
    const Node& h = s.nodes[size_t(holder)];
    const Node& t = s.nodes[size_t(text)];
    const bool ancestor = isAncestor(s, holder, text);
    const bool box = h.panel || h.plate || h.drawnButton || (ancestor && h.image) ||
                     (h.image && h.scrolls == 0 && h.rect.width() >= ink.width() * kHolderWidth);
    // A faint tint under a column is no box its texts are seen to leave.
    if (!box || h.marker || h.light || h.alpha < kFaintAlpha || h.top != t.top || h.world != t.world ||
        !h.rect.contains((ink.x0 + ink.x1) * 0.5f, (ink.y0 + ink.y1) * 0.5f) ||
        h.rect.height() < ink.height() * 0.9f || h.overlay != t.overlay)
        return false;
    if (!ancestor && !(drawnAbove(s, holder, text) && !isAncestor(s, text, holder)))
        return false;
    const int bearer = t.overlay ? overlayBearer(s, text) : -1;
    return bearer < 0 || bearer == holder || isAncestor(s, bearer, holder);
}

// The box a text lies on: the one drawn highest under the middle of its ink
// (a tab hidden under the paper the text is on is not); -1 for none.
int holderOf(const Snapshot& s, int text, const Box& ink) {
    const float ground = s.screen.area() * kGroundShare;
    int holder = -1;
    for (int h = 0; h < int(s.nodes.size()); ++h)
        if (s.nodes[size_t(h)].rect.area() < ground && holds(s, h, text, ink) &&
            (holder < 0 || drawnAbove(s, holder, h)))
            holder = h;
    return holder;
}

// Its ink as far as its capitals reach: descenders may hang below the box
// its capitals stand in.
Box capitalsInk(const Snapshot& s, const Node& text) {
    const Box shown = visibleInk(s, text);
    return {shown.x0, shown.y0, shown.x1, std::min(shown.y1, text.ink.y0 + text.capHeight * 1.1f)};
}

} // namespace

void checkTextSpills(const Snapshot& s, Findings& out) {
    for (int t : inkedTexts(s)) {
        const Node& text = s.nodes[size_t(t)];
        const Box ink = capitalsInk(s, text);
        const int holder = holderOf(s, t, ink);
        if (holder < 0)
            continue;
        // A title may straddle its band's edge, a glyph's edge its box's: a
        // text is out when it runs a third of its capitals' height past its
        // box's side, or half of them past its top or bottom.
        const Box& box = s.nodes[size_t(holder)].rect;
        const float side = std::max(kSlack, text.capHeight / 3.0f);
        const float reach = std::max(kSlack, text.capHeight * 0.5f);
        if (ink.x0 < box.x0 - side || ink.x1 > box.x1 + side || ink.y0 < box.y0 - reach ||
            ink.y1 > box.y1 + reach)
            out.push_back("text spills: " + named(s, t, text.ink) + " out of " + named(s, holder, box));
    }
}

namespace {

// Whether the grounds of two strips beside an edge differ: where they are
// one colour (tiles of one ground, a plate over the edge), nothing is seen.
bool edgeSeen(const Frame& frame, const Box& inside, const Box& outside, uint32_t textRgb) {
    uint32_t in = 0, out = 0;
    return backgroundColour(frame, inside, textRgb, in) && backgroundColour(frame, outside, textRgb, out) &&
           in != textRgb && out != textRgb && contrastRatio(in, out) >= kSeenEdge;
}

// A box a text may be drawn on: an opaque picture, plate or button face of
// the text's layer under it (a glow, a mark or a list moving under it is
// none, nor a picture turned out of its box or what the text holds).
bool groundOf(const Snapshot& s, int box, int text) {
    const Node& b = s.nodes[size_t(box)];
    const Node& t = s.nodes[size_t(text)];
    if (!(b.image || b.drawnButton) || b.light || b.marker || b.rotated || b.world ||
        b.alpha < kOpaqueAlpha || b.top != t.top || isAncestor(s, text, box) ||
        b.rect.area() >= s.screen.area() * kGroundShare || scrollsUnder(s, box, text))
        return false;
    if (b.overlay && !(t.overlay && overlayBearer(s, box) == overlayBearer(s, text)))
        return false;
    return isAncestor(s, box, text) || drawnAbove(s, box, text);
}

// Whether an edge of the box itself (not of a clip cutting it) runs through
// the ink, along at least half of its stretch, where the grounds beside it
// differ: the left and right edges along axis 0, the top and bottom along 1.
// The grounds are read along the edge just past the text's line, where no
// glyph, shadow or outline mixes in; on a box no longer than the line, along
// the glyphs.
bool cutByEdge(const Frame& frame, const Box& rect, const Box& shown, const Box& ink, const Box& line,
               int axis, uint32_t rgb) {
    const auto lo = [axis](const Box& box) { return axis == 0 ? box.x0 : box.y0; };
    const auto hi = [axis](const Box& box) { return axis == 0 ? box.x1 : box.y1; };
    // Across the edge: the other axis's extent of a box.
    const auto alongLo = [axis](const Box& box) { return axis == 0 ? box.y0 : box.x0; };
    const auto alongHi = [axis](const Box& box) { return axis == 0 ? box.y1 : box.x1; };
    const Box both = shown.intersect(ink);
    if (alongHi(both) - alongLo(both) < (alongHi(ink) - alongLo(ink)) * 0.5f)
        return false;
    float from = alongLo(both), to = alongHi(both);
    if (alongLo(shown) <= alongLo(line) - kEdgeStrip) {
        from = std::max(alongLo(shown), alongLo(line) - 2.0f * kEdgeStrip);
        to = alongLo(line);
    } else if (alongHi(shown) >= alongHi(line) + kEdgeStrip) {
        from = alongHi(line);
        to = std::min(alongHi(shown), alongHi(line) + 2.0f * kEdgeStrip);
    }
    for (const bool far : {false, true}) {
        const float at = far ? hi(rect) : lo(rect);
        if (std::abs((far ? hi(shown) : lo(shown)) - at) >= kSlack || at <= lo(ink) + kEdge ||
            at >= hi(ink) - kEdge)
            continue;
        const float into = far ? -kEdgeStrip : kEdgeStrip;
        const auto strip = [&](float a, float b) {
            return axis == 0 ? Box{std::min(a, b), from, std::max(a, b), to}
                             : Box{from, std::min(a, b), to, std::max(a, b)};
        };
        if (edgeSeen(frame, strip(at, at + into), strip(at, at - into), rgb))
            return true;
    }
    return false;
}

} // namespace

void checkTextEdges(const Snapshot& s, const Frame& frame, Findings& out) {
    if (!frame.bgra)
        return;
    for (int t : inkedTexts(s)) {
        const Node& text = s.nodes[size_t(t)];
        if (text.world || partlyUnderAnotherLayer(s, t, visibleGlyphs(s, text)))
            continue;
        const Box ink = visibleInk(s, text);
        // The box the text is drawn on: the highest under the middle of its
        // ink. What lies under that box is hidden where the text is.
        const float cx = (ink.x0 + ink.x1) * 0.5f, cy = (ink.y0 + ink.y1) * 0.5f;
        int ground = -1;
        for (int k = 0; k < int(s.nodes.size()); ++k)
            if (groundOf(s, k, t) && visibleBox(s, s.nodes[size_t(k)]).contains(cx, cy) &&
                (ground < 0 || drawnAbove(s, ground, k)))
                ground = k;
        if (ground < 0)
            continue;
        const Node& b = s.nodes[size_t(ground)];
        const Box shown = visibleBox(s, b);
        const uint32_t rgb = text.argb & 0xFFFFFF;
        const Box line = visibleGlyphs(s, text);
        const bool cut = cutByEdge(frame, b.rect, shown, ink, line, 0, rgb) ||
                         cutByEdge(frame, b.rect, shown, ink, line, 1, rgb);
        if (cut)
            out.push_back("text cut by the edge of " + named(s, ground, b.rect) + ": " + named(s, t, ink));
    }
}

namespace {

// The share of the box that the boxes cover, sampled on a grid of cells of
// about a point.
float coveredShare(const Box& box, const std::vector<Box>& covers) {
    if (box.empty() || covers.empty())
        return 0.0f;
    const int columns = std::clamp(int(std::ceil(box.width())), 1, 64);
    const int rows = std::clamp(int(std::ceil(box.height())), 1, 24);
    int covered = 0;
    for (int r = 0; r < rows; ++r) {
        const float y = box.y0 + (float(r) + 0.5f) * box.height() / float(rows);
        for (int c = 0; c < columns; ++c) {
            const float x = box.x0 + (float(c) + 0.5f) * box.width() / float(columns);
            covered +=
                std::any_of(covers.begin(), covers.end(), [x, y](const Box& b) { return b.contains(x, y); });
        }
    }
    return float(covered) / float(rows * columns);
}

} // namespace

void checkHiddenTexts(const Snapshot& s, Findings& out) {
    for (int t : inkedTexts(s)) {
        const Node& text = s.nodes[size_t(t)];
        const Box ink = visibleInk(s, text);
        std::vector<Box> covers;
        int largest = -1;
        float largestArea = 0.0f;
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& n = s.nodes[size_t(k)];
            // Marks and their overlays lie over texts by design, or are the
            // markers' check's; a text's inline images lie among its glyphs.
            if (!(n.image || n.drawnButton) || n.overlay || n.marker || n.alpha < kOpaqueAlpha ||
                n.top != text.top || n.world != text.world || !drawnAbove(s, t, k) ||
                (n.inlined && isAncestor(s, t, k)) || scrollsUnder(s, t, k))
                continue;
            const Box cover = visibleBox(s, n).intersect(ink);
            if (cover.empty())
                continue;
            covers.push_back(cover);
            if (cover.area() > largestArea) {
                largest = k;
                largestArea = cover.area();
            }
        }
        const float share = coveredShare(ink, covers);
        if (share > kMaxHiddenShare) {
            char part[32];
            std::snprintf(part, sizeof part, " %d%% under ", int(std::lround(share * 100.0f)));
            out.push_back("text hidden: " + named(s, t, ink) + part +
                          named(s, largest, visibleBox(s, s.nodes[size_t(largest)])));
        }
    }
}

namespace {

int depthOf(const Snapshot& s, int node) {
    int depth = 0;
    for (int at = s.nodes[size_t(node)].parent; at >= 0; at = s.nodes[size_t(at)].parent)
        ++depth;
    return depth;
}

// Whether the icon is of the text's own row: the two meet in the text's
// parent or grandparent, an element below the page's own root (where a
// page's buttons all meet) and no larger than a row (not a popup's paper or
// a map).
bool ofOneRow(const Snapshot& s, int text, int icon) {
    const int parent = s.nodes[size_t(text)].parent;
    const int grandparent = parent >= 0 ? s.nodes[size_t(parent)].parent : -1;
    for (int row : {parent, grandparent})
        if (row >= 0 && isAncestor(s, row, icon))
            return depthOf(s, row) >= 3 && s.nodes[size_t(row)].rect.area() < s.screen.area() * kRowShare;
    return false;
}

} // namespace

void checkTextsOnIcons(const Snapshot& s, Findings& out) {
    const float picture = s.screen.area() * kPictureShare;
    for (int t : inkedTexts(s)) {
        const Node& text = s.nodes[size_t(t)];
        if (text.world || text.overlay || text.marker)
            continue;
        const Box ink = visibleInk(s, text);
        const int holder = holderOf(s, t, capitalsInk(s, text));
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& n = s.nodes[size_t(k)];
            // An icon or a picture under the text: a panel or a plate is a
            // box it lies on, a light tints it, a picture as large as a
            // good part of the screen is a ground.
            if (!n.image || n.panel || n.plate || n.light || n.overlay || n.marker || n.world || n.inlined ||
                n.top != text.top || n.alpha < kFaintAlpha || !drawnAbove(s, k, t) || related(s, t, k) ||
                n.rect.area() >= picture || (holder >= 0 && holder != k && drawnAbove(s, k, holder)) ||
                !ofOneRow(s, t, k))
                continue;
            const Box icon = visibleBox(s, n);
            const Box on = icon.intersect(ink);
            // A caption laid on a picture, the whole of it inside, is the
            // picture's; a picture wider than the text under its middle is
            // its ground. A text on a plate of its own drawn over the icon
            // (a count on a badge) is apart from it.
            if (on.width() < std::max(kMinOverlap, text.capHeight * 0.5f) ||
                on.height() < ink.height() * 0.5f || ink.inside(icon, kSlack) || holder == k)
                continue;
            out.push_back("text on its icon: " + named(s, t, ink) + " on " + named(s, k, icon));
        }
    }
}

void checkUndrawnTexts(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        // Faded on purpose, or scrolled out of its list: not meant to be read.
        if (n.alpha * 255.0f <= float(kDoneAlpha))
            continue;
        if (n.undrawn) {
            const Box box = n.rect.intersect(n.clip).intersect(s.screen);
            if (!box.empty() && !hiddenByAnotherLayer(s, i, box))
                out.push_back("text not drawn: " + named(s, i, n.rect) + ", its sprite hidden");
            continue;
        }
        const Box glyphs = n.glyphs.intersect(n.clip).intersect(s.screen);
        if (n.text && !n.world && !glyphs.empty() && glyphs.intersect(n.drawnClip).empty() &&
            !hiddenByAnotherLayer(s, i, glyphs)) {
            const std::string by = n.drawnClipOwner >= 0
                                       ? named(s, n.drawnClipOwner, s.nodes[size_t(n.drawnClipOwner)].rect)
                                       : n.drawnClip.describe();
            out.push_back("text not drawn: " + named(s, i, n.glyphs) + ", outside the clip of " + by +
                          " over its layers");
        }
    }
}

// ---- The checks of overlays and buttons

void checkOverlayReach(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        // A light's soft edge fades out well inside its box, however large.
        if (!n.marked || !n.image || n.light || n.world || coversTheScreen(s, n))
            continue;
        // The element it is placed by: the nearest one with a box, below the
        // page or popup itself.
        int anchor = n.parent;
        while (anchor > 0 && s.nodes[size_t(anchor)].rect.area() < kSlack * kSlack)
            anchor = s.nodes[size_t(anchor)].parent;
        if (anchor <= 0 || anchor == n.top)
            continue;
        // Twice its anchor's larger side each way: an icon on a thin row may
        // stand taller than the row.
        const Box& a = s.nodes[size_t(anchor)].rect;
        const float cx = (a.x0 + a.x1) * 0.5f, cy = (a.y0 + a.y1) * 0.5f;
        const float half = std::max(a.width(), a.height()) * kMaxOverlayReach * 0.5f;
        const Box reach{cx - half, cy - half, cx + half, cy + half};
        const Box drawn = visibleBox(s, n);
        if (!drawn.empty() && !drawn.inside(reach, kSlack))
            out.push_back("block outgrows: " + named(s, i, drawn) + " past twice its anchor " +
                          named(s, anchor, a));
    }
}

bool GrowthWatch::observe(const void* element, float width, float height) {
    const float area = std::max(width, 0.0f) * std::max(height, 0.0f);
    auto found = std::find_if(mRecords.begin(), mRecords.end(),
                              [element](const auto& entry) { return entry.first == element; });
    if (found == mRecords.end()) {
        mRecords.push_back({element, Record{area, area, 0, true, false}});
        return false;
    }
    Record& record = found->second;
    record.seen = true;
    // A pulse climbs to its peak once and then only returns to it.
    if (area > record.peak * (1.0f + kGrowthStep) + kGrowthStep) {
        record.peak = area;
        ++record.peakRises;
    }
    if (record.reported || record.peakRises < kGrowingFrames || area <= record.firstArea * kGrowthLimit)
        return false;
    record.reported = true;
    return true;
}

void GrowthWatch::endFrame() {
    std::erase_if(mRecords, [](auto& entry) {
        const bool gone = !entry.second.seen;
        entry.second.seen = false;
        return gone;
    });
}

void checkTouchTargets(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        const Box visible = n.hit.intersect(n.clip);
        // A button scrolled out of its list is not there to touch.
        if (!n.button || n.world || visible.empty())
            continue;
        // One its list cuts is as small as it shows; its touch area is cut
        // with it, so the button's own box tells.
        if ((n.hit.width() < kMinTouch || n.hit.height() < kMinTouch) && n.hit.inside(n.clip, kSlack) &&
            n.rect.inside(n.clip, kSlack))
            out.push_back("touch target under 24x24: " + named(s, i, n.hit));
        // A catch area as wide or tall as the screen (a tap beside a
        // popup closes it) is off the screen by design. A corner button's
        // widened touch area may reach past the screen: what is judged is the
        // part a person sees, the button itself.
        const Box drawn = visible.intersect(n.rect);
        const Box body = drawn.empty() ? visible : drawn;
        const Box shown = body.intersect(s.screen);
        const bool catchArea = n.hit.width() >= s.screen.width() || n.hit.height() >= s.screen.height();
        // A row of a list cut by the screen only along the way the list
        // scrolls comes into view as it scrolls.
        const unsigned cut = axesOut(body, s.screen);
        const bool scrollsIn = cut != 0 && (cut & ~n.scrolls) == 0;
        // A tab pinned to the screen's side peeks in from it, its middle by
        // the edge, its whole height and a touch's width on the screen (the
        // side arrows of a layout made for wider screens).
        const float middle = (body.x0 + body.x1) * 0.5f;
        const bool peeksIn =
            cut == 1u && shown.height() >= body.height() - kSlack && shown.width() >= kMinTouch &&
            std::min(std::abs(middle - s.screen.x0), std::abs(middle - s.screen.x1)) <= kMinTouch;
        if (!catchArea && !scrollsIn && !peeksIn &&
            (shown.empty() || shown.width() < std::min(kMinTouch, body.width()) ||
             shown.height() < std::min(kMinTouch, body.height()) ||
             shown.width() * shown.height() * 2.0f < body.width() * body.height()))
            out.push_back("touch target off the screen: " + named(s, i, n.hit));
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& other = s.nodes[size_t(k)];
            if (k != i && other.button && !other.overlay && !other.world && other.top == n.top &&
                drawnAbove(s, i, k) && !related(s, i, k) &&
                visible.inside(other.hit.intersect(other.clip), 0.0f)) {
                out.push_back("touch target covered: " + named(s, i, n.hit) + " under " +
                              named(s, k, other.hit));
                break;
            }
        }
    }
}

namespace {

// Where a player taps a button: the middle of what it shows (its icons and
// label, drawn on it), else of its own box.
Box tapBox(const Snapshot& s, int button) {
    Box content{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = button + 1; i < int(s.nodes.size()) && s.nodes[size_t(i)].parent >= button; ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.parent != button || !(n.image || n.text) || n.overlay || n.marker)
            continue;
        const Box box = visibleBox(s, n);
        if (box.empty())
            continue;
        content = {std::min(content.x0, box.x0), std::min(content.y0, box.y0), std::max(content.x1, box.x1),
                   std::max(content.y1, box.y1)};
    }
    return content.empty() ? visibleBox(s, s.nodes[size_t(button)]) : content;
}

} // namespace

void checkTakenTouches(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        // An inactive control gives its touches away by design.
        if (!n.button || n.world || n.disabled || !(n.drawnButton || n.image) || visibleBox(s, n).empty())
            continue;
        const Box drawn = tapBox(s, i);
        const float cx = (drawn.x0 + drawn.x1) * 0.5f, cy = (drawn.y0 + drawn.y1) * 0.5f;
        // Touches go to the highest button under them first; a marked shade
        // takes them on purpose (a lesson's).
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& other = s.nodes[size_t(k)];
            if (k != i && other.button && !other.world && !other.overlay && other.top == n.top &&
                drawnAbove(s, i, k) && !related(s, i, k) &&
                other.hit.intersect(other.clip).contains(cx, cy)) {
                char middle[48];
                std::snprintf(middle, sizeof middle, " at its middle (%g, %g) by ", std::round(cx),
                              std::round(cy));
                out.push_back("touch taken: " + named(s, i, drawn) + middle + named(s, k, other.hit));
                break;
            }
        }
    }
}

void checkCollapsedBoxes(const Snapshot& s, Findings& out) {
    const float cx = (s.screen.x0 + s.screen.x1) * 0.5f, cy = (s.screen.y0 + s.screen.y1) * 0.5f;
    for (int i = 1; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.world || n.rect.width() >= kSlack || n.rect.height() >= kSlack || n.shownChildren < 2)
            continue;
        const bool atCentre = std::abs(n.rect.x0 - cx) <= kSlack && std::abs(n.rect.y0 - cy) <= kSlack;
        if (n.unsetResizable)
            out.push_back("zero-size box, its screen-resizable mode never set: " + named(s, i, n.rect));
        else if (atCentre)
            out.push_back("zero-size box at the screen's centre, its size never set: " + named(s, i, n.rect));
    }
}

// ---- The checks of layers and lists

namespace {

// Whether an opaque picture drawn above the node lies over the whole of the
// box: what is there is that picture (a paper over the end of a tab tucked
// under it, a toast's panel dropped over the HUD), not the node.
bool coveredAbove(const Snapshot& s, int node, const Box& box) {
    for (int k = 0; k < int(s.nodes.size()); ++k) {
        const Node& c = s.nodes[size_t(k)];
        if (c.image && !c.overlay && !c.marker && !c.world && c.alpha >= kOpaqueAlpha &&
            drawnAbove(s, node, k) && !related(s, node, k) && box.inside(visibleBox(s, c), 0.0f))
            return true;
    }
    return false;
}

} // namespace

void checkOverPageContent(const Snapshot& s, Findings& out) {
    const float picture = s.screen.area() * kPictureShare;
    // A layer with something over the whole screen (a popup's shade, its
    // catch area, a page's ground) stands over what is under it by design.
    std::vector<bool> covering(s.nodes.size(), false);
    for (int i = 1; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if ((n.image || n.button) && n.top >= 0 && !n.world && coversTheScreen(s, n))
            covering[size_t(n.top)] = true;
    }
    for (int x = 1; x < int(s.nodes.size()); ++x) {
        const Node& over = s.nodes[size_t(x)];
        if (!(over.text || over.drawnButton) || over.overlay || over.marker || over.world ||
            over.scrolls != 0 || over.top < 0)
            continue;
        const Box a = over.text ? visibleInk(s, over) : visibleBox(s, over);
        if (a.empty())
            continue;
        for (int y = 1; y < int(s.nodes.size()); ++y) {
            const Node& under = s.nodes[size_t(y)];
            // A page's content: what another layer shows, or what moves
            // under this one with a map or a list it lies over.
            const bool otherLayer = under.top != over.top && under.top >= 0 && !covering[size_t(over.top)];
            const bool movesUnder = under.top == over.top && under.scrolls != 0 && under.clipOwner >= 0 &&
                                    !isAncestor(s, under.clipOwner, x);
            // What a player sees of it: its texts, buttons and pictures (a
            // mission's pin), not its grounds and plates or a bare tap area.
            const bool content = under.text || under.drawnButton ||
                                 (under.image && !under.panel && !under.plate && under.rect.area() < picture);
            if (!(otherLayer || movesUnder) || !content || under.overlay || under.marker || under.world ||
                !drawnAbove(s, y, x) || related(s, x, y))
                continue;
            const Box b = under.text ? visibleInk(s, under) : visibleBox(s, under);
            if (overlapsNotably(a, b) && !hiddenByAnotherLayer(s, y, b) &&
                !coveredAbove(s, y, a.intersect(b))) {
                out.push_back("over the page's content: " + named(s, x, a) + " over " + named(s, y, b));
                break;
            }
        }
    }
}

namespace {

// The node whose content the node moves with along the axis: the outermost
// ancestor (or the node) that moves so, whose parent is the list.
int listOf(const Snapshot& s, int node, unsigned axis) {
    int content = node;
    while (s.nodes[size_t(content)].parent >= 0 &&
           (s.nodes[size_t(s.nodes[size_t(content)].parent)].scrolls & axis) != 0)
        content = s.nodes[size_t(content)].parent;
    return s.nodes[size_t(content)].parent;
}

// Whether a scroll sign is shown on the list towards the side of the box it
// cuts along the axis.
bool signedAt(const Snapshot& s, int list, const Box& cut, unsigned axis) {
    const Box& l = s.nodes[size_t(list)].rect;
    const float middle = axis == 1u ? (l.x0 + l.x1) * 0.5f : (l.y0 + l.y1) * 0.5f;
    const float side = axis == 1u ? (cut.x0 + cut.x1) * 0.5f : (cut.y0 + cut.y1) * 0.5f;
    for (int i = list + 1; i < int(s.nodes.size()) && s.nodes[size_t(i)].parent >= list; ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (!n.sign || !n.image || !isAncestor(s, list, i))
            continue;
        const float at = axis == 1u ? (n.rect.x0 + n.rect.x1) * 0.5f : (n.rect.y0 + n.rect.y1) * 0.5f;
        if ((at - middle) * (side - middle) > 0.0f)
            return true;
    }
    return false;
}

} // namespace

void checkCutLists(const Snapshot& s, Findings& out) {
    std::set<int> reported;
    for (int i = 1; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.scrolls == 0 || !(n.image || n.text || n.drawnButton) || n.overlay || n.marker || n.world)
            continue;
        const Box box = n.text ? n.ink : n.rect;
        const Box shown = visible(s, n, box);
        if (shown.width() < kMinOverlap || shown.height() < kMinOverlap)
            continue;
        for (unsigned axis : {1u, 2u}) {
            if ((n.scrolls & axis) == 0)
                continue;
            const int list = listOf(s, i, axis);
            if (list < 0 || reported.count(list))
                continue;
            // Cut at an end of what the list shows by more than the
            // antialiasing's edge; what a mask of its own cuts inside the
            // list is cut by design.
            const Node& l = s.nodes[size_t(list)];
            const Box view = visibleBox(s, l);
            const float from = axis == 1u ? view.x0 : view.y0, to = axis == 1u ? view.x1 : view.y1;
            const float start = axis == 1u ? box.x0 : box.y0, end = axis == 1u ? box.x1 : box.y1;
            const float shownStart = axis == 1u ? shown.x0 : shown.y0,
                        shownEnd = axis == 1u ? shown.x1 : shown.y1;
            const bool cut = (start < from - kMinOverlap && shownStart <= from + kSlack) ||
                             (end > to + kMinOverlap && shownEnd >= to - kSlack);
            // What is longer than the list shows (a map's ground, the back of
            // the whole content) is cut at every scroll; a view over the whole
            // screen is a map a player drags, going on past its edges; a list
            // set inactive moves by itself (a roll), not by a player's hand.
            if (!cut || end - start >= to - from - kSlack || s.screen.inside(view, kSlack) || l.disabled ||
                signedAt(s, list, shown, axis))
                continue;
            reported.insert(list);
            const bool byScreen = (axesOut(l.rect.intersect(l.clip), s.screen) & axis) != 0 &&
                                  (axesOut(box, s.screen) & axis) != 0;
            out.push_back(
                "cut with no sign: " + named(s, i, box) + " cut by " +
                (byScreen ? std::string("the screen's edge") : "the clip of " + named(s, list, l.rect)));
        }
    }
}

Findings audit(const Snapshot& s, const Frame* frame) {
    Findings out;
    if (s.nodes.empty())
        return out;
    checkTextOverlaps(s, out);
    checkTouchingTexts(s, out);
    checkTextsOnIcons(s, out);
    checkTextClips(s, out);
    checkOffScreenTexts(s, out);
    if (frame && frame->bgra) {
        const std::vector<TextGround> grounds = textGrounds(s, *frame);
        reportLowContrast(s, grounds, out);
        reportSmallFaintTexts(s, grounds, out);
        checkTextEdges(s, *frame, out);
    }
    checkTextSizes(s, out);
    checkMarkersOverTexts(s, frame, out);
    checkTextSpills(s, out);
    checkHiddenTexts(s, out);
    checkUndrawnTexts(s, out);
    checkOverlayReach(s, out);
    checkTouchTargets(s, out);
    checkTakenTouches(s, out);
    checkCollapsedBoxes(s, out);
    checkOverPageContent(s, out);
    checkCutLists(s, out);
    return out;
}

// ---- The driver

bool wantsFramePixels() {
    if (!ui_audit::isEnabled())
        return false;
    gDriver.started = treeState(UIElement::getScreen());
    gDriver.startedKnown = true;
    return gDriver.wants(gDriver.started);
}

void onFrameDrawn(const Frame* frame) {
    if (!ui_audit::isEnabled())
        return;
    const TreeState state = gDriver.startedKnown ? gDriver.started : treeState(UIElement::getScreen());
    gDriver.startedKnown = false;
    for (const UIElement* element : gGrowingNow) {
        String path;
        element->getPath(path, UIElement::getScreen());
        const Rect<float> box = element->getScreenRect();
        reportOnce("block outgrows: " + std::string(path.data()) + " " +
                   boxOf({box.x, box.y}, {box.w, box.h}).describe() + ", growing frame after frame");
    }
    gGrowingNow.clear();
    // A tree is audited once it has held still for a frame, so a popup
    // sliding in is looked at where it stops.
    if (gDriver.wants(state)) {
        gDriver.audited.insert(state.whole());
        gDriver.auditedLayouts.insert(state.layout);
        gDriver.framesSinceAudit = 0;
        for (const std::string& finding : audit(snapshot(UIElement::getScreen()), frame))
            reportOnce(finding);
    } else {
        ++gDriver.framesSinceAudit;
    }
    gDriver.last = state;
}

void setVeiled(bool up) {
    gDriver.veils = std::max(0, gDriver.veils + (up ? 1 : -1));
}

void setTouchHeld(bool held) {
    gDriver.touchHeld = held;
}

void reset() {
    gDriver = Driver();
    gGrowth = GrowthWatch();
    gGrowingNow.clear();
}

} // namespace ui_layout_audit
