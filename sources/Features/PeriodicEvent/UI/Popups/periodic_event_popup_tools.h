// Small pieces the periodic event's popups and pages share: their text
// styles, the check that closes a popup opened for a cell it cannot serve,
// the popup result, and the header of the operations screens. Main thread
// only; built elements belong to the parent they are added to.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Timer;

namespace periodic_event::ui::popup_tools {

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color);
// White with the popups' shadow, for lines written below the frame.
ui_lib::text::Info shadowedStyle(Font::Size size);
// Adds to `parent` a line written below a popup's frame, "Text" at `pos`,
// on a dark plate of its own: the screen blurred behind the popup may be
// as light as the line. Answers the text, or null when it has none.
UIElement* addBelowFrameLine(UIElement* parent, const char* key, const ui_lib::text::Params& params,
                             const glm::vec2& pos);
UIPLocalizable::FormatParam formatParam(const char* tag, std::string value);
// Closes the popup from the timer queue on a later frame, outside the
// popup's own update; the handle holds the timer and cancels it when reset.
std::shared_ptr<Timer> closeSoon(PopupPage* popup);
// Stores the result true for the popup's listener.
void setSuccess(PopupPage* popup);
// The cell index a popup is opened with; false for any other parameter.
bool readCellIndex(const Page::Params& params, uint32_t& index);

// The event's points and multiplier items, the epic one only while owned.
std::vector<gameAPI::resource::Type> eventResources();
// Adds to `parent` the close and help buttons, the title in its plate
// ("Line") and the event's resources ("HaveResourcesPanel").
void addHeaderControls(UIElement* parent, const char* titleKey, const ui_lib::text::Params& params,
                       std::function<void()> onClose, std::function<void()> onHelp);
// The event's help.
void showHelp();

} // namespace periodic_event::ui::popup_tools
