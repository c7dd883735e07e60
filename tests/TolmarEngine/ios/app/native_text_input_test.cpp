// The native text field through the engine's slots and the kit's scriptable
// keyboard: limits, the ways an edit ends, touches while it is open, the
// keyboard toolbar, and one edit at a time.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/text_input.h"
#include "tests/TolmarEngine/ios/app/shell_fixture.h"

namespace native_text_input_test {

using Keyboard = kit::testing::Keyboard;

struct Report {
    std::string text;
    bool accepted;
    bool operator==(const Report&) const = default;
};

class RecordingListener : public platform::TextFieldListener {
public:
    void onEditEnd(const char* text, bool accepted) override { reports.push_back({text, accepted}); }
    void onTextChanged(const char*) override {}
    std::vector<Report> reports;
};

int gTouchEvents = 0;
void countTouches(unsigned short, void*) {
    ++gTouchEvents;
}

class NativeTextInputTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useProfile("tablet-1x");
        launch();
    }

    // A field at (100, 100) 200 × 40 in DejaVu Sans 20.
    bool open(const char* text, int maxLength, platform::TextFieldOptions options = {},
              RecordingListener* to = nullptr, int width = 200) {
        return platform::showTextField(100, 100, width, 40, "DejaVu Sans", 20, maxLength, text, "name",
                                       0x336699, to ? to : &listener, options);
    }
    kit::TextField* field() const { return engineView()->textFieldSL(); }

    RecordingListener listener;
};

TEST_F(NativeTextInputTest, TheInitialTextIsCutBelowTheLimitAndTypingStopsAtIt) {
    ASSERT_TRUE(open("abcdefghijkl", 10));
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text, "abcdefghi") << "one fewer than the limit";
    EXPECT_TRUE(field()->isFirstResponder());
    EXPECT_EQ(field()->selection().length, 9u) << "the text opens selected";
    Keyboard::moveCaretToEnd();
    Keyboard::type("xy");
    EXPECT_EQ(field()->text, "abcdefghix");
    Keyboard::backspace();
    Keyboard::type("é");
    EXPECT_EQ(field()->text, "abcdefghié");
    platform::removeTextField();

    ASSERT_TRUE(open("abcdefghij", 10));
    EXPECT_EQ(field()->text, "abcdefghij");
    EXPECT_EQ(field()->frame(), (kit::Rect{{100, 100}, {200, 40}}));
    EXPECT_EQ(field()->fontName, "DejaVu Sans");
    EXPECT_EQ(field()->textColor, 0x336699FFu);
    EXPECT_EQ(field()->placeholder, "name");
    EXPECT_TRUE(field()->autocorrection);
}

TEST_F(NativeTextInputTest, ReturnAcceptsTheCurrentTextAndCancelGivesBackTheInitialOne) {
    ASSERT_TRUE(open("old", 0));
    Keyboard::type("new");
    Keyboard::pressReturn();
    EXPECT_EQ(listener.reports, (std::vector<Report>{{"new", true}}));
    EXPECT_FALSE(engineView()->isTextFieldOpen());

    platform::TextFieldOptions attached{};
    attached.attachToKeyboard = 1;
    ASSERT_TRUE(open("old", 0, attached));
    Keyboard::moveCaretToEnd();
    Keyboard::type(" and more");
    Keyboard::pressToolbar(Keyboard::ToolbarButton::Cancel);
    ASSERT_TRUE(open("old", 0, attached));
    Keyboard::type("done");
    Keyboard::pressToolbar(Keyboard::ToolbarButton::Done);
    EXPECT_EQ(listener.reports, (std::vector<Report>{{"new", true}, {"old", false}, {"done", true}}));
}

TEST_F(NativeTextInputTest, ATouchOnTheEngineViewEndsTheEditUnacceptedAndGoesNoFurther) {
    event::regHandler(event::Id::Touches, countTouches, true);
    gTouchEvents = 0;
    ASSERT_TRUE(open("typed", 0));
    Keyboard::touchOutside({500, 500});
    EXPECT_EQ(listener.reports, (std::vector<Report>{{"typed", false}}));
    EXPECT_EQ(gTouchEvents, 1) << "the begin was swallowed; the end of the gesture reached the engine";
    Keyboard::touchOutside({500, 500});
    EXPECT_EQ(gTouchEvents, 3);
    event::unregHandler(event::Id::Touches, countTouches);
}

