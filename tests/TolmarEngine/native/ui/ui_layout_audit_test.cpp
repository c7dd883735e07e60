// The layout audit's checks on small hand-made trees (one that must report,
// one that must not, for each check), its reading of a real element tree and
// its driver's timing: a changed tree is audited once it holds still.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

namespace {

using namespace ui_layout_audit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A 1024 × 768 screen with one page ("page") under it; nodes are added under
// a parent by index, drawn in the order added unless z says otherwise.
struct Tree {
    Snapshot s;

    Tree() {
        s.screen = {0, 0, 1024, 768};
        s.nodes.push_back(node("screen", -1, s.screen));
        add("page", 0, s.screen);
    }
    static Node node(const std::string& path, int parent, Box rect) {
        Node n;
        n.path = path;
        n.parent = parent;
        n.rect = rect;
        n.clip = {-1e9f, -1e9f, 1e9f, 1e9f};
        return n;
    }
    int add(const std::string& name, int parent, Box rect) {
        Node n = node(parent == 0 ? name : s.nodes[size_t(parent)].path + "." + name, parent, rect);
        n.top = parent <= 0 ? int(s.nodes.size()) : s.nodes[size_t(parent)].top;
        n.clip = s.nodes[size_t(parent)].clip;
        n.clipOwner = s.nodes[size_t(parent)].clipOwner;
        n.overlay = s.nodes[size_t(parent)].overlay;
        n.marker = s.nodes[size_t(parent)].marker;
        n.scrolls = s.nodes[size_t(parent)].scrolls;
        ++s.nodes[size_t(parent)].shownChildren;
        s.nodes.push_back(n);
        return int(s.nodes.size()) - 1;
    }
    // Its ink fills its line's box, its capitals readable.
    int text(const std::string& name, int parent, Box glyphs, uint32_t argb = 0xFFFFFFFF) {
        const int i = add(name, parent, glyphs);
        s.nodes[size_t(i)].text = true;
        s.nodes[size_t(i)].glyphs = glyphs;
        s.nodes[size_t(i)].ink = glyphs;
        s.nodes[size_t(i)].capHeight = s.nodes[size_t(i)].renderedCap = 12.0f;
        s.nodes[size_t(i)].argb = argb;
        return i;
    }
    int panel(const std::string& name, int parent, Box rect) {
        const int i = image(name, parent, rect);
        s.nodes[size_t(i)].panel = true;
        return i;
    }
    // A marked overlay's image: a glow, a badge.
    int overlay(const std::string& name, int parent, Box rect) {
        const int i = image(name, parent, rect);
        s.nodes[size_t(i)].marked = s.nodes[size_t(i)].overlay = true;
        return i;
    }
    int image(const std::string& name, int parent, Box rect) {
        const int i = add(name, parent, rect);
        s.nodes[size_t(i)].image = true;
        return i;
    }
    int button(const std::string& name, int parent, Box rect) {
        const int i = add(name, parent, rect);
        s.nodes[size_t(i)].button = true;
        s.nodes[size_t(i)].hit = rect;
        return i;
    }
    int clip(const std::string& name, int parent, Box rect) {
        const int i = add(name, parent, rect);
        s.nodes[size_t(i)].clip = s.nodes[size_t(i)].clip.intersect(rect);
        s.nodes[size_t(i)].clipOwner = i;
        return i;
    }
    Node& operator[](int i) { return s.nodes[size_t(i)]; }
};

template <class Check> Findings run(const Tree& tree, Check check) {
    Findings out;
    check(tree.s, out);
    return out;
}

TEST(UiLayoutAuditTest, TextsOverTextsAndImagesAreReportedUnlessRelatedOrMarked) {
    Tree t;
    t.text("cost", 1, {100, 100, 160, 120});
    t.text("needed", 1, {140, 110, 300, 130});
    t.text("apart", 1, {400, 100, 460, 120});
    const int label = t.text("label", 1, {400, 200, 460, 220});
    t.image("lock", 1, {430, 190, 470, 230});
    // A tap area over a row draws nothing; a button with a face does.
    t.button("tapArea", 1, {400, 200, 460, 220});
    const int refresh = t.button("refresh", 1, {80, 95, 120, 125});
    t[refresh].drawnButton = true;
    // Behind the text, the text's own icon child, a marked badge: not faults.
    const int bg = t.image("bg", 1, {0, 0, 1024, 768});
    t[bg].z = -1;
    t.image("icon", label, {402, 202, 420, 218});
    t.image("justTouching", 1, {100, 117, 130, 140});
    const int badge = t.image("badge", 1, {440, 100, 470, 130});
    t[badge].overlay = true;
    // A marked lock's caption drawn over the card's points, and a text drawn
    // over that caption: only the latter is a fault.
    t.text("points", 1, {600, 100, 660, 120});
    const int lock = t.image("lock2", 1, {590, 90, 700, 200});
    t[lock].overlay = true;
    t.text("needed", lock, {590, 95, 700, 130});
    t.text("onTop", 1, {680, 120, 760, 140});
    // A name over its value, their lines 18 apart and 22 tall: the boxes
    // meet, the glyphs' ink does not.
    const int name = t.text("name", 1, {800, 300, 900, 322});
    const int value = t.text("value", 1, {800, 318, 840, 340});
    t[name].ink = {801, 304, 899, 321};
    t[value].ink = {801, 323, 839, 335};
    const Findings out = run(t, checkTextOverlaps);
    EXPECT_THAT(out, ElementsAre(HasSubstr("texts overlap: page.cost [100,100 60x20] and "
                                           "page.needed [140,110 160x20]"),
                                 HasSubstr("button over text: page.refresh [80,95 40x30] over page.cost"),
                                 HasSubstr("image over text: page.lock"),
                                 HasSubstr("texts overlap: page.lock2.needed [590,95 110x35] and "
                                           "page.onTop")));
}

TEST(UiLayoutAuditTest, ATextWrittenOverATextItHoldsIsReportedButNotWhatItLaysOutAmongItsGlyphs) {
    Tree t;
    // A row's name holding its value, set at the row's right end, which the
    // name shrunk to its own width ends under; a name and a count beside it.
    const int perHour = t.text("perHour", 1, {100, 100, 175, 125});
    t[perHour].ink = {101, 105, 174, 121};
    const int value = t.text("value", perHour, {25, 100, 175, 125});
    t[value].ink = {152, 105, 174, 120};
    const int name = t.text("name", 1, {300, 100, 380, 125});
    t[t.text("count", name, {385, 100, 420, 125})].ink = {386, 105, 419, 120};
    // A template's text laid out among the glyphs of the text holding it.
    const int title = t.text("title", 1, {500, 100, 640, 125});
    const int box = t.add("emb_1", title, {540, 100, 580, 125});
    t[box].inlined = true;
    t.text("amount", box, {540, 100, 580, 125});
    EXPECT_THAT(run(t, checkTextOverlaps),
                ElementsAre(HasSubstr("texts overlap: page.perHour [100,100 75x25] and "
                                      "page.perHour.value [25,100 150x25]")));
}

TEST(UiLayoutAuditTest, TextsWhollyOffTheScreenAreReportedButNotRowsOrMapLabelsMovedAway) {
    Tree t;
    t.text("below", 1, {400, 829, 560, 854});
    t.text("left", 1, {-200, 100, -20, 125});
    // Half on the screen: the clip check's.
    t.text("halfOut", 1, {1000, 10, 1100, 30});
    // A row its list scrolled away, a label the map's camera moved away, a
    // text of nothing but spaces.
    const int rows = t.clip("rows", 1, {100, 100, 400, 700});
    const int row = t.add("row", rows, {100, 800, 400, 860});
    t[row].scrolls = 2;
    t.text("rowName", row, {110, 810, 300, 835});
    t[t.text("port", 1, {1200, 300, 1280, 320})].world = true;
    t[t.text("blank", 1, {0, 800, 40, 820})].ink = Box();
    EXPECT_THAT(run(t, checkOffScreenTexts),
                ElementsAre(HasSubstr("text off the screen: page.below [400,829 160x25]"),
                            HasSubstr("text off the screen: page.left [-200,100 180x25]")));
}

TEST(UiLayoutAuditTest, TextsUnderAnotherLayersCoverAreLeftOut) {
    Tree t;
    t.text("title", 1, {100, 100, 200, 120});
    const int popup = t.add("popup", 0, t.s.screen);
    t[popup].z = 100;
    const int dim = t.image("dim", popup, t.s.screen);
    t[dim].z = 100;
    const int caption = t.text("caption", popup, {100, 100, 200, 120});
    t[caption].z = 101;
    EXPECT_THAT(run(t, checkTextOverlaps), IsEmpty());
    EXPECT_THAT(run(t, checkTextClips), IsEmpty());
}

TEST(UiLayoutAuditTest, TextsCutByAClipOrTheScreenAreReported) {
    Tree t;
    const int list = t.clip("list", 1, {100, 100, 300, 300});
    t.text("inside", list, {110, 110, 200, 130});
    t.text("cut", list, {90, 140, 200, 160});
    t.text("scrolledOut", list, {110, 400, 200, 420});
    t.text("offScreen", 1, {1000, 10, 1100, 30});
    // A vertical list's rows are cut at its ends as it scrolls; across, they are not.
    const int rows = t.clip("rows", 1, {500, 100, 700, 300});
    const int row = t.add("row", rows, {500, 280, 700, 320});
    t[row].scrolls = 2;
    t.text("lastRow", row, {510, 290, 600, 310});
    t.text("tooWide", row, {480, 250, 600, 270});
    const Findings out = run(t, checkTextClips);
    EXPECT_THAT(out, ElementsAre(HasSubstr("text cut by the clip of page.list [100,100 200x200]: "
                                           "page.list.cut [90,140 110x20]"),
                                 HasSubstr("text cut by the screen: page.offScreen"),
                                 HasSubstr("text cut by the clip of page.rows [500,100 200x200]: "
                                           "page.rows.row.tooWide")));
}

TEST(UiLayoutAuditTest, ContrastIsTheWcagRatio) {
    EXPECT_NEAR(contrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(0xFFFFFF, 0x777777), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(0x123456, 0x123456), 1.0, 1e-9);
}

TEST(UiLayoutAuditTest, FaintTextsAreFoundFromThePixelsBehindThem) {
    // A 2× frame: dark grey on the left half, white on the right, each box
    // with a few pixels of its text's colour as glyphs; under them a row of
    // heavy white glyphs on the dark grey, white beside them.
    constexpr int kW = 200, kH = 60;
    std::vector<uint8_t> pixels(size_t(kW * kH * 4));
    const auto paint = [&](int x, int y, uint32_t rgb) {
        uint8_t* px = &pixels[size_t((y * kW + x) * 4)];
        px[0] = rgb & 0xFF, px[1] = (rgb >> 8) & 0xFF, px[2] = (rgb >> 16) & 0xFF, px[3] = 255;
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            paint(x, y, x < kW / 2 ? 0x333333 : 0xFFFFFF);
    for (int x = 10; x < 30; ++x)
        paint(x, 10, 0x555555), paint(x + 100, 10, 0x000000);
    for (int y = 40; y < kH; ++y)
        for (int x = 0; x < kW / 2; ++x)
            if (x % 5 != 0)
                paint(x, y, 0xFFFFFF);
    const Frame frame{pixels.data(), kW, kH, size_t(kW * 4), 2.0f};

    Tree t;
    t.s.screen = {0, 0, 100, 30};
    t.text("enemyPower", 1, {2, 2, 48, 18}, 0xFF555555);
    t.text("reward", 1, {52, 2, 98, 18}, 0xFF000000);
    // Partly transparent black on white blends to grey: still readable.
    t.text("faded", 1, {52, 2, 98, 18}, 0xC0000000);
    const int outlined = t.text("outlined", 1, {2, 2, 48, 18}, 0xFF444444);
    t[outlined].outlined = true;
    // A disabled button's label, greyed like the left half.
    const int inactive = t.text("inactive", 1, {2, 2, 48, 18}, 0xFF444444);
    t[inactive].disabled = true;
    // A collected reward's amount, faded to half with its card.
    t.text("collected", 1, {2, 2, 48, 18}, 0x80555555);
    // A faint counter that a toast, a layer of its own, lies over in part:
    // what shows around its glyphs is the toast, not its ground.
    t.text("money", 1, {52, 2, 98, 18}, 0xFFEEEEEE);
    const int toast = t.add("toast", 0, {60, 0, 100, 20});
    t[toast].z = 100;
    t[t.image("panel", toast, {60, 0, 100, 20})].z = 100;
    // A title of its panel's own colour: nothing else shows where it lies.
    t.text("title", 1, {52, 20, 98, 30}, 0xFFFFFFFF);
    // Glyphs that fill most of their box, the ground showing between them.
    t.text("heavy", 1, {2, 20, 48, 30}, 0xFFFFFFFF);
    Findings out;
    checkTextContrast(t.s, frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("low contrast 1.69:1 (text #555555 on #333333): "
                                           "page.enemyPower [2,2 46x16]"),
                                 HasSubstr("low contrast 1.00:1 (text #FFFFFF on #FFFFFF): page.title")));

    // A tap's flash, a light of a layer of its own, over part of that faint
    // text: what shows there is the flash.
    Tree tapped;
    tapped.s.screen = t.s.screen;
    tapped.text("enemyPower", 1, {2, 2, 48, 18}, 0xFF555555);
    const int flash = tapped.add("TapFX", 0, {30, 0, 60, 30});
    tapped[flash].z = 200;
    tapped[flash].image = tapped[flash].light = tapped[flash].overlay = true;
    out.clear();
    checkTextContrast(tapped.s, frame, out);
    EXPECT_THAT(out, IsEmpty());
}

TEST(UiLayoutAuditTest, AGroundIsReadWhereTheInkLiesNotInTheLinesMargins) {
    // A cream frame with a dark bar across rows 5..14 under the left text's
    // 20-row line box, and a thin one across rows 1..3 under the right one's.
    constexpr int kW = 100, kH = 20;
    std::vector<uint8_t> pixels(size_t(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool bar = x < 50 ? y >= 5 && y < 15 : y >= 1 && y < 4;
            uint8_t* px = &pixels[size_t((y * kW + x) * 4)];
            px[0] = bar ? 0x50 : 0xA0, px[1] = bar ? 0x64 : 0xC8, px[2] = bar ? 0x6E : 0xDC, px[3] = 255;
        }
    const Frame frame{pixels.data(), kW, kH, size_t(kW * 4), 1.0f};
    Tree t;
    t.s.screen = {0, 0, 100, 20};
    t.text("onTheBar", 1, {2, 0, 48, 20});
    t.text("overTheEdge", 1, {52, 0, 98, 20});
    Findings out;
    checkTextContrast(t.s, frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("(text #FFFFFF on #DCC8A0): page.overTheEdge")));
}

// A frame of one colour, rectangles painted over it, one pixel a point.
struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;
    Canvas(int w, int h, uint32_t rgb) : width(w), height(h), pixels(size_t(w * h * 4)) {
        fill({0, 0, float(w), float(h)}, rgb);
    }
    void fill(const Box& box, uint32_t rgb) {
        for (int y = int(box.y0); y < int(box.y1); ++y)
            for (int x = int(box.x0); x < int(box.x1); ++x) {
                uint8_t* px = &pixels[size_t((y * width + x) * 4)];
                px[0] = rgb & 0xFF, px[1] = (rgb >> 8) & 0xFF, px[2] = (rgb >> 16) & 0xFF, px[3] = 255;
            }
    }
    Frame frame() const { return {pixels.data(), width, height, size_t(width * 4), 1.0f}; }
};

