// Small pieces the periodic event's popups share: their text styles, the
// check that closes a popup opened for a cell it cannot serve, and the
// popup result. Main thread only.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cstdint>
#include <memory>
#include <string>

class Timer;

namespace periodic_event::ui::popup_tools {

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color);
// White with the popups' shadow, for lines written below the frame.
ui_lib::text::Info shadowedStyle(Font::Size size);
UIPLocalizable::FormatParam formatParam(const char* tag, std::string value);
// Closes the popup from the timer queue on a later frame, outside the
// popup's own update; the handle holds the timer and cancels it when reset.
std::shared_ptr<Timer> closeSoon(PopupPage* popup);
// Stores the result true for the popup's listener.
void setSuccess(PopupPage* popup);
// The cell index a popup is opened with; false for any other parameter.
bool readCellIndex(const Page::Params& params, uint32_t& index);

} // namespace periodic_event::ui::popup_tools