TEST_F(NativeTextInputTest, AConstrainedFieldRefusesACharacterThatWouldOverflowIt) {
    platform::TextFieldOptions constrained{};
    constrained.reserved = 1;
    ASSERT_TRUE(open("", 100, constrained, nullptr, 40));
    Keyboard::type("WWWWWWWWWW");
    const std::string kept = field()->text;
    EXPECT_GE(kept.size(), 1u);
    EXPECT_LT(kept.size(), 10u) << "well under the limit of 100";
    Keyboard::type("i");
    EXPECT_EQ(field()->text, kept) << "even a narrow character no longer fits";
}

TEST_F(NativeTextInputTest, MultiLineAndKeyboardAttachedFields) {
    platform::TextFieldOptions multiline{};
    multiline.multiline = 1;
    multiline.keyboardType = 2;
    multiline.centered = 1;
    ASSERT_TRUE(open("line", 0, multiline));
    ASSERT_FALSE(field());
    kit::TextView* view = engineView()->textFieldML();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->alignment, kit::TextAlignment::Center);
    EXPECT_FALSE(view->opaque);
    EXPECT_TRUE(view->isFirstResponder());
    platform::removeTextField();

    platform::TextFieldOptions attached{};
    attached.attachToKeyboard = 1;
    attached.keyboardType = 3;
    ASSERT_TRUE(open("secret", 0, attached));
    ASSERT_TRUE(field());
    EXPECT_TRUE(field()->fontName.empty()) << "the system's default font";
    EXPECT_EQ(field()->fontSize, 17);
    EXPECT_EQ(field()->textColor, 0x000000FFu);
    EXPECT_EQ(field()->backgroundColor, 0xFFFFFFFFu);
    EXPECT_TRUE(field()->secureTextEntry);
    EXPECT_FALSE(field()->autocorrection);
    EXPECT_EQ(field()->frame().size.width, 1024 * 0.6);
    kit::Toolbar* toolbar = engineView()->textFieldSLToolbar();
    ASSERT_TRUE(toolbar);
    const double toolbarHeight = std::trunc(field()->frame().size.height + 12);
    EXPECT_EQ(toolbar->frame().size.height, toolbarHeight);
    // On the keyboard, which covers the bottom 40 % of the 768-point screen.
    EXPECT_NEAR(toolbar->frame().origin.y, 768 - 768 * 0.4 - toolbarHeight, 1e-9);
    ASSERT_EQ(toolbar->items().size(), 5u);
    EXPECT_EQ(toolbar->items()[1].customView.get(), field());
}

TEST_F(NativeTextInputTest, StoppingClosesWithoutAReportAndANewStartEndsTheOldEditOnce) {
    platform::removeTextField(); // nothing open: nothing happens
    ASSERT_TRUE(open("first", 0));
    platform::removeTextField();
    EXPECT_FALSE(engineView()->isTextFieldOpen());
    EXPECT_FALSE(Keyboard::isShown());
    EXPECT_TRUE(listener.reports.empty());

    ASSERT_TRUE(open("first", 0));
    RecordingListener second;
    ASSERT_TRUE(open("second", 0, {}, &second));
    EXPECT_EQ(listener.reports, (std::vector<Report>{{"first", false}}));
    EXPECT_EQ(field()->text, "second");
    Keyboard::pressReturn();
    EXPECT_EQ(second.reports, (std::vector<Report>{{"second", true}}));
    EXPECT_EQ(listener.reports.size(), 1u);
}

TEST_F(NativeTextInputTest, TheEngineViewsTeardownClosesAnOpenEditWithoutAReport) {
    ASSERT_TRUE(open("open", 0));
    terminate();
    EXPECT_FALSE(Keyboard::isShown());
    EXPECT_TRUE(listener.reports.empty());
}

} // namespace native_text_input_test
