// The text edit over a recording stand-in of the platform's text field: what
// the field is opened with, the placeholder, cancel and confirm, a hidden
// owner, a second edit while a field is open, and the masked password text.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <string>

namespace ui_text_edit_run {

using test_support::checkReport;
using test_support::logs;
using ui_test::touchAt;

// What the platform was asked to open, as the shell would see it.
struct FieldRecord {
    int opened = 0;
    int removed = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string font;
    int fontSize = 0;
    int maxLength = 0;
    std::string text;
    std::string placeholder;
    uint32_t color = 0;
    platform::TextFieldListener* listener = nullptr;
    platform::TextFieldOptions options{};
    bool refuse = false;
};
FieldRecord gField;

bool recordShow(int x, int y, int width, int height, const char* font, int fontSize, int maxLength,
                const char* text, const char* placeholder, uint32_t color,
                platform::TextFieldListener* listener, platform::TextFieldOptions options) {
    if (gField.refuse)
        return false;
    ++gField.opened;
    gField.x = x, gField.y = y, gField.width = width, gField.height = height;
    gField.font = font;
    gField.fontSize = fontSize;
    gField.maxLength = maxLength;
    gField.text = text;
    gField.placeholder = placeholder;
    gField.color = color;
    gField.listener = listener;
    gField.options = options;
    return true;
}

class TextEditRun : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        data.startRenderer();
        gField = FieldRecord();
        platform::install::showTextField(recordShow);
        platform::install::removeTextField([] { ++gField.removed; });
        element = box("name", screen, {10, 20}, {200, 40});
        element->addListener(&listener);
        text = element->getProp<UIPText>();
        text->setup("", "Bender", 16, 0xFF102030u, {200, 40}, UIPText::Centred, 0);
        edit = element->getProp<UIPTextEdit>();
    }
    void TearDown() override {
        platform::clearAll();
        UIElement::shutdown();
        textRenderer::shutdown();
        for (Material* material : materials)
            material->release();
        materials.clear();
        sheet->release();
        RenderFixture::TearDown();
    }
    std::string shown() {
        std::string out;
        for (uint32_t c : textRenderer::getDrawnCodePoints())
            string_tools::appendUtf8(out, c);
        return out;
    }

    text_test::TextData data;
    UIElement* element = nullptr;
    UIPText* text = nullptr;
    UIPTextEdit* edit = nullptr;
    ui_test::RecordingListener listener;
};

TEST_F(TextEditRun, AnEmptyTextShowsTheGreyPlaceholderOrNothing) {
    edit->setup(UIPTextEdit::Default, 12, "", "Your name", {0, 0}, false, false, 0);
    EXPECT_EQ(shown(), "Your name");
    EXPECT_EQ(text->getColor(), UIPTextEdit::kPlaceholderColor);
    edit->setup(UIPTextEdit::Default, 12, "", "Your name", {0, 0}, true, false, 0);
    edit->setText("");
    EXPECT_EQ(text->getColor(), 0xFF102030u);
}

TEST_F(TextEditRun, ATapOpensTheFieldWithTheTextsLook) {
    edit->setup(UIPTextEdit::Email, 12, "ann", "Your name", {5, 6}, false, true, 7);
    InputEvent tap = touchAt(0, {100, 30});
    EXPECT_TRUE(screen->dispatchTouch(tap));
    ASSERT_EQ(gField.opened, 1);
    EXPECT_EQ(std::vector<int>({gField.x, gField.y, gField.width, gField.height}),
              std::vector<int>({15, 26, 200, 40}));
    EXPECT_EQ(gField.font, "Bender");
    EXPECT_EQ(gField.fontSize, 16);
    EXPECT_EQ(gField.maxLength, 12);
    EXPECT_EQ(gField.text, "ann");
    EXPECT_EQ(gField.placeholder, "Your name");
    EXPECT_EQ(gField.color, 0xFF102030u);
    EXPECT_EQ(gField.listener, static_cast<platform::TextFieldListener*>(edit));
    EXPECT_EQ(gField.options.keyboardType, uint32_t(UIPTextEdit::Email));
    EXPECT_EQ(gField.options.centered, 1);
    EXPECT_EQ(gField.options.attachToKeyboard, 1);
    EXPECT_EQ(gField.options.extraOption, 7);
    EXPECT_FALSE(text->getTextSprite()->isVisible()) << "the field covers the text";
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{1}));
}