TEST(UiLayoutAuditTest, AStretchOfATextFaintOnTheGroundItRunsOntoIsReported) {
    // Cream paper; a green square under the middle of a white caption whose
    // ends run onto the paper. Below, a dark header band whose light title,
    // its line as tall as the band, sets a word apart in a light blue that
    // is no colour of the paper around the band.
    Canvas canvas(300, 90, 0xF5EBCD);
    canvas.fill({100, 0, 200, 40}, 0x6E9B3C);
    canvas.fill({0, 44, 300, 80}, 0x33291A);
    canvas.fill({200, 52, 240, 72}, 0xAEE5FE);
    Tree t;
    t.s.screen = {0, 0, 300, 90};
    const int caption = t.text("caption", 1, {60, 10, 240, 30});
    t[caption].capHeight = 8.0f;
    t.text("onSquare", 1, {110, 10, 190, 30});
    t.text("title", 1, {40, 44, 260, 80}, 0xFFEEDCB9);
    Findings out;
    checkTextContrast(t.s, canvas.frame(), out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("low contrast in part 1.19:1 (text #FFFFFF on #F5EBCD) at "
                                           "[60,14 16x12]: page.caption [60,10 180x20]")));
}

TEST(UiLayoutAuditTest, TheSeenEdgeOfTheBoxATextIsDrawnOnRunningThroughItsGlyphsIsReported) {
    // Cream paper under three dark header bars 20 high; the middle one's
    // bar is drawn in the paper's colour, so its edge is not seen.
    Canvas canvas(300, 70, 0xF5EBCD);
    canvas.fill({0, 0, 100, 20}, 0x33291A);
    canvas.fill({200, 0, 300, 20}, 0x33291A);
    Tree t;
    t.s.screen = {0, 0, 300, 70};
    // Titles whose descenders hang 4 points below their bars, and one
    // inside its bar.
    const int header = t.panel("header", 1, {0, 0, 100, 20});
    t[t.text("title", header, {10, 2, 90, 26}, 0xFFEEDCB9)].ink = {12, 4, 88, 24};
    const int plain = t.panel("plain", 1, {100, 0, 200, 20});
    t[t.text("title", plain, {110, 2, 190, 26}, 0xFFEEDCB9)].ink = {112, 4, 188, 24};
    const int short_ = t.panel("short", 1, {200, 0, 300, 20});
    t[t.text("title", short_, {210, 2, 290, 18}, 0xFFEEDCB9)].ink = {212, 4, 288, 16};
    // A name on the paper under a bar's corner: the paper is what it is
    // drawn on.
    t[t.text("name", 1, {60, 22, 140, 40}, 0xFF282014)].ink = {62, 24, 138, 38};
    // A label over the seamless join of two plates of one colour, its
    // glyphs' dark shadow lying along the join: the join is not seen.
    canvas.fill({150, 38, 250, 64}, 0x3C3228);
    canvas.fill({196, 46, 200, 56}, 0x101010);
    t.panel("left", 1, {150, 38, 200, 64});
    t.panel("right", 1, {200, 38, 250, 64});
    t[t.text("label", 1, {170, 44, 230, 58})].ink = {172, 46, 228, 56};
    Findings out;
    checkTextEdges(t.s, canvas.frame(), out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("text cut by the edge of page.header [0,0 100x20]: "
                                           "page.header.title [12,4 76x20]")));

    // A caption centred on a green square, its ends over the paper beside it.
    Canvas square(300, 60, 0xF5EBCD);
    square.fill({100, 0, 200, 60}, 0x6E9B3C);
    Tree onSquare;
    onSquare.s.screen = {0, 0, 300, 60};
    onSquare.image("wreath", 1, {100, 0, 200, 60});
    onSquare[onSquare.text("caption", 1, {60, 20, 240, 40})].ink = {61, 24, 239, 36};
    out.clear();
    checkTextEdges(onSquare.s, square.frame(), out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("text cut by the edge of page.wreath [100,0 100x60]: "
                                           "page.caption [61,24 178x12]")));
}

