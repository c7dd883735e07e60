// A contact sheet of frames: each shrunk by a whole factor (a thumbnail pixel
// is the mean of its block) and laid out left to right, top to bottom, in a
// grid of cells the size of the first frame's thumbnail. Pure; any thread; the
// sheet returned is the caller's.
#pragma once

#include "platform/metal/png_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace test_support {

inline png_io::Image contactSheet(const std::vector<png_io::Image>& frames, uint32_t shrink,
                                  uint32_t columns) {
    constexpr uint32_t kGap = 4;
    constexpr uint8_t kBackground = 40;
    if (frames.empty() || shrink == 0 || columns == 0)
        return {};
    const uint32_t cellWidth = frames.front().width / shrink;
    const uint32_t cellHeight = frames.front().height / shrink;
    const uint32_t used = std::min<uint32_t>(columns, uint32_t(frames.size()));
    const uint32_t rows = uint32_t((frames.size() + columns - 1) / columns);
    png_io::Image sheet(kGap + used * (cellWidth + kGap), kGap + rows * (cellHeight + kGap));
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        std::fill_n(sheet.rgba.begin() + i, 3, kBackground);
        sheet.rgba[i + 3] = 255;
    }
    for (size_t index = 0; index < frames.size(); ++index) {
        const png_io::Image& frame = frames[index];
        const uint32_t left = kGap + uint32_t(index % columns) * (cellWidth + kGap);
        const uint32_t top = kGap + uint32_t(index / columns) * (cellHeight + kGap);
        const uint32_t width = std::min(cellWidth, frame.width / shrink);
        const uint32_t height = std::min(cellHeight, frame.height / shrink);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                uint32_t sum[4] = {};
                for (uint32_t dy = 0; dy < shrink; ++dy)
                    for (uint32_t dx = 0; dx < shrink; ++dx) {
                        const uint8_t* in = frame.pixel(x * shrink + dx, y * shrink + dy);
                        for (int c = 0; c < 4; ++c)
                            sum[c] += in[c];
                    }
                uint8_t* out = sheet.pixel(left + x, top + y);
                for (int c = 0; c < 4; ++c)
                    out[c] = uint8_t((sum[c] + shrink * shrink / 2) / (shrink * shrink));
            }
    }
    return sheet;
}

} // namespace test_support
