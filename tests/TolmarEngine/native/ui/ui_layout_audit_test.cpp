// The layout audit's checks on small hand-made trees (one that must report,
// one that must not, for each check), its reading of a real element tree and
// its driver's timing: a changed tree is audited once it holds still.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gmock/gmock.h>

#include <climits>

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
        n.scrolls = s.nodes[size_t(parent)].scrolls;
        ++s.nodes[size_t(parent)].shownChildren;
        s.nodes.push_back(n);
        return int(s.nodes.size()) - 1;
    }
    int text(const std::string& name, int parent, Box glyphs, uint32_t argb = 0xFFFFFFFF) {
        const int i = add(name, parent, glyphs);
        s.nodes[size_t(i)].text = true;
        s.nodes[size_t(i)].glyphs = glyphs;
        s.nodes[size_t(i)].argb = argb;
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
    const Findings out = run(t, checkTextOverlaps);
    EXPECT_THAT(out, ElementsAre(HasSubstr("texts overlap: page.cost [100,100 60x20] and "
                                           "page.needed [140,110 160x20]"),
                                 HasSubstr("button over text: page.refresh [80,95 40x30] over page.cost"),
                                 HasSubstr("image over text: page.lock"),
                                 HasSubstr("texts overlap: page.lock2.needed [590,95 110x35] and "
                                           "page.onTop")));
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
    // with a few pixels of its text's colour as glyphs.
    constexpr int kW = 200, kH = 40;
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
    const Frame frame{pixels.data(), kW, kH, size_t(kW * 4), 2.0f};

    Tree t;
    t.s.screen = {0, 0, 100, 20};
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
    Findings out;
    checkTextContrast(t.s, frame, out);
    EXPECT_THAT(out, ElementsAre(HasSubstr("low contrast 1.69:1 (text #555555 on #333333): "
                                           "page.enemyPower [2,2 46x16]")));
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

    const Snapshot s = snapshot(screen);
    std::vector<std::string> paths;
    for (const Node& n : s.nodes)
        paths.push_back(n.path);
    EXPECT_THAT(paths, ElementsAre("screen", "page", "page.list", "page.list.row", "page.badge",
                                   "page.badge.dot", "page.world"));
    const Node& rowNode = s.nodes[3];
    EXPECT_EQ(rowNode.rect.describe(), "[100,250 200x100]");
    EXPECT_EQ(rowNode.clip.describe(), "[100,100 200x200]");
    EXPECT_EQ(rowNode.clipOwner, 2);
    EXPECT_EQ(rowNode.top, 1);
    EXPECT_TRUE(rowNode.image);
    EXPECT_TRUE(s.nodes[5].overlay) << "a mark covers the subtree";
    EXPECT_TRUE(s.nodes[6].unsetResizable);
    EXPECT_EQ(s.nodes[1].shownChildren, 3);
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
}

// A list of the game's own, which the engine knows only by its type id.
class GameList : public UIProp {
public:
    static constexpr unsigned kType = 90;
    explicit GameList(UIElement* owner) : UIProp(owner, false) {}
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
    addScrollingPropType(GameList::kType);

    const Snapshot s = snapshot(screen);
    ASSERT_EQ(s.nodes[4].path, "page.list._container.row");
    EXPECT_EQ(s.nodes[4].clip.describe(), "[100,100 600x300]");
    EXPECT_EQ(s.nodes[4].clipOwner, 2);
    EXPECT_EQ(s.nodes[4].scrolls, 3u) << "its rows are cut at its ends by design";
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
    EXPECT_TRUE(frame()) << "a new layout: audited once unveiled";
    tinier->setVisible(false);
    tiny->setPos({10, 10});
    for (int at = 0; at < 2 * kMovedLayoutPause; ++at)
        EXPECT_FALSE(frame()) << "a state audited already, at frame " << at;
    EXPECT_EQ(logs.count("ui audit: "), 3u) << "a finding already reported is not repeated";
}

} // namespace