TEST(UiLayoutAuditTest, TextsDimmedByAMarkedShadeOverTheScreenAreLeftOut) {
    std::vector<uint8_t> pixels(size_t(100 * 20 * 4));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 4 == 3 ? 255 : 0x33;
    // A few pixels of each text's ink, which a glow lets through.
    for (int x : {10, 11, 60, 61})
        std::fill_n(&pixels[size_t((10 * 100 + x) * 4)], 3, uint8_t(0x55));
    const Frame frame{pixels.data(), 100, 20, size_t(100 * 4), 1.0f};
    const auto dim = [&frame](bool marked, Box shade) {
        Tree t;
        t.s.screen = {0, 0, 100, 20};
        t.text("dimmed", 1, {2, 2, 48, 18}, 0xFF555555);
        t[t.image("shade", 1, shade)].overlay = marked;
        t.text("onTop", 1, {52, 2, 98, 18}, 0xFF555555);
        Findings out;
        checkTextContrast(t.s, frame, out);
        return out;
    };
    EXPECT_THAT(dim(true, {0, 0, 100, 20}), ElementsAre(HasSubstr("page.onTop")));
    EXPECT_THAT(dim(false, {0, 0, 100, 20}), ElementsAre(HasSubstr("page.dimmed"), HasSubstr("page.onTop")))
        << "an unmarked image is a ground";
    EXPECT_THAT(dim(true, {0, 0, 60, 20}), ElementsAre(HasSubstr("page.dimmed"), HasSubstr("page.onTop")))
        << "a marked glow is no shade";

    // A marked menu dropped over a row's number, none of whose ink shows
    // through: the number is hidden, not faint.
    Tree t;
    t.s.screen = {0, 0, 100, 20};
    t.text("underMenu", 1, {80, 2, 98, 18}, 0xFF555555);
    t[t.image("menu", 1, {75, 0, 100, 20})].overlay = true;
    Findings out;
    checkTextContrast(t.s, frame, out);
    EXPECT_THAT(out, IsEmpty());
}

TEST(UiLayoutAuditTest, SmallOffScreenAndCoveredButtonsAreReported) {
    Tree t;
    t.button("ok", 1, {100, 100, 200, 140});
    t.button("tiny", 1, {300, 100, 320, 140});
    const int padded = t.button("padded", 1, {340, 100, 350, 110});
    t[padded].hit = {330, 90, 360, 120};
    t.button("tab", 1, {400, 750, 500, 790});
    // Mostly on the screen, or a catch area beside a popup: not faults.
    t.button("close", 1, {950, -8, 1030, 72});
    // A corner button whose widened touch area reaches past the screen.
    const int corner = t.button("pause", 1, {-6, 696, 74, 776});
    t[corner].hit = {-46, 656, 114, 816};
    t.button("besidePopup", 1, {-905, 0, 119, 768});
    // A side arrow peeking in, its middle by the edge; one gone farther is out.
    t.button("nextArrow", 1, {992, 340, 1072, 460});
    t.button("pastTheSide", 1, {-90, 200, 30, 260});
    t.button("under", 1, {600, 100, 650, 140});
    t.button("over", 1, {590, 90, 700, 150});
    const int list = t.clip("list", 1, {100, 300, 300, 400});
    t.button("scrolledOut", list, {100, 500, 200, 540});
    t.button("halfShown", list, {100, 380, 200, 420});
    // The engine cuts a row's touch area to its list, as far as it shows.
    const int cut = t.button("cutByTheList", list, {100, 390, 200, 430});
    t[cut].hit = {100, 390, 200, 400};
    // The last card of a row that scrolls across, cut by the screen's edge.
    const int row = t.add("row", 1, {0, 500, 1200, 600});
    t[row].scrolls = 1u;
    t.button("lastCard", row, {1000, 520, 1160, 590});
    const Findings out = run(t, checkTouchTargets);
    EXPECT_THAT(out, ElementsAre(HasSubstr("touch target under 24x24: page.tiny [300,100 20x40]"),
                                 HasSubstr("touch target off the screen: page.tab"),
                                 HasSubstr("touch target off the screen: page.pastTheSide"),
                                 HasSubstr("touch target covered: page.under [600,100 50x40] under "
                                           "page.over")));
}

TEST(UiLayoutAuditTest, ZeroSizeBoxesLeftAtTheCentreAreReported) {
    Tree t;
    const int header = t.add("header", 1, {512, 384, 512, 384});
    t.button("close", header, {500, 370, 540, 410});
    t.text("title", header, {450, 374, 570, 394});
    const int unset = t.add("timePanel", 1, {0, 0, 0, 0});
    t[unset].unsetResizable = true;
    t.text("left", unset, {0, 0, 50, 20});
    t.text("time", unset, {0, 0, 50, 20});
    // A point that anchors one centred child on purpose.
    const int pin = t.add("pin", 1, {512, 384, 512, 384});
    t.image("marker", pin, {500, 372, 524, 396});
    const int sized = t.add("panel", 1, {312, 284, 712, 484});
    t.text("a", sized, {320, 290, 400, 310});
    t.text("b", sized, {320, 320, 400, 340});
    const Findings out = run(t, checkCollapsedBoxes);
    EXPECT_THAT(out, ElementsAre(HasSubstr("zero-size box at the screen's centre, its size never set: "
                                           "page.header"),
                                 HasSubstr("zero-size box, its screen-resizable mode never set: "
                                           "page.timePanel")));
}

