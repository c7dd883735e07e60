#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

namespace {

// The platform shows one native field at a time: the edit that has it open.
UIPTextEdit* gOpenEdit = nullptr;

constexpr const char* kMaskCharacter = "\xE2\x80\xA2"; // "•"

// One mask character per code point, so secure input is never drawn.
std::string masked(const std::string& text) {
    std::string out;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80)
            out += kMaskCharacter;
    return out;
}

} // namespace

UIPTextEdit::~UIPTextEdit() {
    _closeField();
    _unbindOther();
}

void UIPTextEdit::_closeField() {
    if (mInEdit)
        platform::removeTextField();
    mInEdit = false;
    if (gOpenEdit == this)
        gOpenEdit = nullptr;
}

void UIPTextEdit::_unbindOther() {
    if (mBoundElement && !mBoundElement->isDeleted())
        mBoundElement->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, nullptr);
    mBoundElement = nullptr;
}

void UIPTextEdit::onRelease() {
    _closeField();
}

void UIPTextEdit::setup(uint32_t keyboardType, int maxLength, const char* text, const char* placeholder,
                        const glm::vec2& fieldOffset, bool allowEmpty, bool attachToKeyboard,
                        uint8_t extraOption) {
    if (TOLMAR_SOFT_ASSERT(keyboardType < KeyboardType::Num))
        mKeyboardType = keyboardType;
    mMaxLength = maxLength;
    mText = text ? text : "";
    mPlaceholder = placeholder ? placeholder : "";
    mFieldOffset = fieldOffset;
    mAllowEmpty = allowEmpty;
    mAttachToKeyboard = attachToKeyboard;
    mExtraOption = extraOption;
    if (mOwner)
        if (UIPText* own = mOwner->findProp<UIPText>())
            setupTextProp(own);
}

bool UIPTextEdit::setupTextProp(UIPText* prop) {
    if (!TOLMAR_SOFT_ASSERT(prop))
        return false;
    _unbindOther();
    // Binding the same prop again must not take the grey of its placeholder
    // as the text's colour.
    if (prop != mTextProp)
        mTextColor = prop->getColor();
    mTextProp = prop;
    UIElement* element = prop->getOwner();
    if (element && element != mOwner) {
        mBoundElement = element;
        element->getProp<UIPCallbacks>()->setCallback(UIPCallbacks::OnRelease, [this](UIElement*) {
            mTextProp = nullptr;
            mBoundElement = nullptr;
        });
    }
    if (!mText.empty() || !mPlaceholder.empty())
        _setText(mText.c_str());
    return true;
}

bool UIPTextEdit::startEdit() {
    if (!TOLMAR_SOFT_ASSERT(mKeyboardType < KeyboardType::Num) || !TOLMAR_SOFT_ASSERT(!mInEdit) || !mOwner)
        return false;
    if (!TOLMAR_SOFT_ASSERT(mOwner->isVisible() && !mOwner->isHidden()) || !TOLMAR_SOFT_ASSERT(mTextProp))
        return false;
    // Another edit's field still open ends first, as cancelled.
    if (gOpenEdit && gOpenEdit != this) {
        UIPTextEdit* previous = gOpenEdit;
        platform::removeTextField();
        previous->onEditEnd(previous->mText.c_str(), false);
    }
    const glm::vec2 pos = mOwner->getAbsPos() + mFieldOffset;
    const glm::vec2& size = mOwner->getSize();
    platform::TextFieldOptions options{};
    options.keyboardType = mKeyboardType;
    options.centered = mTextProp->getContentMode() == UIPText::Centred ? 1 : 0;
    options.attachToKeyboard = mAttachToKeyboard ? 1 : 0;
    options.extraOption = mExtraOption;
    options.multiline = mMultiline ? 1 : 0;
    if (!platform::showTextField(int(pos.x), int(pos.y), int(size.x), int(size.y),
                                 mTextProp->getFontName().data(), mTextProp->getFontSize(), mMaxLength,
                                 mText.c_str(), mPlaceholder.c_str(), mTextColor, this, options))
        return false;
    mTextProp->setSpritesVisible(false);
    mInEdit = true;
    gOpenEdit = this;
    _send(Opened, 0);
    return true;
}

bool UIPTextEdit::_send(unsigned code, uint64_t param) {
    mOwner->sendEvent(mOwner, kType, code, param);
    return mOwner != nullptr;
}

void UIPTextEdit::_setText(const char* text) {
    const bool empty = !text || !*text;
    if (!empty || mAllowEmpty) {
        mText = text ? text : "";
        if (mTextProp) {
            mTextProp->setColor(mTextColor);
            // What the player typed is shown as written, never as markup.
            mTextProp->setPlainText(mKeyboardType == Password ? masked(mText) : mText);
        }
    } else {
        mText.clear();
        if (mTextProp) {
            mTextProp->setColor(kPlaceholderColor);
            mTextProp->setText(mPlaceholder.c_str());
        }
    }
    if (mTextProp)
        mTextProp->setSpritesVisible(true);
}

void UIPTextEdit::onTextChanged(const char* text) {
    if (TOLMAR_SOFT_ASSERT(mInEdit))
        _setText(text);
}

void UIPTextEdit::onEditEnd(const char* text, bool accepted) {
    if (!TOLMAR_SOFT_ASSERT(mInEdit))
        return;
    onTextChanged(text);
    mInEdit = false;
    if (gOpenEdit == this)
        gOpenEdit = nullptr;
    if (!mOwner)
        return;
    if (_send(Ended, uint64_t(reinterpret_cast<uintptr_t>(mText.c_str()))) && accepted)
        _send(Confirmed, 0);
}

bool UIPTextEdit::onTouch(InputEvent& touch) {
    if (touch.kind != 0 || mInEdit || !mOwner || touch.changed.count == 0)
        return false;
    Rect<float> area = ui_props::absRect(mOwner);
    UIPScroller::clipToScroller(mOwner, area);
    if (ui_props::firstInside(touch, area) < 0)
        return false;
    return startEdit();
}
