// The "Screen" layer that pages and popups build their content on: an
// element that follows its parent's size, drawn above the parent's own
// children. Main thread only; the parent owns the layer.
#pragma once

class UIElement;

namespace ui_lib::screen_layer {

// Adds the layer to `parent` and returns it.
UIElement* create(UIElement* parent);

} // namespace ui_lib::screen_layer