TEST(UiLayoutAuditTest, TextsWhoseCapitalsAreDrawnUnderNinePointsAreTooSmall) {
    Tree t;
    const auto small = [&t](int i, float cap) {
        t[i].capHeight = t[i].renderedCap = cap;
        return i;
    };
    small(t.text("caption", 1, {100, 100, 160, 108}), 5.2f);
    t.text("label", 1, {100, 200, 160, 220});
    small(t.text("justReadable", 1, {100, 300, 160, 312}), kMinCapHeight);
    // A map's label, however its camera scales it; a text scrolled out of
    // its list, which nobody reads; a card's level rendered readable and
    // shown with its card as a thumbnail.
    t[small(t.text("mapLabel", 1, {300, 100, 330, 104}), 3.0f)].world = true;
    const int list = t.clip("list", 1, {500, 100, 700, 200});
    small(t.text("scrolledOut", list, {500, 300, 560, 306}), 4.0f);
    const int level = small(t.text("cardLevel", 1, {700, 100, 730, 108}), 7.3f);
    t[level].renderedCap = 25.5f;
    EXPECT_THAT(
        run(t, checkTextSizes),
        ElementsAre(HasSubstr("text too small: page.caption [100,100 60x8], its capitals 5.2 high"),
                    HasSubstr("text too small: page.mapLabel [300,100 30x4], its capitals 3.0 high")));
}

TEST(UiLayoutAuditTest, MarkersOverTextsTheyDoNotBelongToAreReported) {
    Tree t;
    // An attention mark on a button, over the button's label, and one over
    // the whole of a friend's reward.
    const int button = t.button("recruit", 1, {100, 100, 300, 160});
    t.text("label", button, {140, 120, 260, 140});
    const int mark = t.add("Notification", button, {240, 100, 250, 110});
    t[mark].marker = true;
    t.image("Icon", mark, {230, 100, 262, 132});
    t.text("reward", 1, {100, 200, 130, 215});
    const int onReward = t.add("Notification", 1, {100, 190, 110, 200});
    t[onReward].marker = true;
    t.image("Icon", onReward, {95, 190, 135, 225});
    // A badge's own count, a mark drawn under the text it touches, a mark
    // beside a label and a shade over the whole screen: by design.
    const int badge = t.overlay("badge", 1, {400, 100, 440, 130});
    t.text("count", badge, {410, 105, 430, 125});
    t.text("title", 1, {500, 100, 600, 120});
    t[t.overlay("plateUnder", 1, {480, 90, 620, 130})].z = -1;
    t.text("name", 1, {700, 100, 760, 120});
    t.overlay("besideMark", 1, {762, 100, 790, 120});
    t.overlay("shade", 1, t.s.screen);
    EXPECT_THAT(
        run(t, [](const Snapshot& s, Findings& out) { checkMarkersOverTexts(s, nullptr, out); }),
        ElementsAre(HasSubstr("marker over text: page.recruit.Notification.Icon [230,100 32x32] over "
                              "page.recruit.label [140,120 120x20]"),
                    HasSubstr("marker over text: page.Notification.Icon [95,190 40x35] over page.reward")));
}

TEST(UiLayoutAuditTest, AnOverlayHidesATextOnlyWhereItsInkNoLongerStandsOut) {
    // Five columns of 50 points: a white text's strokes on a dark ground,
    // flat orange, flat blue, strokes again, flat grey.
    constexpr int kW = 250, kH = 20;
    std::vector<uint8_t> pixels(size_t(kW * kH * 4));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool strokes = (x < 50 || (x >= 150 && x < 200)) && x % 4 == 0 && y > 4 && y < 16;
            const uint32_t rgb = strokes   ? 0xF0F0F0
                                 : x < 50  ? 0x303030
                                 : x < 100 ? 0xFFBD4A
                                 : x < 150 ? 0x3050D0
                                 : x < 200 ? 0x303030
                                           : 0x808080;
            uint8_t* px = &pixels[size_t((y * kW + x) * 4)];
            px[0] = rgb & 0xFF, px[1] = (rgb >> 8) & 0xFF, px[2] = (rgb >> 16) & 0xFF, px[3] = 255;
        }
    const Frame frame{pixels.data(), kW, kH, size_t(kW * 4), 1.0f};
    Tree t;
    t.s.screen = {0, 0, 250, 20};
    // A glow a text shows through, and a light turned into a flat block.
    t.text("glowed", 1, {4, 2, 46, 18});
    t[t.overlay("glow", 1, {0, 0, 50, 20})].light = true;
    t.text("blocked", 1, {54, 2, 96, 18});
    t[t.overlay("gradient", 1, {50, 0, 100, 20})].light = true;
    // A badge over half of a name, a veil a label shows through, and a lock
    // over the whole of a card's points, which it hides by design.
    t.text("player", 1, {104, 2, 146, 18});
    t.overlay("place", 1, {120, 0, 150, 20});
    t.text("veiled", 1, {154, 2, 196, 18});
    t.overlay("veil", 1, {170, 0, 200, 20});
    t.text("points", 1, {204, 2, 246, 18});
    t.overlay("lock", 1, {200, 0, 250, 20});
    Findings out;
    checkMarkersOverTexts(t.s, &frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("marker over text: page.gradient [50,0 50x20] over page.blocked"),
                                 HasSubstr("marker over text: page.place [120,0 30x20] over page.player")));
    out.clear();
    checkMarkersOverTexts(t.s, nullptr, out);
    EXPECT_THAT(out, IsEmpty()) << "an overlay is judged by the frame alone";
}

TEST(UiLayoutAuditTest, TextsSpillingOutOfTheBoxUnderThemAreReported) {
    Tree t;
    // A label wider than its button, a name wider than the plate drawn under
    // it (a sibling), a caption inside its card.
    const int commanders = t.button("commanders", 1, {100, 100, 200, 150});
    t[commanders].drawnButton = true;
    t.text("label", commanders, {90, 115, 215, 135});
    t.panel("plate", 1, {300, 100, 400, 130});
    t.text("name", 1, {310, 105, 420, 125});
    const int card = t.panel("card", 1, {500, 100, 700, 300});
    t.text("caption", card, {520, 250, 680, 270});
    // The same caption on a smaller plate of the card: that plate holds it.
    const int strip = t.panel("strip", card, {540, 240, 660, 280});
    t.text("onStrip", strip, {520, 250, 680, 270});
    // An amount beside its icon, on no box; a level on its own square, over
    // the bar it ends; a title whose descenders hang below its header.
    t.image("icon", 1, {800, 100, 830, 130});
    t.text("amount", 1, {832, 105, 900, 125});
    t.panel("bar", 1, {300, 400, 480, 430});
    const int level = t.image("level", 1, {461, 397, 497, 433});
    t.text("value", level, {475, 405, 484, 417});
    const int header = t.panel("header", 1, {40, 500, 960, 544});
    const int title = t.text("title", header, {400, 512, 620, 548});
    t[title].capHeight = 27.0f;
    t.overlay("glow", 1, {790, 300, 830, 340});
    t.text("overGlow", 1, {780, 310, 860, 330});
    EXPECT_THAT(run(t, checkTextSpills),
                ElementsAre(HasSubstr("text spills: page.commanders.label [90,115 125x20] out of "
                                      "page.commanders [100,100 100x50]"),
                            HasSubstr("text spills: page.name [310,105 110x20] out of page.plate"),
                            HasSubstr("text spills: page.card.strip.onStrip [520,250 160x20] out of "
                                      "page.card.strip [540,240 120x40]")));
}

TEST(UiLayoutAuditTest, TextsAQuarterCoveredByAnOpaqueElementAboveAreHidden) {
    Tree t;
    // A label whose own icon child covers its left half, one a button hides
    // a third of, one a fifth of.
    const int power = t.text("power", 1, {100, 100, 200, 120});
    t.image("icon", power, {90, 95, 150, 125});
    t.text("state", 1, {300, 100, 390, 120});
    const int button = t.button("login", 1, {280, 110, 420, 180});
    t[button].drawnButton = true;
    t.text("language", 1, {500, 100, 600, 120});
    t.image("border", 1, {500, 116, 600, 140});
    // Covered as much, but by a see-through veil, a marked overlay, the
    // text's own inline icon, or an image drawn below it: not hidden.
    t.text("veiled", 1, {700, 100, 800, 120});
    t[t.image("veil", 1, {700, 100, 800, 120})].alpha = 0.5f;
    t.text("menuUnder", 1, {700, 200, 800, 220});
    t.overlay("menu", 1, {700, 200, 800, 220});
    const int withIcon = t.text("withIcon", 1, {700, 300, 800, 320});
    t[t.image("emb_1", withIcon, {700, 300, 760, 320})].inlined = true;
    t.text("onPlate", 1, {700, 400, 800, 420});
    t[t.image("plate", 1, {690, 390, 810, 430})].z = -1;
    EXPECT_THAT(run(t, checkHiddenTexts),
                ElementsAre(HasSubstr("text hidden: page.power [100,100 100x20] 50% under page.power.icon"),
                            HasSubstr("text hidden: page.state [300,100 90x20] 50% under page.login")));
}

