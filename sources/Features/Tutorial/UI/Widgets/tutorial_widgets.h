// The tutorial layer's widgets that need the toolkits above the tutorial:
// the speaker with its speech bubble, the dark overlay with a circular hole,
// and the page bases' page-name suffix, atlas list and force-input list.
// The game root installs them into the layer at start-up. Main thread only;
// the builders hand their elements to the layer.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

namespace tutorial_logic::ui::widgets {

// Which pages open while the layer exists: the game's own, or their
// tutorial variants (the page-name suffix).
enum class Pages { Own, Variants };
// Installs the widget hooks into the layer; uninstall removes them.
void install(Pages pages);
void uninstall();

// The speaker (0 to 5) with its bubble around the text of the key, without
// a parent: "Man", "FadeVer" and "Bubble" (holding "Text", "Line", "TapText"
// and "Tail"); a button running `onTap` when one is given.
UIElement* createHelper(const char* textKey, unsigned speaker, lib::BoyAlign align,
                        std::function<void()> onTap);

} // namespace tutorial_logic::ui::widgets
