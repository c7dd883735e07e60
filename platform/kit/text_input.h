// Native text input as a model: the single-line field, the multi-line view,
// the toolbar that rides on the keyboard, first-responder state and the
// keyboard-will-show notice; and a scriptable keyboard (kit::testing::Keyboard)
// that types through the delegate's change check as the platform does. Main
// thread only. Views are shared; the superview owns them.
#pragma once

#include "platform/kit/view.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class TextInput;

enum class KeyboardType { Default, NumberPad, EmailAddress, URL };
enum class TextAlignment { Left, Center, Right };

// A character range in code points.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
};

class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual bool textInputShouldChange(TextInput& input, TextRange range, const std::string& replacement) = 0;
    // The return key of a single-line field; whether it is taken.
    virtual bool textInputShouldReturn(TextInput&) { return true; }
    virtual bool textInputShouldEndEditing(TextInput&) { return true; }
    virtual void textInputDidEndEditing(TextInput& input) = 0;
};

// What the field and the view share.
class TextInput : public View {
public:
    using View::View;
    ~TextInput() override;

    std::string text;     // UTF-8
    std::string fontName; // empty: the system font
    double fontSize = 17;
    uint32_t textColor = 0x000000FF; // RGBA
    TextAlignment alignment = TextAlignment::Left;
    bool capitalizeAll = false;
    bool opaque = true;
    TextInputDelegate* delegate = nullptr;

    bool becomeFirstResponder();
    // Asks the delegate, then ends editing; false when not first responder or refused.
    bool resignFirstResponder();
    bool isFirstResponder() const;
    static TextInput* firstResponder();

    void selectAll();
    TextRange selection() const { return mSelection; }
    void setSelection(TextRange range) { mSelection = range; }

private:
    TextRange mSelection;
};

class TextField : public TextInput {
public:
    using TextInput::TextInput;
    std::string placeholder;
    KeyboardType keyboardType = KeyboardType::Default;
    bool secureTextEntry = false;
    bool autocorrection = true;
    bool roundedRectBorder = false;
};

class TextView : public TextInput {
public:
    using TextInput::TextInput;
};

struct BarButtonItem {
    enum class Kind { FlexibleSpace, Custom, Done, Cancel };
    Kind kind = Kind::FlexibleSpace;
    std::shared_ptr<View> customView;
    std::function<void()> action;
};

class Toolbar : public View {
public:
    using View::View;
    void setItems(std::vector<BarButtonItem> items, bool animated);
    const std::vector<BarButtonItem>& items() const { return mItems; }

private:
    std::vector<BarButtonItem> mItems;
};

// The keyboard-will-show notice: its name, and the object posted with it.
constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShow";
struct KeyboardInfo {
    Rect beginFrame; // window points
    Rect endFrame;
    double animationDuration = 0.25;
    int animationCurve = 7;
};

// Code points, as the delegate's ranges count them.
size_t characterCount(const std::string& utf8);
// The text with `range` replaced.
std::string replacingRange(const std::string& utf8, TextRange range, const std::string& replacement);

namespace testing {

// The on-screen keyboard of the first responder. Each typed character is one
// change the delegate may refuse; nothing happens without a first responder.
class Keyboard {
public:
    static void type(const std::string& utf8);
    static void backspace();
    // Puts the caret after the text, ending a selection.
    static void moveCaretToEnd();
    static void pressReturn();
    enum class ToolbarButton { Done, Cancel };
    static void pressToolbar(ToolbarButton button);
    // A finger down and up at `windowPoint`, outside the input.
    static void touchOutside(Point windowPoint = {1, 1});
    static bool isShown();
};

} // namespace testing
} // namespace kit