TEST(UiLayoutAuditTest, TextsOfShownElementsThatDrawNothingAreReported) {
    Tree t;
    // A tab's label whose sprite is hidden, and labels on the layers of a
    // list's clip that lie outside it (the list is not their parent).
    const int tab = t.add("tab", 1, {100, 100, 200, 150});
    t[tab].undrawn = true;
    const int list = t.clip("list", 1, {0, 200, 1024, 768});
    t[list].z = 10;
    const int label = t.text("label", 1, {400, 110, 460, 130});
    t[label].z = 10;
    t[label].drawnClip = t[list].rect;
    t[label].drawnClipOwner = list;
    // A row scrolled out of that list, a faded-out label, and one under the
    // list's clip inside it: not faults.
    const int row = t.text("row", list, {10, 900, 100, 920});
    t[row].drawnClip = t[list].rect;
    t[row].drawnClipOwner = list;
    const int faded = t.add("faded", 1, {300, 100, 350, 120});
    t[faded].undrawn = true;
    t[faded].alpha = 0.3f;
    const int inside = t.text("inside", 1, {400, 300, 460, 320});
    t[inside].drawnClip = t[list].rect;
    t[inside].drawnClipOwner = list;
    EXPECT_THAT(
        run(t, checkUndrawnTexts),
        ElementsAre(HasSubstr("text not drawn: page.tab [100,100 100x50], its sprite hidden"),
                    HasSubstr("text not drawn: page.label [400,110 60x20], outside the clip of page.list "
                              "[0,200 1024x568] over its layers")));
}

TEST(UiLayoutAuditTest, OverlaysPastTwiceTheirAnchorOutgrowIt) {
    Tree t;
    const int bar = t.image("pointsBar", 1, {100, 100, 300, 120});
    t.overlay("glow", bar, {80, 40, 600, 400});
    const int icon = t.image("icon", 1, {500, 500, 540, 540});
    t.overlay("halo", icon, {490, 490, 550, 550});
    // Anchored through a point with no box, to the card that holds it.
    const int card = t.image("card", 1, {700, 100, 800, 200});
    const int pin = t.add("pin", card, {750, 150, 750, 150});
    t.overlay("rays", pin, {690, 90, 810, 210});
    t.overlay("shade", 1, t.s.screen);
    // An icon standing taller than the thin row it ends.
    const int row = t.add("powerRow", 1, {366, 413, 870, 423});
    t.overlay("powerIcon", row, {418, 406, 442, 430});
    // A light's soft glow may reach far past what it lights.
    const int lock = t.image("lockIcon", 1, {100, 600, 116, 616});
    t[t.overlay("lockGlow", lock, {58, 558, 158, 658})].light = true;
    EXPECT_THAT(run(t, checkOverlayReach),
                ElementsAre(HasSubstr("block outgrows: page.pointsBar.glow [80,40 520x360] past twice its "
                                      "anchor page.pointsBar [100,100 200x20]")));

    // Growing frame after frame, or pulse by pulse from where the last one
    // left it, as against a pulse back to its size and a scale-in.
    GrowthWatch watch;
    int crossed = 0, built = 0, pulse = 0, scaleIn = 0;
    const int growing = 1, building = 2, pulsing = 3, scaling = 4;
    float builtSide = 10.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float grown = 10.0f + float(frame);
        // 1.85 times its side over twelve frames of every thirty.
        if (frame % 30 < 12)
            builtSide *= std::pow(1.85f, 1.0f / 12.0f);
        const float pulsed = 10.0f * (frame % 30 < 12 ? std::pow(1.85f, float(frame % 30) / 12.0f) : 1.0f);
        const float scaled = 10.0f * std::min(1.0f, 0.2f + float(frame) * 0.2f);
        crossed += watch.observe(&growing, grown, grown);
        built += watch.observe(&building, builtSide, builtSide);
        pulse += watch.observe(&pulsing, pulsed, pulsed);
        scaleIn += watch.observe(&scaling, scaled * 3.0f, scaled * 3.0f);
        watch.endFrame();
    }
    EXPECT_EQ(crossed, 1) << "reported once, when it crossed the line";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(pulse, 0);
    EXPECT_EQ(scaleIn, 0);
}

TEST(UiLayoutAuditTest, AButtonWhoseMiddleAnotherButtonsTouchAreaTakesIsReported) {
    Tree t;
    const int close = t.button("close", 1, {960, 0, 1024, 64});
    t[close].drawnButton = true;
    // The gold counter's plus, its touch area widened over the cross.
    const int plus = t.button("plus", 1, {940, 40, 970, 70});
    t[plus].hit = {930, 20, 1000, 80};
    // A cell's own buy button, a neighbour touching only the edge, and a
    // button drawn under another's touch area.
    const int cell = t.button("cell", 1, {100, 100, 300, 300});
    t[cell].drawnButton = true;
    t.button("buy", cell, {150, 150, 250, 250});
    const int ok = t.button("ok", 1, {400, 100, 500, 150});
    t[ok].drawnButton = true;
    t.button("next", 1, {490, 100, 590, 150});
    const int under = t.button("under", 1, {600, 100, 700, 150});
    t[under].drawnButton = true;
    t[under].z = 5;
    t.button("wide", 1, {580, 80, 720, 170});
    // A close tab whose box lies under the header but whose cross does not,
    // and a disabled switch its cover takes the touches of.
    const int tab = t.button("closeTab", 1, {800, 300, 990, 360});
    t[tab].drawnButton = true;
    t.image("_icon", tab, {945, 310, 985, 350});
    t.button("header", 1, {100, 310, 940, 350});
    const int off = t.button("off", 1, {100, 500, 220, 550});
    t[off].drawnButton = true;
    t[off].disabled = true;
    t.button("cover", 1, {100, 495, 300, 555});
    EXPECT_THAT(run(t, checkTakenTouches),
                ElementsAre(HasSubstr("touch taken: page.close [960,0 64x64] at its middle (992, 32) by "
                                      "page.plus [930,20 70x60]")));
}

TEST(UiLayoutAuditTest, TextsOfTwoElementsWithNoGapBetweenThemReadAsOne) {
    Tree t;
    // Two buttons' labels on one line, meeting; a line right on the next.
    t.text("alliance", 1, {665, 688, 768, 705});
    t.text("units", 1, {768, 688, 833, 705});
    t.text("reward", 1, {300, 100, 400, 117});
    t.text("timer", 1, {310, 117, 370, 131});
    // A word space apart, a line's gap apart, overlapping (the overlap
    // check's), and a text with its own child: not faults.
    t.text("power", 1, {100, 300, 160, 317});
    t.text("value", 1, {166, 300, 206, 317});
    t.text("title", 1, {300, 300, 400, 317});
    t.text("caption", 1, {300, 321, 400, 335});
    t.text("cost", 1, {500, 300, 560, 317});
    t.text("needed", 1, {540, 305, 600, 322});
    const int name = t.text("name", 1, {700, 300, 760, 317});
    t.text("tier", name, {760, 300, 800, 317});
    // A battle's labels, which go with their units.
    const int level = t.text("level", 1, {100, 500, 140, 514});
    const int next = t.text("nextLevel", 1, {140, 500, 180, 514});
    t[level].world = t[next].world = true;
    EXPECT_THAT(
        run(t, checkTouchingTexts),
        ElementsAre(HasSubstr("texts touch: page.alliance [665,688 103x17] and page.units [768,688 65x17]"),
                    HasSubstr("texts touch: page.reward [300,100 100x17] and page.timer")));
    EXPECT_THAT(run(t, checkTextOverlaps), ElementsAre(HasSubstr("texts overlap: page.cost")));
}

