#include "TolmarEngine/ios/app/native_text_input.h"

#include "TolmarEngine/ios/app/TolmarView.h"
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "platform/kit/screen.h"
#include "platform/textdraw/textdraw.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace native_text_input {
namespace {

// The listener of the open edit and whether its end was accepted.
platform::TextFieldListener* gPendingListener = nullptr;
bool gAccept = false;

constexpr double kDefaultFontSize = 17;

kit::KeyboardType keyboardOf(uint32_t type) {
    switch (type) {
    case 1:
        return kit::KeyboardType::NumberPad;
    case 2:
        return kit::KeyboardType::EmailAddress;
    case 4:
        return kit::KeyboardType::URL;
    default:
        return kit::KeyboardType::Default;
    }
}

kit::TextAlignment alignmentOf(uint8_t alignment) {
    return alignment == 1   ? kit::TextAlignment::Center
           : alignment == 2 ? kit::TextAlignment::Right
                            : kit::TextAlignment::Left;
}

// The first `count` UTF-16 units of the text, never splitting a character.
std::string firstUnits(const std::string& text, int32_t count) {
    int32_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int32_t width = length == 4 ? 2 : 1;
        if (units + width > count)
            break;
        units += width;
        at += length;
    }
    return text.substr(0, at);
}

int32_t unitCount(const std::string& text) {
    int32_t units = 0;
    for (unsigned char c : text)
        units += (c & 0xC0) != 0x80 ? (c >= 0xF0 ? 2 : 1) : 0;
    return units;
}

// The system font stands in for a name no installed family has.
std::string fontNameOrSystem(const char* name, double size) {
    return name && textdraw::Font::named(name, size) ? std::string(name) : std::string();
}

textdraw::Font fontOf(const kit::TextInput& input) {
    std::optional<textdraw::Font> font =
        input.fontName.empty() ? std::nullopt : textdraw::Font::named(input.fontName, input.fontSize);
    return font ? *font : textdraw::Font::system(input.fontSize);
}

} // namespace

bool startTextEdit(int x, int y, int width, int height, const char* fontName, int fontSize, int maxLength,
                   const char* text, const char* placeholder, uint32_t textColor,
                   platform::TextFieldListener* listener, platform::TextFieldOptions options) {
    TolmarView* view = TolmarView::get();
    // An edit still open ends as not accepted before the next one opens, so
    // its listener is not left waiting.
    if (view && view->isTextFieldOpen()) {
        const kit::TextInput* open = view->textFieldSL() ? static_cast<kit::TextInput*>(view->textFieldSL())
                                                         : static_cast<kit::TextInput*>(view->textFieldML());
        const std::string current = open->text;
        platform::TextFieldListener* previous = gPendingListener;
        gPendingListener = nullptr;
        view->removeTextField();
        if (previous)
            previous->onEditEnd(current.c_str(), false);
    }

    std::string initial = text ? text : "";
    if (maxLength > 0 && unitCount(initial) > maxLength)
        initial = firstUnits(initial, maxLength - 1);
    const double k = app::getInitParams().uiScale / kit::Screen::main().scale();
    const kit::Rect frame{{x * k, y * k}, {width * k, height * k}};
    const double size = k * fontSize;
    const uint32_t colour = (textColor << 8) | 0xFF;
    const bool multiline = options.multiline != 0;
    const bool attached = options.attachToKeyboard != 0;

    std::shared_ptr<kit::TextField> field;
    std::shared_ptr<kit::TextView> textView;
    if (multiline) {
        textView = std::make_shared<kit::TextView>(frame);
        textView->backgroundColor = 0;
        textView->fontName = fontNameOrSystem(fontName, size);
        textView->fontSize = size;
        textView->textColor = colour;
        textView->opaque = false;
        textView->alignment = alignmentOf(options.centered);
        textView->text = initial;
        textView->capitalizeAll = options.allCaps != 0;
    } else {
        field = std::make_shared<kit::TextField>();
        if (attached) {
            const double lineHeight = textdraw::Font::system(kDefaultFontSize).lineHeight();
            field->setFrame({{0, 0}, {width * k, lineHeight + 16}});
            field->roundedRectBorder = true;
            field->backgroundColor = 0xFFFFFFFF;
            field->textColor = 0x000000FF;
            field->fontSize = kDefaultFontSize;
        } else {
            field->setFrame(frame);
            field->backgroundColor = 0;
            field->fontName = fontNameOrSystem(fontName, size);
            field->fontSize = size;
            field->textColor = colour;
        }
        field->opaque = true;
        field->alignment = alignmentOf(options.centered);
        field->text = initial;
        field->placeholder = placeholder ? placeholder : "";
        field->autocorrection = options.keyboardType == 0;
        field->capitalizeAll = options.allCaps != 0;
        field->keyboardType = keyboardOf(options.keyboardType);
        field->secureTextEntry = options.keyboardType == 3;
    }

    gPendingListener = listener;
    gAccept = false;
    if (!view)
        return true;
    view->addTextField(field, textView, maxLength, options.reserved != 0, attached);
    if (!initial.empty()) {
        if (field)
            field->selectAll();
        else
            textView->selectAll();
    }
    return true;
}

