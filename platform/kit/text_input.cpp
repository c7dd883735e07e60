#include "platform/kit/text_input.h"

#include "platform/kit/detail/reset.h"
#include "platform/kit/screen.h"
#include "platform/kit/services.h"
#include "platform/kit/touch_input.h"

#include <algorithm>

namespace kit {
namespace {

TextInput* gFirstResponder = nullptr;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of code point `index` (the end when past it).
size_t byteOffset(const std::string& utf8, size_t index) {
    size_t offset = 0;
    for (size_t seen = 0; offset < utf8.size() && seen < index; ++seen) {
        ++offset;
        while (offset < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[offset])))
            ++offset;
    }
    return offset;
}

// The keyboard comes up from below the screen to its bottom 40 %.
KeyboardInfo keyboardFrames() {
    const Rect screen = Screen::main().bounds();
    const double height = screen.size.height * 0.4;
    KeyboardInfo info;
    info.beginFrame = {{0, screen.size.height}, {screen.size.width, height}};
    info.endFrame = {{0, screen.size.height - height}, {screen.size.width, height}};
    return info;
}

Toolbar* toolbarHolding(const View& input) {
    for (View* v = input.superview(); v; v = v->superview())
        if (auto* toolbar = dynamic_cast<Toolbar*>(v))
            return toolbar;
    return nullptr;
}

} // namespace

size_t characterCount(const std::string& utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(),
                                [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

std::string replacingRange(const std::string& utf8, TextRange range, const std::string& replacement) {
    const size_t begin = byteOffset(utf8, range.location);
    const size_t end = byteOffset(utf8, range.location + range.length);
    return utf8.substr(0, begin) + replacement + utf8.substr(end);
}

TextInput::~TextInput() {
    if (gFirstResponder == this)
        gFirstResponder = nullptr;
}

bool TextInput::becomeFirstResponder() {
    if (gFirstResponder == this)
        return true;
    if (gFirstResponder && !gFirstResponder->resignFirstResponder())
        return false;
    gFirstResponder = this;
    mSelection = {characterCount(text), 0};
    const KeyboardInfo info = keyboardFrames();
    NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification, &info);
    return true;
}

bool TextInput::resignFirstResponder() {
    if (gFirstResponder != this)
        return false;
    if (delegate && !delegate->textInputShouldEndEditing(*this))
        return false;
    gFirstResponder = nullptr;
    if (delegate)
        delegate->textInputDidEndEditing(*this);
    return true;
}

bool TextInput::isFirstResponder() const {
    return gFirstResponder == this;
}

TextInput* TextInput::firstResponder() {
    return gFirstResponder;
}

void TextInput::selectAll() {
    mSelection = {0, characterCount(text)};
}

void Toolbar::setItems(std::vector<BarButtonItem> items, bool) {
    mItems = std::move(items);
}

namespace detail {
void resetTextInput() {
    gFirstResponder = nullptr;
}
} // namespace detail

namespace testing {

void Keyboard::type(const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        TextInput* input = gFirstResponder;
        if (!input)
            return;
        size_t next = at + 1;
        while (next < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[next])))
            ++next;
        const std::string character = utf8.substr(at, next - at);
        at = next;
        const TextRange range = input->selection();
        if (input->delegate && !input->delegate->textInputShouldChange(*input, range, character))
            continue;
        input->text = replacingRange(input->text, range, character);
        input->setSelection({range.location + 1, 0});
    }
}

void Keyboard::backspace() {
    TextInput* input = gFirstResponder;
    if (!input)
        return;
    TextRange range = input->selection();
    if (range.length == 0) {
        if (range.location == 0)
            return;
        range = {range.location - 1, 1};
    }
    if (input->delegate && !input->delegate->textInputShouldChange(*input, range, ""))
        return;
    input->text = replacingRange(input->text, range, "");
    input->setSelection({range.location, 0});
}

void Keyboard::moveCaretToEnd() {
    if (TextInput* input = gFirstResponder)
        input->setSelection({characterCount(input->text), 0});
}

void Keyboard::pressReturn() {
    if (auto* field = dynamic_cast<TextField*>(gFirstResponder); field && field->delegate)
        field->delegate->textInputShouldReturn(*field);
}

void Keyboard::pressToolbar(ToolbarButton button) {
    TextInput* input = gFirstResponder;
    Toolbar* toolbar = input ? toolbarHolding(*input) : nullptr;
    if (!toolbar)
        return;
    const BarButtonItem::Kind wanted =
        button == ToolbarButton::Done ? BarButtonItem::Kind::Done : BarButtonItem::Kind::Cancel;
    for (const BarButtonItem& item : toolbar->items())
        if (item.kind == wanted && item.action) {
            item.action();
            return;
        }
}

void Keyboard::touchOutside(Point windowPoint) {
    driver::sendTouches(TouchPhase::Began, {{0, windowPoint}});
    driver::sendTouches(TouchPhase::Ended, {{0, windowPoint}});
}

bool Keyboard::isShown() {
    return gFirstResponder != nullptr;
}

} // namespace testing
} // namespace kit