TEST(UiLayoutAuditTest, ATextOnAnOpaquePlateOfAHigherLayerDoesNotTouchTheTextsItCovers) {
    // A popup's line and a message of a layer above whose first line starts
    // where the popup's line ends.
    struct Case {
        const char* what;
        bool plate;
        float alpha;
        Box plateBox;
        bool touches;
    };
    const Case cases[] = {
        {"on its own plate, past the line it covers", true, 1.0f, {239, 10, 785, 91}, false},
        {"on no plate of its own", false, 1.0f, {239, 10, 785, 91}, true},
        {"on a see-through plate", true, 0.5f, {239, 10, 785, 91}, true},
        {"on a plate that ends at its glyphs", true, 1.0f, {307, 30, 717, 91}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        t.text("points", 1, {81, 13, 339, 30});
        const int toast = c.plate ? t.image("toast", 0, c.plateBox) : t.add("toast", 0, c.plateBox);
        t[toast].alpha = c.alpha;
        t[toast].z = 20;
        const int message = t.text("message", toast, {307, 30, 717, 75});
        t[message].z = 20;
        const Findings out = run(t, checkTouchingTexts);
        if (c.touches)
            EXPECT_THAT(out,
                        ElementsAre(HasSubstr("texts touch: page.points [81,13 258x17] and toast.message")));
        else
            EXPECT_THAT(out, IsEmpty());
    }
}

TEST(UiLayoutAuditTest, TextsRunOntoAnIconOfTheirRowThatIsNotTheirGroundAreReported) {
    Tree t;
    const int paper = t.add("paper", 1, t.s.screen);
    // A row's title and description started on the row's icon.
    const int row = t.add("row", paper, {114, 268, 911, 380});
    t.image("icon", row, {131, 274, 227, 370});
    t.text("title", row, {213, 273, 277, 295});
    t.text("desc", row, {164, 300, 324, 318});
    // Beside the icon, a caption inside it, a label on a picture wider than
    // itself, a count on its own plate drawn over the icon, a picture as
    // large as a good part of the screen, an icon drawn over the text (the
    // cover checks'), and a page's button whose label reaches its
    // neighbour's banner (another row's): not faults.
    const int other = t.add("other", paper, {114, 400, 911, 512});
    t.image("icon", other, {131, 406, 227, 502});
    t.text("beside", other, {232, 410, 330, 430});
    t.text("caption", other, {140, 470, 220, 488});
    t.image("banner", paper, {500, 400, 700, 440});
    t.text("onBanner", paper, {520, 410, 680, 430});
    const int badge = t.add("badge", paper, {800, 400, 900, 500});
    t.image("icon", badge, {800, 400, 860, 460});
    const int plate = t.panel("plate", badge, {840, 440, 900, 470});
    t.text("count", plate, {845, 445, 895, 465});
    t.image("map", paper, {0, 550, 400, 768});
    t.text("onMap", paper, {390, 600, 500, 620});
    t.text("under", paper, {600, 600, 700, 620});
    t.image("above", paper, {650, 590, 720, 630});
    const int units = t.add("units", 1, {760, 640, 844, 724});
    t.text("label", units, {810, 690, 870, 707});
    const int battle = t.add("battle", 1, {850, 620, 960, 730});
    t[t.image("banner", battle, {860, 685, 950, 715})].z = -1;
    EXPECT_THAT(run(t, checkTextsOnIcons),
                ElementsAre(HasSubstr("text on its icon: page.paper.row.title [213,273 64x22] on "
                                      "page.paper.row.icon [131,274 96x96]"),
                            HasSubstr("text on its icon: page.paper.row.desc [164,300 160x18] on "
                                      "page.paper.row.icon")));
}

TEST(UiLayoutAuditTest, SmallTextsNeedMoreContrastThanLargeOnes) {
    // An orange ground with a few pixels of each text's colour as glyphs.
    constexpr int kW = 100, kH = 40;
    std::vector<uint8_t> pixels(size_t(kW * kH * 4));
    for (int i = 0; i < kW * kH; ++i) {
        const bool glyph = i % 7 == 0;
        uint8_t* px = &pixels[size_t(i * 4)];
        px[0] = glyph ? 0xFF : 0x14, px[1] = glyph ? 0xFF : 0x6E, px[2] = glyph ? 0xFF : 0xAA, px[3] = 255;
    }
    const Frame frame{pixels.data(), kW, kH, size_t(kW * 4), 1.0f};
    Tree t;
    t.s.screen = {0, 0, 100, 40};
    const auto sized = [&t](int i, float cap) {
        t[i].capHeight = t[i].renderedCap = cap;
        return i;
    };
    // White on orange is 4.24:1: too faint for small capitals, enough for
    // large ones; an outline carries a small text's contrast.
    sized(t.text("level", 1, {2, 2, 48, 18}), 9.0f);
    sized(t.text("title", 1, {52, 2, 98, 38}), kSmallCapHeight);
    t[sized(t.text("outlined", 1, {2, 20, 48, 38}), 9.0f)].outlined = true;
    Findings out;
    checkSmallTextContrast(t.s, frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("small text faint 4.24:1 (text #FFFFFF on #AA6E14), its capitals "
                                           "9.0 high: page.level [2,2 46x16]")));
    // Under the plain limit a text is the low contrast check's alone.
    Tree faint;
    faint.s.screen = t.s.screen;
    sized(faint.text("level", 1, {2, 2, 48, 18}, 0xFFC06E14), 9.0f);
    out.clear();
    checkSmallTextContrast(faint.s, frame, out);
    EXPECT_THAT(out, IsEmpty());
    checkTextContrast(faint.s, frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("low contrast")));
}

TEST(UiLayoutAuditTest, ListsCutWithNoSignAtTheCutEndAreReported) {
    Tree t;
    // A list of rows 100 tall in a view of 250, its third row cut.
    const auto list = [&t](const std::string& name, Box view, unsigned axis) {
        const int l = t.clip(name, 1, view);
        const int content = t.add("_container", l, view);
        t[content].scrolls = axis;
        return content;
    };
    const int rows = list("rows", {100, 100, 300, 350}, 2);
    for (int i = 0; i < 3; ++i)
        t.panel("row" + std::to_string(i), rows, {100, 100.0f + 100 * i, 300, 200.0f + 100 * i});
    // The same list with a sign at its cut end, one with a sign at the other
    // end only, one set inactive as it rolls by itself, and one whose rows fit.
    const int signedRows = list("signed", {400, 100, 600, 350}, 2);
    t.panel("row", signedRows, {400, 300, 600, 400});
    const int sign = t.image("sign", t[signedRows].parent, {490, 334, 510, 348});
    t[sign].sign = t[sign].overlay = true;
    const int wrongEnd = list("wrongEnd", {700, 100, 900, 350}, 2);
    t.panel("row", wrongEnd, {700, 300, 900, 400});
    const int up = t.image("sign", t[wrongEnd].parent, {790, 102, 810, 116});
    t[up].sign = t[up].overlay = true;
    const int rolling = list("rolling", {700, 400, 900, 650}, 2);
    t[t[rolling].parent].disabled = true;
    t.panel("card", rolling, {700, 600, 900, 700});
    // A picture of a row standing out of the list, which a mask of its own
    // cuts inside the list.
    const int masked = list("masked", {400, 400, 600, 650}, 2);
    const int picture = t.image("picture", masked, {400, 380, 600, 600});
    t[picture].clip = t[picture].clip.intersect({410, 410, 590, 590});
    const int fitting = list("fitting", {100, 400, 300, 650}, 2);
    t.panel("row", fitting, {100, 400, 300, 500});
    t.panel("next", fitting, {100, 650, 300, 750});
    // A map whose ground is longer than its view, one over the whole screen
    // whose label runs off its edge, and a row of cards across a view wider
    // than the screen.
    const int map = list("map", {700, 700, 900, 760}, 3);
    t.image("ground", map, {300, 300, 900, 900});
    const int world = list("world", t.s.screen, 3);
    t.text("country", world, {1000, 20, 1100, 40});
    const int cards = list("cards", {0, 680, 1200, 760}, 1);
    t.panel("card0", cards, {700, 680, 900, 760});
    t.panel("card1", cards, {950, 680, 1150, 760});
    EXPECT_THAT(
        run(t, checkCutLists),
        ElementsAre(HasSubstr("cut with no sign: page.rows._container.row2 [100,300 200x100] cut by the "
                              "clip of page.rows [100,100 200x250]"),
                    HasSubstr("cut with no sign: page.wrongEnd._container.row"),
                    HasSubstr("cut with no sign: page.cards._container.card1 [950,680 200x80] cut by the "
                              "screen's edge")));
}