// The listener is forgotten too: nothing may report to it once it closed the
// field (it may be gone).
void stopTextEdit() {
    gPendingListener = nullptr;
    gAccept = false;
    if (TolmarView* view = TolmarView::get())
        view->removeTextField();
}

} // namespace native_text_input

void TolmarView::addTextField(std::shared_ptr<kit::TextField> textField,
                              std::shared_ptr<kit::TextView> textView, int32_t maxLength,
                              bool constrainedByRect, bool attachToKeyboard) {
    mTextFieldSL = std::move(textField);
    mTextFieldML = std::move(textView);
    mTextFieldMaxLength = maxLength;
    mTextFieldConstrainedByRect = constrainedByRect;
    kit::TextInput* input =
        mTextFieldSL ? static_cast<kit::TextInput*>(mTextFieldSL.get()) : mTextFieldML.get();
    mTextFieldInitialValue = input->text;
    if (mTextFieldML) {
        addSubview(mTextFieldML);
    } else if (attachToKeyboard) {
        const kit::Rect r{convertFromWindow(frame().origin), frame().size};
        kit::Rect fieldFrame = mTextFieldSL->frame();
        fieldFrame.size.width = r.size.width * 0.6;
        fieldFrame.origin = {0, 0};
        mTextFieldSL->setFrame(fieldFrame);
        const double toolbarHeight = std::trunc(fieldFrame.size.height + 12);
        mTextFieldSLToolbar = std::make_shared<kit::Toolbar>(
            kit::Rect{{0, r.size.height - toolbarHeight}, {r.size.width, toolbarHeight}});
        mTextFieldSLToolbar->backgroundColor = 0xFFFFFFD9; // white at 0.85
        mTextFieldSLToolbar->addSubview(mTextFieldSL);
        using Kind = kit::BarButtonItem::Kind;
        mTextFieldSLToolbar->setItems({{Kind::FlexibleSpace, nullptr, nullptr},
                                       {Kind::Custom, mTextFieldSL, nullptr},
                                       {Kind::Done, nullptr, [this] { textFieldDoneButton(); }},
                                       {Kind::Cancel, nullptr, [this] { textFieldCancelButton(); }},
                                       {Kind::FlexibleSpace, nullptr, nullptr}},
                                      false);
        mKeyboardObserver = kit::NotificationCenter::defaultCenter().addObserver(
            kit::kKeyboardWillShowNotification,
            [this](const void* info) { keyboardWillShow(*static_cast<const kit::KeyboardInfo*>(info)); });
        addSubview(mTextFieldSLToolbar);
    } else {
        addSubview(mTextFieldSL);
    }
    input->delegate = this;
    input->becomeFirstResponder();
}

