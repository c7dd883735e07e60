// The HUD's buttons: round and rectangular panel buttons of three sizes and a
// wide one, the flat round button with its text banner, and whether the
// campaign has opened a HUD button yet. Main thread only; every element
// returned belongs to the caller (createFlatButton's to its parent).
#pragma once

#include "sources/Tools/UI/library/ui_library_ribbons.h"

#include <cstdint>

class UIElement;

namespace war_base::ui {

// The image word of a size: "small", "middle", "large"; Wide has images of
// its own.
enum class HudButtonSize : int { Small = 0, Middle = 1, Large = 2, Wide = 3 };

// The round panel button tinted with `color`, with "_bkg", "Icon",
// "TextBanner" and an empty "Text".
UIElement* createCircleButton(const char* name, HudButtonSize size, unsigned int color);
// The rectangular panel button: "_bkg", "Icon" and an empty "Text".
UIElement* createHudButton(const char* name, HudButtonSize size, unsigned int color);
// The flat round button added to `parent`: "Button", "Icon", "TextBanner" and
// "Text", localized from `textKey` (null: empty) again on each language
// change. The flag has no effect.
UIElement* createFlatButton(UIElement* parent, const char* name, bool unused, const char* textKey,
                            bool large);
// Config 52's "missions_for_show_hud_buttons" opens the button: true when no
// mission is set for it or the set mission is reached.
bool isHudButtonOpened(ui_tools::OpenedByCampaignParam param);

} // namespace war_base::ui