TEST(UiLayoutAuditTest, ALayersLabelsAndButtonsOverContentTheyDoNotBelongToAreReported) {
    Tree t;
    // A page's map under its own HUD, which stays where the map moves.
    const int map = t.clip("map", 1, t.s.screen);
    const int content = t.add("_container", map, {0, 0, 2000, 2000});
    t[content].scrolls = 3;
    const int mission = t.button("mission", content, {600, 640, 700, 700});
    t[mission].drawnButton = true;
    t.text("port", content, {100, 700, 160, 717});
    const int hud = t.add("hud", 1, t.s.screen);
    const int units = t.button("units", hud, {620, 630, 704, 714});
    t[units].drawnButton = true;
    t.text("label", hud, {90, 690, 200, 707});
    // Beside the map's content, a mark over it, and over a bare tap area and
    // a unit's label the camera moves: not faults.
    t.text("apart", hud, {300, 100, 400, 117});
    t.button("tapArea", content, {290, 90, 410, 130});
    // A tab tucked under the paper a fixed text lies on.
    const int tab = t.button("tab", content, {400, 400, 520, 460});
    t[tab].drawnButton = true;
    t.image("paper", hud, {500, 300, 900, 600});
    t.text("place", hud, {505, 420, 530, 435});
    t[t.text("unitLevel", content, {300, 100, 330, 110})].world = true;
    t[t.text("toast", hud, {100, 695, 160, 712})].overlay = true;
    // Another layer: a bar over the page's button, and a popup whose tap
    // area beside it covers the screen, over its text.
    const int page = t.add("list", 0, t.s.screen);
    const int rewards = t.button("rewards", page, {800, 100, 900, 150});
    t[rewards].drawnButton = true;
    t.text("progress", page, {700, 300, 900, 317});
    const int bar = t.add("bar", 0, {0, 0, 1024, 200});
    t[bar].z = 50;
    t[t.text("title", bar, {790, 110, 880, 127})].z = 50;
    // A toast's panel dropped over the HUD, its message on it.
    const int fast = t.button("fastReward", hud, {450, 10, 510, 70});
    t[fast].drawnButton = true;
    const int toast = t.add("toast", 0, {300, 0, 700, 80});
    t[toast].z = 60;
    t[t.panel("panel", toast, {300, 0, 700, 80})].z = 60;
    t[t.text("message", toast, {320, 20, 680, 40})].z = 61;
    const int popup = t.add("popup", 0, t.s.screen);
    t[popup].z = 100;
    t[t.button("beside", popup, t.s.screen)].z = 100;
    t[t.text("caption", popup, {700, 300, 900, 317})].z = 101;
    EXPECT_THAT(
        run(t, checkOverPageContent),
        ElementsAre(HasSubstr("over the page's content: page.hud.units [620,630 84x84] over "
                              "page.map._container.mission [600,640 100x60]"),
                    HasSubstr("over the page's content: page.hud.label [90,690 110x17] over "
                              "page.map._container.port"),
                    HasSubstr("over the page's content: bar.title [790,110 90x17] over list.rewards")));
}

class UiLayoutAuditTree : public ui_test::UIFixture {
protected:
    void TearDown() override {
        ui_audit::setEnabled(false);
        reset();
        UIFixture::TearDown();
    }
};

TEST_F(UiLayoutAuditTree, ReadsTheShownTreeWithItsClipsAndMarks) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* list = box("list", page, {100, 100}, {200, 200});
    list->getProp<UIPClipRect>();
    UIElement* row = box("row", list, {0, 150}, {200, 100});
    row->getProp<UIPImage>();
    UIElement* badge = box("badge", page, {10, 10}, {30, 30});
    badge->getProp<UIPOverlay>();
    box("dot", badge, {0, 0}, {5, 5});
    box("hidden", page, {0, 0}, {5, 5})->setVisible(false);
    box("world", page, {0, 0}, {5, 5})->getProp<UIPScreenResizable>();
    // An element's alpha is its own: a clear panel's children still draw.
    UIElement* clear = box("clear", page, {300, 300}, {50, 50});
    clear->getProp<UIPImage>();
    clear->setAlpha(0.0f, false);
    box("tab", clear, {0, 0}, {20, 20})->getProp<UIPImage>();

    const Snapshot s = snapshot(screen);
    std::vector<std::string> paths;
    for (const Node& n : s.nodes)
        paths.push_back(n.path);
    EXPECT_THAT(paths, ElementsAre("screen", "page", "page.list", "page.list.row", "page.badge",
                                   "page.badge.dot", "page.world", "page.clear", "page.clear.tab"));
    EXPECT_FALSE(s.nodes[7].image);
    EXPECT_TRUE(s.nodes[8].image);
    const Node& rowNode = s.nodes[3];
    EXPECT_EQ(rowNode.rect.describe(), "[100,250 200x100]");
    EXPECT_EQ(rowNode.clip.describe(), "[100,100 200x200]");
    EXPECT_EQ(rowNode.clipOwner, 2);
    EXPECT_EQ(rowNode.top, 1);
    EXPECT_TRUE(rowNode.image);
    EXPECT_TRUE(s.nodes[5].overlay) << "a mark covers the subtree";
    EXPECT_TRUE(s.nodes[6].unsetResizable);
    EXPECT_EQ(s.nodes[1].shownChildren, 4);
}

TEST_F(UiLayoutAuditTree, APictureTurnedOnItsSideCoversItsBoxTurned) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    box("shadow", page, {500, 100}, {40, 200})->getProp<UIPImage>()->setRotation(90.0f);
    const Snapshot s = snapshot(screen);
    ASSERT_EQ(s.nodes[2].path, "page.shadow");
    EXPECT_EQ(s.nodes[2].rect.describe(), "[420,180 200x40]");
}

TEST_F(UiLayoutAuditTree, APictureDrawnThroughAMaskShowsInsideItsElementOnly) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* window = box("window", page, {100, 100}, {200, 300});
    window->getProp<UIPMask>();
    UIElement* picture = box("picture", page, {150, 50}, {400, 400});
    picture->getProp<UIPImage>();
    picture->setMask(window, false);
    box("caption", picture, {0, 0}, {100, 20});
    const Snapshot s = snapshot(screen);
    ASSERT_EQ(s.nodes[3].path, "page.picture");
    EXPECT_EQ(s.nodes[3].rect.intersect(s.nodes[3].clip).describe(), "[150,100 150x300]");
    ASSERT_EQ(s.nodes[4].path, "page.picture.caption");
    EXPECT_EQ(s.nodes[4].clip.describe(), "[-1e+09,-1e+09 2e+09x2e+09]");
}

TEST_F(UiLayoutAuditTree, WhatTheRendererSkipsBelowAnOpaqueBackIsNeitherSeenNorCovering) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768}, 10);
    box("cover", page, {90, 90}, {100, 40})->getProp<UIPImage>();
    box("tiny", page, {10, 10}, {10, 10})->getProp<UIPButton>();
    UIElement* popup = box("popup", screen, {0, 0}, {1024, 768}, 100);
    box("paper", popup, {50, 50}, {900, 600})->getProp<UIPImage>();
    const auto nodeOf = [](const Snapshot& s, const std::string& path) {
        for (const Node& n : s.nodes)
            if (n.path == path)
                return n;
        return Node();
    };
    ASSERT_TRUE(nodeOf(snapshot(screen), "page.cover").image);

    Render* render = render::get();
    const int range = render->addHiddenLayers(INT_MIN, 99);
    render->_mergeHiddenLayers(); // as the next frame does
    const Snapshot s = snapshot(screen);
    EXPECT_FALSE(nodeOf(s, "page.cover").image);
    EXPECT_FALSE(nodeOf(s, "page.tiny").button);
    EXPECT_TRUE(nodeOf(s, "popup.paper").image);
    EXPECT_THAT(audit(s, nullptr), IsEmpty());
    render->removeHiddenLayers(range);
}