bool TolmarView::removeTextField() {
    if (!mTextFieldSL && !mTextFieldML)
        return false;
    if (mKeyboardObserver) {
        kit::NotificationCenter::defaultCenter().removeObserver(mKeyboardObserver);
        mKeyboardObserver = 0;
    }
    // The delegate goes first, so closing never runs the finishing steps.
    for (kit::TextInput* input : {static_cast<kit::TextInput*>(mTextFieldSL.get()),
                                  static_cast<kit::TextInput*>(mTextFieldML.get())}) {
        if (!input)
            continue;
        input->delegate = nullptr;
        if (input->isFirstResponder())
            input->resignFirstResponder();
    }
    if (mTextFieldSLToolbar)
        mTextFieldSLToolbar->removeFromSuperview();
    else if (mTextFieldSL)
        mTextFieldSL->removeFromSuperview();
    if (mTextFieldML)
        mTextFieldML->removeFromSuperview();
    mTextFieldSL.reset();
    mTextFieldSLToolbar.reset();
    mTextFieldML.reset();
    mTextFieldInitialValue.clear();
    return true;
}

// The toolbar rides on the keyboard: placed where the keyboard starts, then
// (as the animation ends) just above where it ends.
void TolmarView::keyboardWillShow(const kit::KeyboardInfo& info) {
    if (!mTextFieldSLToolbar)
        return;
    const kit::Point begin = convertFromWindow(info.beginFrame.origin);
    const kit::Point end = convertFromWindow(info.endFrame.origin);
    const double toolbarHeight = mTextFieldSLToolbar->frame().size.height;
    const double viewHeight = frame().size.height;
    kit::Rect placed = mTextFieldSLToolbar->frame();
    placed.origin = {begin.x, begin.y - toolbarHeight};
    mTextFieldSLToolbar->setFrame(placed);
    placed.origin = {end.x, viewHeight - info.endFrame.size.height - toolbarHeight};
    mTextFieldSLToolbar->setFrame(placed);
}

void TolmarView::textFieldDoneButton() {
    native_text_input::gAccept = true;
    if (mTextFieldSL)
        textInputDidEndEditing(*mTextFieldSL);
}

void TolmarView::textFieldCancelButton() {
    native_text_input::gAccept = false;
    if (!mTextFieldSL)
        return;
    mTextFieldSL->text = mTextFieldInitialValue;
    textInputDidEndEditing(*mTextFieldSL);
}

bool TolmarView::textInputShouldChange(kit::TextInput& input, kit::TextRange range,
                                       const std::string& replacement) {
    const int32_t limit = mTextFieldMaxLength;
    if (limit < 1 && !mTextFieldConstrainedByRect)
        return true;
    const std::string next = kit::replacingRange(input.text, range, replacement);
    if (limit > 0 && native_text_input::unitCount(next) > limit)
        return false;
    if (!mTextFieldConstrainedByRect)
        return true;
    const kit::Size measured =
        textdraw::boundingRect(textdraw::decodeUtf8(next), native_text_input::fontOf(input), {1024, 1024},
                               textdraw::LineBreak::Clip);
    return measured.width <= input.frame().size.width;
}

bool TolmarView::textInputShouldReturn(kit::TextInput& input) {
    native_text_input::gAccept = true;
    input.resignFirstResponder();
    return true;
}

void TolmarView::textInputDidEndEditing(kit::TextInput& input) {
    if (input.isFirstResponder()) {
        // Resigning comes back here through the delegate.
        input.resignFirstResponder();
        return;
    }
    const std::string text = input.text;
    removeTextField();
    platform::TextFieldListener* listener = native_text_input::gPendingListener;
    if (!listener)
        return;
    const bool accepted = native_text_input::gAccept;
    native_text_input::gPendingListener = nullptr;
    native_text_input::gAccept = false;
    checkForContextLost();
    listener->onEditEnd(text.c_str(), accepted);
}