TEST_F(TextEditRun, CancelEndsWithTheTextOnlyAndConfirmAlsoSendsTwo) {
    edit->setup(UIPTextEdit::Default, 0, "old", "", {0, 0}, false, false, 0);
    ASSERT_TRUE(edit->startEdit());
    gField.listener->onTextChanged("ol");
    gField.listener->onEditEnd("old", false);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{1, 3}));
    EXPECT_TRUE(text->getTextSprite()->isVisible());

    ASSERT_TRUE(edit->startEdit());
    gField.listener->onEditEnd("new", true);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{1, 3, 1, 3, 2}));
    EXPECT_STREQ(edit->getText(), "new");
    EXPECT_EQ(shown(), "new");
}

TEST_F(TextEditRun, AFieldHalfScrolledOutOpensOnlyOnItsVisibleHalf) {
    UIElement* view = box("view", screen, {0, 200}, {300, 100});
    auto* scroller = view->getProp<UIPScroller>();
    scroller->setup(UIPScroller::Vert, UIPScroller::kDefaultLayerSpan);
    // The field spans 80..120 of the list; the view shows 0..100.
    scroller->addElement(element);
    element->setZOrder(1);
    element->setPos({0, 80});
    box("filler", scroller->getContainer(), {0, 0}, {300, 400});
    scroller->updateContent();
    edit->setup(UIPTextEdit::Default, 0, "x", "", {0, 0}, false, false, 0);
    InputEvent hidden = touchAt(0, {50, 310});
    screen->dispatchTouch(hidden);
    EXPECT_EQ(gField.opened, 0) << "below the view";
    InputEvent end = touchAt(2, {50, 310});
    screen->dispatchTouch(end);
    InputEvent visible = touchAt(0, {50, 290});
    screen->dispatchTouch(visible);
    EXPECT_EQ(gField.opened, 1);
}

TEST_F(TextEditRun, AHiddenOwnerOpensNothing) {
    edit->setup(UIPTextEdit::Default, 0, "x", "", {0, 0}, false, false, 0);
    element->setVisible(false);
    logs().expectLog(checkReport("mOwner->isVisible() && !mOwner->isHidden()"));
    EXPECT_FALSE(edit->startEdit());
    EXPECT_EQ(gField.opened, 0);
    element->setVisible(true);
    gField.refuse = true;
    EXPECT_FALSE(edit->startEdit()) << "the platform refused";
    EXPECT_FALSE(edit->isInEdit());
}

TEST_F(TextEditRun, ASecondEditEndsTheOpenOneAsCancelled) {
    edit->setup(UIPTextEdit::Default, 0, "first", "", {0, 0}, false, false, 0);
    UIElement* other = box("other", screen, {10, 100}, {200, 40});
    other->getProp<UIPText>()->setup("", "Bender", 16, 0xFFFFFFFFu, {200, 40}, UIPText::Centred, 0);
    auto* second = other->getProp<UIPTextEdit>();
    second->setup(UIPTextEdit::Default, 0, "second", "", {0, 0}, false, false, 0);
    ASSERT_TRUE(edit->startEdit());
    ASSERT_TRUE(second->startEdit());
    EXPECT_FALSE(edit->isInEdit());
    EXPECT_EQ(gField.removed, 1);
    EXPECT_EQ(listener.codes, (std::vector<unsigned>{1, 3}));
    other->destroy();
    EXPECT_EQ(gField.removed, 2) << "releasing the owner closes its field";
}

TEST_F(TextEditRun, APasswordIsDrawnMaskedAndKeptForTheGame) {
    edit->setup(UIPTextEdit::Password, 0, "", "", {0, 0}, false, false, 0);
    ASSERT_TRUE(edit->startEdit());
    EXPECT_EQ(gField.options.keyboardType, uint32_t(UIPTextEdit::Password));
    gField.listener->onEditEnd("p\xC3\xA4ss", true);
    EXPECT_EQ(shown(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_STREQ(edit->getText(), "p\xC3\xA4ss");
}

} // namespace ui_text_edit_run