TEST_F(UiLayoutAuditTree, WhatIsDrawnAboveAClipsLayersEscapesIt) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* strip = box("strip", page, {100, 100}, {600, 300});
    strip->getProp<UIPClipRect>()->setLayerSpan(50);
    box("card", strip, {0, 250}, {200, 100}, 10);
    box("button", strip, {0, 280}, {200, 60}, 60);

    const Snapshot s = snapshot(screen);
    ASSERT_EQ(s.nodes[3].path, "page.strip.card");
    EXPECT_EQ(s.nodes[3].clipOwner, 2);
    ASSERT_EQ(s.nodes[4].path, "page.strip.button");
    EXPECT_EQ(s.nodes[4].clipOwner, -1);
    EXPECT_EQ(s.nodes[4].clip.describe(), "[-1e+09,-1e+09 2e+09x2e+09]");

    // A mask over the strip's parent cuts that parent only: what escapes the
    // strip's layers keeps the clip the strip stands in.
    page->setMask(box("window", screen, {0, 0}, {300, 100}), false);
    const Snapshot masked = snapshot(screen);
    ASSERT_EQ(masked.nodes[4].path, "page.strip.button");
    EXPECT_EQ(masked.nodes[4].clipOwner, -1);
    EXPECT_EQ(masked.nodes[4].clip.describe(), "[-1e+09,-1e+09 2e+09x2e+09]");
}

TEST_F(UiLayoutAuditTree, AClipCutsWhatLiesOnItsLayersAndAMapsElementsStandWhereTheCameraAndTheLayersScalePutThem) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* list = box("list", page, {0, 200}, {1024, 568}, 10);
    list->getProp<UIPClipRect>()->setLayerSpan(5);
    box("header", page, {0, 100}, {200, 50}, 12);
    box("title", page, {0, 0}, {200, 50}, 20);
    // A map's element on a layer drawn at twice its size, the camera at the
    // world's (600, 400).
    render::get()->getCamera2D().setPosition({600.0f, 400.0f});
    UIElement* map = UIElement::createChild("map", page, 30, false);
    map->setPos({100, 50});
    map->setSize({40, 20});
    // A screen-unit label on that layer is drawn at its scale, not moved by
    // the camera.
    UIElement* label = UIElement::createChild("label", page, 31, true);
    label->setPos({10, 20});
    label->setSize({30, 10});
    const int zoom = render::get()->addLayerScale(30, 40, 2.0f);

    const Snapshot s = snapshot(screen);
    const auto at = [&s](const std::string& path) {
        for (int i = 0; i < int(s.nodes.size()); ++i)
            if (s.nodes[size_t(i)].path == path)
                return i;
        return -1;
    };
    const Node& header = s.nodes[size_t(at("page.header"))];
    EXPECT_EQ(header.drawnClip.describe(), "[0,200 1024x568]") << "on the list's layers, not in it";
    EXPECT_EQ(header.drawnClipOwner, at("page.list"));
    EXPECT_EQ(header.clipOwner, -1);
    EXPECT_EQ(s.nodes[size_t(at("page.title"))].drawnClipOwner, -1) << "above the list's layers";
    const Node& mapNode = s.nodes[size_t(at("page.map"))];
    EXPECT_TRUE(mapNode.world);
    const glm::vec2 corner =
        glm::vec2(200.0f, 100.0f) - glm::vec2(600.0f, 400.0f) + render::get()->getScreenSize() * 0.5f;
    EXPECT_EQ(mapNode.rect.describe(),
              Box({corner.x, corner.y, corner.x + 80.0f, corner.y + 40.0f}).describe());
    const Node& labelNode = s.nodes[size_t(at("page.label"))];
    EXPECT_FALSE(labelNode.world);
    EXPECT_EQ(labelNode.rect.describe(), Box({20.0f, 40.0f, 80.0f, 60.0f}).describe());
    render::get()->removeLayerScale(zoom);
}

// A list of the game's own, which the engine knows only by its type id.
class GameList : public UIProp {
public:
    static constexpr unsigned kType = 90;
    explicit GameList(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}
};

// A list's scroll sign of the game's own.
class GameSign : public UIProp {
public:
    static constexpr unsigned kType = 91;
    explicit GameSign(UIElement* owner) : UIProp(owner, false) {}
    unsigned getType() const override { return kType; }
    void onRelease() override {}
};

TEST_F(UiLayoutAuditTree, RowsOfAListOfTheGamesOwnAreClippedAndScrolled) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* list = box("list", page, {100, 100}, {600, 300});
    list->getProp<GameList>();
    UIElement* container = box("_container", list, {0, 0}, {600, 300});
    // The last row shows its top half: what lies just below the list is
    // not under it.
    UIElement* row = box("row", container, {0, 250}, {600, 100});
    row->getProp<UIPImage>();
    UIElement* sign = box("sign", list, {290, 280}, {20, 10});
    sign->getProp<GameSign>();
    addScrollingPropType(GameList::kType);
    addScrollSignPropType(GameSign::kType);
    // The engine's list moves its container only.
    UIElement* scroller = box("scroller", page, {100, 500}, {600, 200});
    scroller->getProp<UIPScroller>()->setup(UIPScroller::Vert, 10);
    box("frame", scroller, {0, 0}, {600, 200});

    const Snapshot s = snapshot(screen);
    ASSERT_EQ(s.nodes[4].path, "page.list._container.row");
    EXPECT_EQ(s.nodes[4].clip.describe(), "[100,100 600x300]");
    EXPECT_EQ(s.nodes[4].clipOwner, 2);
    EXPECT_EQ(s.nodes[4].scrolls, 3u) << "its rows are cut at its ends by design";
    ASSERT_EQ(s.nodes[5].path, "page.list.sign");
    EXPECT_TRUE(s.nodes[5].sign);
    EXPECT_EQ(s.nodes[5].scrolls, 0u) << "a sign stands still over the rows";
    ASSERT_EQ(s.nodes[7].path, "page.scroller._container");
    EXPECT_EQ(s.nodes[7].scrolls, 2u);
    ASSERT_EQ(s.nodes[8].path, "page.scroller.frame");
    EXPECT_EQ(s.nodes[8].scrolls, 0u);
}

TEST_F(UiLayoutAuditTree, AuditsAChangedTreeOnceItHoldsStillAndReportsEachFindingOnce) {
    screen->setSize({1024, 768});
    UIElement* page = box("page", screen, {0, 0}, {1024, 768});
    UIElement* tiny = box("tiny", page, {10, 10}, {10, 10});
    tiny->getProp<UIPButton>();
    const auto frame = [] {
        const bool wanted = wantsFramePixels();
        onFrameDrawn(nullptr);
        return wanted;
    };

    test_support::LogCapture& logs = test_support::logs();
    EXPECT_FALSE(frame()) << "off: nothing";
    ui_audit::setEnabled(true);
    EXPECT_FALSE(frame()) << "first sight of the tree";
    EXPECT_TRUE(frame()) << "held still: audited";
    EXPECT_FALSE(frame()) << "audited already";
    tiny->setPos({12, 10});
    EXPECT_FALSE(frame()) << "moving";
    int waited = 2; // the frames since the audit: "audited already" and "moving"
    while (!frame() && waited < 2 * kMovedLayoutPause)
        ++waited;
    EXPECT_GE(waited, kMovedLayoutPause) << "only moved: audited after the pause";
    EXPECT_EQ(logs.count("ui audit: page: touch target under 24x24: page.tiny"), 2u)
        << "one line for each place it stood";
    UIElement* tinier = box("tinier", page, {100, 10}, {8, 8});
    tinier->getProp<UIPButton>();
    EXPECT_FALSE(frame()) << "a new layout, first sight";
    // A page fade dims the frame outside the tree: held still or not, the
    // tree waits until the fade has gone.
    setVeiled(true);
    setVeiled(true);
    EXPECT_FALSE(frame()) << "under two fades";
    setVeiled(false);
    EXPECT_FALSE(frame()) << "under one fade";
    setVeiled(false);
    setTouchHeld(true);
    EXPECT_FALSE(frame()) << "a finger on the screen";
    setTouchHeld(false);
    EXPECT_TRUE(frame()) << "a new layout: audited once unveiled and let go";
    tinier->setVisible(false);
    tiny->setPos({10, 10});
    for (int at = 0; at < 2 * kMovedLayoutPause; ++at)
        EXPECT_FALSE(frame()) << "a state audited already, at frame " << at;
    EXPECT_EQ(logs.count("ui audit: "), 3u) << "a finding already reported is not repeated";
}

} // namespace
