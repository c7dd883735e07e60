#include "TolmarEngine/native/ui/ui_layout_audit.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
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
#include "TolmarEngine/native/ui/page_manager.h"
#include "TolmarEngine/native/ui/ui_audit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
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
constexpr float kMinTouch = 24.0f;
constexpr double kMinContrast = 3.0;
// A text's alpha (of 255) at or below which it is faded on purpose.
constexpr uint32_t kDoneAlpha = 128;
// An element this faint is not looked at.
constexpr float kMinAlpha = 0.05f;
// Pixels this close to a text's colour are its glyphs'; the antialiased
// edges spread over many bins and never make the fullest one.
constexpr int kSameColour = 8;
// The clip of an element under no clip.
constexpr Box kUnclipped{-1e9f, -1e9f, 1e9f, 1e9f};

Box boxOf(const glm::vec2& pos, const glm::vec2& size) {
    return {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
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

std::string named(const Snapshot& s, int index, const Box& box) {
    return s.nodes[size_t(index)].path + " " + box.describe();
}

Box visibleGlyphs(const Snapshot& s, const Node& node) {
    return node.glyphs.intersect(node.clip).intersect(s.screen);
}

// Whether an image or button of another page or popup is drawn over the whole
// visible text: that text is hidden as designed, not badly placed.
bool hiddenByAnotherLayer(const Snapshot& s, int text) {
    const Box glyphs = visibleGlyphs(s, s.nodes[size_t(text)]);
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if ((n.image || n.drawnButton) && n.top != s.nodes[size_t(text)].top && drawnAbove(s, text, i) &&
            glyphs.inside(n.rect.intersect(n.clip), 0.0f))
            return true;
    }
    return false;
}

// The texts worth checking: drawn, partly visible, not under another layer.
std::vector<int> readableTexts(const Snapshot& s) {
    std::vector<int> texts;
    for (int i = 0; i < int(s.nodes.size()); ++i)
        if (s.nodes[size_t(i)].text && !visibleGlyphs(s, s.nodes[size_t(i)]).empty() &&
            !hiddenByAnotherLayer(s, i))
            texts.push_back(i);
    return texts;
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
// five bits a channel, the fullest bin's mean. Fails when too little of the
// box is anything but text.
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
    unsigned total = 0;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* px = frame.bgra + size_t(y) * frame.stride + size_t(x0) * 4;
        for (int x = x0; x < x1; ++x, px += 4) {
            ++total;
            const int b = px[0], g = px[1], r = px[2];
            if (std::max({std::abs(r - tr), std::abs(g - tg), std::abs(b - tb)}) <= kSameColour)
                continue;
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
    if (bestCount * 10 >= total) {
        out = uint32_t(sums[best * 3] / bestCount) << 16 | uint32_t(sums[best * 3 + 1] / bestCount) << 8 |
              uint32_t(sums[best * 3 + 2] / bestCount);
    }
    for (unsigned bin : used) {
        counts[bin] = 0;
        sums[bin * 3] = sums[bin * 3 + 1] = sums[bin * 3 + 2] = 0;
    }
    return bestCount * 10 >= total;
}

bool looked(const UIElement* element) {
    return !element->isDeleted() && element->isShown() && element->isScreenUnits() &&
           element->getAlpha() * element->getFadeAlpha() >= kMinAlpha;
}

// The axes a box sticks out of `bound` along, as Node::scrolls counts them.
unsigned axesOut(const Box& box, const Box& bound) {
    return (box.x0 < bound.x0 - kSlack || box.x1 > bound.x1 + kSlack ? 1u : 0u) |
           (box.y0 < bound.y0 - kSlack || box.y1 > bound.y1 + kSlack ? 2u : 0u);
}

std::set<unsigned> gScrollingPropTypes;

bool hasScrollingProp(const UIElement* element) {
    for (const UIProp* prop = element->getFirstProp(); prop; prop = prop->getNext())
        if (gScrollingPropTypes.count(prop->getType()))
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

void snapshotInto(UIElement* element, int parent, const Box& parentClip, int parentClipOwner, bool overlay,
                  Snapshot& s) {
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
    const Rect<float> rect = element->getScreenRect();
    node.rect = {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
    node.clip = parentClip;
    node.clipOwner = parentClipOwner;
    // Drawn above a clip's layers (a card's button hanging below its strip),
    // the element is not cut by it.
    while (node.clipOwner >= 0) {
        const Node& owner = s.nodes[size_t(node.clipOwner)];
        if (node.z <= owner.z + owner.clipLayers)
            break;
        node.clip = owner.parent < 0 ? kUnclipped : s.nodes[size_t(owner.parent)].clip;
        node.clipOwner = owner.parent < 0 ? -1 : s.nodes[size_t(owner.parent)].clipOwner;
    }
    node.scrolls = parent < 0 ? 0u : s.nodes[size_t(parent)].scrolls;
    if (parent >= 0) {
        if (const UIPScroller* scroller = element->getParent()->findProp<UIPScroller>())
            node.scrolls |= scroller->getScrollType() == UIPScroller::Horz   ? 1u
                            : scroller->getScrollType() == UIPScroller::Vert ? 2u
                                                                             : 3u;
        else if (hasScrollingProp(element->getParent()))
            node.scrolls |= 3u;
    }
    if (element->hasProp<UIPClipRect>() || element->hasProp<UIPScroller>() || hasScrollingProp(element)) {
        node.clip = node.clip.intersect(node.rect);
        node.clipOwner = index;
        const UIPClipRect* clipRect = element->findProp<UIPClipRect>();
        const UIPScroller* scroller = element->findProp<UIPScroller>();
        node.clipLayers =
            clipRect ? clipRect->getLayerSpan() : scroller ? scroller->getLayerSpan() : INT_MAX / 2;
    }
    node.overlay = overlay || element->hasProp<UIPOverlay>();
    const bool drawn = !onHiddenLayer(node.z);
    node.image = drawn && (element->hasProp<UIPImage>() || element->hasProp<UIPScaledBg>() ||
                           element->hasProp<UIPImageAnim>());
    if (const UIPButton* button = drawn ? element->findProp<UIPButton>() : nullptr) {
        node.button = true;
        const Rect<float> hit = button->getTouchRect();
        node.hit = {hit.x, hit.y, hit.x + hit.w, hit.y + hit.h};
        node.drawnButton = button->getSprite() && button->getSprite()->isVisible();
    }
    if (const UIPScreenResizable* resizable = element->findProp<UIPScreenResizable>())
        node.unsetResizable = resizable->getMode() == UIPScreenResizable::Keep;
    if (const UIPText* text = drawn ? element->findProp<UIPText>() : nullptr) {
        if (const Sprite* sprite = text->getTextSprite(); sprite && sprite->isVisible()) {
            node.text = true;
            node.glyphs = boxOf(sprite->getPosition(), sprite->getSize());
            const float alpha =
                float(text->getColor() >> 24) / 255.0f * element->getAlpha() * element->getFadeAlpha();
            node.argb = uint32_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)) << 24 |
                        (text->getColor() & 0xFFFFFF);
            // A drop shadow edges the glyphs as an outline does.
            node.outlined = text->hasOutline() || text->getShadowSprite() != nullptr;
            // A card greyed out whole (sold out, locked) is as inactive as a disabled control.
            node.disabled = element->isDisabled() || element->getSaturation() == 0.0f;
        }
    }
    const Box clip = node.clip;
    const int clipOwner = node.clipOwner;
    const bool overlaid = node.overlay;
    s.nodes[size_t(index)] = std::move(node);
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext()) {
        if (!looked(child))
            continue;
        ++s.nodes[size_t(index)].shownChildren;
        snapshotInto(child, index, clip, clipOwner, overlaid, s);
    }
}

// A tree's state as the audit tells it apart: its elements, their order,
// fades and texts (the layout), and where they stand (the geometry).
struct TreeState {
    uint64_t layout = 14695981039346656037ull;
    uint64_t geometry = 14695981039346656037ull;
    bool operator==(const TreeState&) const = default;
    uint64_t whole() const { return layout ^ (geometry * 0x9E3779B97F4A7C15ull); }
};

void hashInto(UIElement* element, TreeState& state) {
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
    for (UIElement* child = element->getFirstChild(); child; child = child->getNext())
        if (looked(child))
            hashInto(child, state);
}

TreeState treeState(UIElement* root) {
    TreeState state;
    if (root)
        hashInto(root, state);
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
    std::set<std::string> reported;

    bool wants(const TreeState& state) const {
        return veils == 0 && state == last && !audited.contains(state.whole()) &&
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

Snapshot snapshot(UIElement* root) {
    Snapshot s;
    if (!root)
        return s;
    s.screen = boxOf(root->getAbsPos(), root->getSize());
    snapshotInto(root, -1, kUnclipped, -1, false, s);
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

// ---- The checks

void checkTextOverlaps(const Snapshot& s, Findings& out) {
    const std::vector<int> texts = readableTexts(s);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box a = visibleGlyphs(s, s.nodes[size_t(texts[i])]);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box b = visibleGlyphs(s, s.nodes[size_t(texts[j])]);
            // A marked lock's caption is meant to lie over the card's texts.
            const int upper = drawnAbove(s, texts[i], texts[j]) ? texts[j] : texts[i];
            if (overlapsNotably(a, b) && !related(s, texts[i], texts[j]) && !s.nodes[size_t(upper)].overlay)
                out.push_back("texts overlap: " + named(s, texts[i], a) + " and " + named(s, texts[j], b));
        }
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& n = s.nodes[size_t(k)];
            if (!(n.image || n.drawnButton) || n.overlay || n.top != s.nodes[size_t(texts[i])].top ||
                !drawnAbove(s, texts[i], k) || related(s, texts[i], k))
                continue;
            const Box cover = n.rect.intersect(n.clip).intersect(s.screen);
            if (overlapsNotably(a, cover))
                out.push_back(std::string(n.image ? "image" : "button") +
                              " over text: " + named(s, k, cover) + " over " + named(s, texts[i], a));
        }
    }
}

void checkTextClips(const Snapshot& s, Findings& out) {
    for (int i : readableTexts(s)) {
        const Node& n = s.nodes[size_t(i)];
        if (axesOut(n.glyphs, n.clip) & ~n.scrolls) {
            const std::string by =
                n.clipOwner == i ? std::string("its own clip")
                                 : "the clip of " + named(s, n.clipOwner, s.nodes[size_t(n.clipOwner)].rect);
            out.push_back("text cut by " + by + ": " + named(s, i, n.glyphs));
        } else if (axesOut(n.glyphs, s.screen) & ~n.scrolls) {
            out.push_back("text cut by the screen: " + named(s, i, n.glyphs));
        }
    }
}

// Whether a marked shade as big as the screen is drawn over the text: what
// lies under it is dimmed by design, behind a popup or a menu.
bool underAShade(const Snapshot& s, int text) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.image && n.overlay && s.screen.inside(n.rect.intersect(n.clip), kSlack) &&
            drawnAbove(s, text, i) && !related(s, text, i))
            return true;
    }
    return false;
}

