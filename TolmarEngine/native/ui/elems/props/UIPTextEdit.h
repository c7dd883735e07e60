// The text-edit prop (type 7): makes its element an editable text. A tap
// opens the platform's native text field over the element with the look of
// the bound text prop, which shows the result (or a grey placeholder) when the
// platform reports back. Main thread only; the platform keeps the listener
// only while a field is open, and the prop closes its field when released.
#pragma once

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIPText;

class UIPTextEdit : public UIProp, public platform::TextFieldListener {
public:
    static constexpr unsigned kType = UIProp::TextEdit;

    enum KeyboardType : uint32_t { Default = 0, Number = 1, Email = 2, Password = 3, Num = 4 };
    enum Event : unsigned { Opened = 1, Confirmed = 2, Ended = 3 };
    static constexpr uint32_t kPlaceholderColor = 0xFFB2B2B2u;

    explicit UIPTextEdit(UIElement* owner) : UIProp(owner, true) {}
    ~UIPTextEdit() override;

    unsigned getType() const override { return kType; }
    bool onTouch(InputEvent& touch) override;
    void onRelease() override;

    void onEditEnd(const char* text, bool accepted) override;
    void onTextChanged(const char* text) override;

    void setup(uint32_t keyboardType, int maxLength, const char* text, const char* placeholder,
               const glm::vec2& fieldOffset, bool allowEmpty, bool attachToKeyboard, uint8_t extraOption);
    // Binds the text prop that draws the text (the element's own or another's).
    bool setupTextProp(UIPText* prop);
    bool startEdit();
    const char* getText() const { return mText.c_str(); }
    void setText(const char* text) { _setText(text); }
    // The colour of the text (not of the placeholder) from the next text set on.
    void setTextColor(uint32_t argb) { mTextColor = argb; }
    uint32_t getTextColor() const { return mTextColor; }
    void setMultiline(bool multiline) { mMultiline = multiline; }
    bool isInEdit() const { return mInEdit; }

private:
    void _setText(const char* text);
    void _closeField();
    // Drops the release callback left on another element's callbacks prop.
    void _unbindOther();
    bool _send(unsigned code, uint64_t param);

    uint32_t mKeyboardType = Num;
    int mMaxLength = -1;
    std::string mText;
    std::string mPlaceholder;
    glm::vec2 mFieldOffset{0.0f};
    bool mAllowEmpty = false;
    bool mAttachToKeyboard = false;
    bool mMultiline = false;
    uint32_t mTextColor = 0xFFFFFFFFu;
    bool mInEdit = false;
    uint8_t mExtraOption = 0;
    UIPText* mTextProp = nullptr;
    UIElement* mBoundElement = nullptr;
};
