// Draws the key window's visible kit views (backgrounds, labels, activity
// indicators, native text inputs) and its presented alert over a presented
// engine frame, as the device's compositor shows them above the engine's layer. Main thread; the
// composed frame stays valid until the next compose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class ViewOverlay {
public:
    // The frame (BGRA rows, as the renderer draws them) with the views drawn
    // over it, as tightly packed BGRA rows.
    const uint8_t* compose(const uint8_t* bgra, int width, int height, size_t stride);

private:
    std::vector<uint8_t> mFrame;
};

} // namespace host