// Whether a marked overlay is drawn over the whole of the text's box.
bool underAnOverlay(const Snapshot& s, int text, const Box& glyphs) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.image && n.overlay && drawnAbove(s, text, i) && !related(s, text, i) &&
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

void checkTextContrast(const Snapshot& s, const Frame& frame, Findings& out) {
    if (!frame.bgra)
        return;
    for (int i : readableTexts(s)) {
        const Node& n = s.nodes[size_t(i)];
        // An outline draws its own ground; an inactive control's label is
        // faded to say so, as is a text faded to half or less with its card
        // (a reward collected, an item done with).
        if (n.outlined || n.disabled || (n.argb >> 24) <= kDoneAlpha || underAShade(s, i))
            continue;
        const Box glyphs = visibleGlyphs(s, n);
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
        const double ratio = contrastRatio(drawn, behind);
        if (ratio < kMinContrast) {
            char what[96];
            std::snprintf(what, sizeof what, "low contrast %.2f:1 (text #%06X on #%06X): ", ratio,
                          unsigned(drawn), unsigned(behind));
            out.push_back(what + named(s, i, glyphs));
        }
    }
}

void checkTouchTargets(const Snapshot& s, Findings& out) {
    for (int i = 0; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        const Box visible = n.hit.intersect(n.clip);
        // A button scrolled out of its list is not there to touch.
        if (!n.button || visible.empty())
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
        if (!catchArea && !scrollsIn && (shown.empty() || shown.width() < std::min(kMinTouch, body.width()) ||
                           shown.height() < std::min(kMinTouch, body.height()) ||
                           shown.width() * shown.height() * 2.0f < body.width() * body.height()))
            out.push_back("touch target off the screen: " + named(s, i, n.hit));
        for (int k = 0; k < int(s.nodes.size()); ++k) {
            const Node& other = s.nodes[size_t(k)];
            if (k != i && other.button && !other.overlay && other.top == n.top && drawnAbove(s, i, k) &&
                !related(s, i, k) && visible.inside(other.hit.intersect(other.clip), 0.0f)) {
                out.push_back("touch target covered: " + named(s, i, n.hit) + " under " +
                              named(s, k, other.hit));
                break;
            }
        }
    }
}

