// Progress bars: their sizes and backings by type, the labels of values and
// percentages, and how fills outside 0..1 are shown.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "tests/sources/Tools/UI/library/ui_library_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace ui_library_progress_bar_test {

using test_support::checkReport;
using test_support::logs;
namespace bar = ui_lib::progress_bar;

class ProgressBars : public ui_library_test::UILibraryEngine {
protected:
    void SetUp() override {
        UILibraryEngine::SetUp();
        ui_lib::init();
    }
    static float fill(UIElement* e) { return e->getProp<UIPBar>()->getValue(); }
};

TEST_F(ProgressBars, TypesForceTheirHeightAndGrowTheirBacking) {
    struct Case {
        bar::Type type;
        glm::vec2 size;
        glm::vec2 backing;
    };
    for (const Case& c : {Case{bar::Type::Type0, {200.0f, 23.0f}, {206.0f, 30.0f}},
                          Case{bar::Type::Type1, {200.0f, 10.0f}, {202.0f, 13.0f}},
                          Case{bar::Type::Type2, {200.0f, 40.0f}, {200.0f, 40.0f}},
                          Case{bar::Type::Type3, {200.0f, 40.0f}, {202.0f, 43.0f}}}) {
        SCOPED_TRACE(int(c.type));
        UIElement* e = bar::create("Bar", c.type, bar::Color::Color1, {200.0f, 40.0f}, {5.0f, 6.0f}, true, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getSize(), c.size);
        EXPECT_EQ(e->getPos(), glm::vec2(5.0f, 6.0f));
        EXPECT_EQ(e->getZOrder(), 2);
        UIElement* backing = e->getChild("_bkg");
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(backing->getSize(), c.backing);
        EXPECT_EQ(backing->getZOrder(), -1);
        if (c.type == bar::Type::Type2) {
            EXPECT_TRUE(backing->hasProp<UIPImage>());
            EXPECT_EQ(backing->getAlpha(), 0.5f);
        } else {
            EXPECT_TRUE(backing->hasProp<UIPScaledBg>());
            EXPECT_EQ(backing->getPos(), glm::vec2(0.0f, 1.0f));
        }
        e->destroy();
    }
    UIElement* plain = bar::createColor2({100.0f, 40.0f}, {0.0f, 0.0f}, false);
    EXPECT_EQ(plain->getChild("_bkg"), nullptr);
    EXPECT_EQ(plain->getName(), String("Bar"));
    plain->destroy();
}

TEST_F(ProgressBars, AReversedBarFillsFromTheRight) {
    UIElement* e = bar::createColor3({100.0f, 40.0f}, {0.0f, 0.0f}, false, true);
    UIPBar* prop = e->getProp<UIPBar>();
    prop->setValue(25.0f);
    EXPECT_EQ(prop->getBarElement()->getAlignH(), unsigned(UIElement::AlignH::Right));
    EXPECT_EQ(prop->getBarElement()->getSize().x, 25.0f);
    e->destroy();
}

TEST_F(ProgressBars, BadEnumeratorsGiveNoBar) {
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Color\" \" enum value!!!\""));
    EXPECT_EQ(bar::create("Bar", bar::Type::Num, bar::Color::Color0, {10.0f, 10.0f}, {}, false, false), nullptr);
    EXPECT_EQ(bar::create("Bar", bar::Type::Type0, bar::Color::Num, {10.0f, 10.0f}, {}, false, false), nullptr);
}

TEST_F(ProgressBars, ValueLabelsFillToAtMostTheWholeBar) {
    EXPECT_EQ(bar::getValueText(50, 40), "50<clr:#C6C6C6>/40</clr>");
    UIElement* e = bar::createColor1({200.0f, 40.0f}, {0.0f, 0.0f}, true, false);
    UIElement* content = bar::initValue(50, 40, e);
    EXPECT_EQ(fill(e), 100.0f);
    EXPECT_EQ(ui_library_test::drawnText(), "50/40");
    EXPECT_EQ(content->getName(), String("_content"));
    EXPECT_EQ(content->getSize(), glm::vec2(200.0f, 33.0f));
    ASSERT_NE(content->getChild("Text"), nullptr);

    bar::initValue(7, 0, e);
    EXPECT_EQ(fill(e), 0.0f);
    // The update keeps the label element and changes its text.
    UIElement* kept = bar::initValue(1, 4, e);
    EXPECT_EQ(bar::setValue(30, 60, e), kept);
    EXPECT_EQ(fill(e), 50.0f);
    EXPECT_EQ(ui_library_test::drawnText(), "30/60");
    EXPECT_EQ(e->getChild("_content"), kept);

    logs().expectLog(checkReport("parent"));
    EXPECT_EQ(bar::setValue(1, 2, nullptr), nullptr);
    e->destroy();
}

TEST_F(ProgressBars, PercentLabelsClampButFillsPassTheirValueToTheBar) {
    UIElement* e = bar::createColor1({200.0f, 40.0f}, {0.0f, 0.0f}, true, false);
    struct Case {
        float fraction;
        const char* label;
        float fill;
    };
    for (const Case& c : {Case{1.234f, "100%", 100.0f}, Case{-0.2f, "0%", 0.0f}, Case{0.37f, "37%", 37.0f}}) {
        bar::setPercent(e, c.fraction);
        EXPECT_EQ(ui_library_test::drawnText(), c.label) << c.fraction;
        EXPECT_FLOAT_EQ(fill(e), c.fill);
    }
    EXPECT_FALSE(test_support::logs().contains("Couldn't get localization")) << "a percent is no key";
    // A fill below 0 is labelled as it is; the bar prop shows it empty.
    bar::setFill(e, -0.5f);
    EXPECT_EQ(ui_library_test::drawnText(), "-50%");
    EXPECT_EQ(fill(e), 0.0f);
    bar::setFillWithLabel("full", e, 3.0f);
    EXPECT_EQ(ui_library_test::drawnText(), "full");
    EXPECT_EQ(fill(e), 100.0f);
    e->destroy();

    // Without a bar: a 100 × 30 holder and no fill.
    UIElement* holder = bar::setLabel(nullptr, "free", nullptr, 0.5f);
    EXPECT_EQ(holder->getSize(), glm::vec2(100.0f, 30.0f));
    holder->destroy();
}

TEST_F(ProgressBars, AnIconGoesBeforeTheLabel) {
    UIElement* e = bar::createColor0({200.0f, 40.0f}, {0.0f, 0.0f}, false, false);
    UIElement* content = bar::setValueWithIcon("icon_small", 3, 9, e);
    EXPECT_EQ(content->getPos(), glm::vec2(-3.0f, 0.0f));
    UIElement* icon = content->getChild("Image");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getAlignH(), unsigned(UIElement::AlignH::Left));
    EXPECT_EQ(icon->getAlignV(), unsigned(UIElement::AlignV::Center));
    e->destroy();
}

} // namespace ui_library_progress_bar_test
