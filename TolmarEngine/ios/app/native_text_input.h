// The engine's text-field slots: opens the native single-line field or
// multi-line view over the engine view with the requested font, limits and
// options, and reports the final text once to the listener that opened it.
// Main thread only; the listener stays the engine's.
#pragma once

#include "TolmarEngine/native/platform.h"

#include <cstdint>

namespace native_text_input {

// The showTextField slot; always true.
bool startTextEdit(int x, int y, int width, int height, const char* fontName, int fontSize, int maxLength,
                   const char* text, const char* placeholder, uint32_t textColor,
                   platform::TextFieldListener* listener, platform::TextFieldOptions options);
// The removeTextField slot, and the engine view's teardown: closes the open
// input without a report.
void stopTextEdit();

} // namespace native_text_input