void checkCollapsedBoxes(const Snapshot& s, Findings& out) {
    const float cx = (s.screen.x0 + s.screen.x1) * 0.5f, cy = (s.screen.y0 + s.screen.y1) * 0.5f;
    for (int i = 1; i < int(s.nodes.size()); ++i) {
        const Node& n = s.nodes[size_t(i)];
        if (n.rect.width() >= kSlack || n.rect.height() >= kSlack || n.shownChildren < 2)
            continue;
        const bool atCentre = std::abs(n.rect.x0 - cx) <= kSlack && std::abs(n.rect.y0 - cy) <= kSlack;
        if (n.unsetResizable)
            out.push_back("zero-size box, its screen-resizable mode never set: " + named(s, i, n.rect));
        else if (atCentre)
            out.push_back("zero-size box at the screen's centre, its size never set: " + named(s, i, n.rect));
    }
}

Findings audit(const Snapshot& s, const Frame* frame) {
    Findings out;
    if (s.nodes.empty())
        return out;
    checkTextOverlaps(s, out);
    checkTextClips(s, out);
    if (frame)
        checkTextContrast(s, *frame, out);
    checkTouchTargets(s, out);
    checkCollapsedBoxes(s, out);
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
    // A tree is audited once it has held still for a frame, so a popup
    // sliding in is looked at where it stops.
    if (gDriver.wants(state)) {
        gDriver.audited.insert(state.whole());
        gDriver.auditedLayouts.insert(state.layout);
        gDriver.framesSinceAudit = 0;
        for (const std::string& finding : audit(snapshot(UIElement::getScreen()), frame))
            if (gDriver.reported.insert(finding).second)
                ui_audit::report(where(finding), finding);
    } else {
        ++gDriver.framesSinceAudit;
    }
    gDriver.last = state;
}

void setVeiled(bool up) {
    gDriver.veils = std::max(0, gDriver.veils + (up ? 1 : -1));
}

void reset() {
    gDriver = Driver();
}

} // namespace ui_layout_audit
