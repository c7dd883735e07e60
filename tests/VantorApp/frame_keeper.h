// A display surface between the host and its own that passes every frame on
// and keeps, as an RGBA image, each frame presented after a test asked for one.
// Main thread of the run only; installed and removed by the run's hooks.
#pragma once

#include "platform/kit/display.h"
#include "platform/metal/png_image.h"

#include <vector>

namespace game_run {

class FrameKeeper : public kit::DisplaySurface {
public:
    // Puts the keeper in front of the host's surface.
    void install() {
        mHost = kit::displaySurface();
        kit::driver::setDisplaySurface(this);
    }
    void uninstall() { kit::driver::setDisplaySurface(mHost); }

    // The next frame presented is kept.
    void keepNext() { mKeepNext = true; }
    bool waiting() const { return mKeepNext; }
    const std::vector<png_io::Image>& kept() const { return mKept; }
    void clear() {
        mKept.clear();
        mKeepNext = false;
    }

    void present(const uint8_t* bgra, int width, int height, size_t stride) override {
        if (mHost)
            mHost->present(bgra, width, height, stride);
        if (!mKeepNext)
            return;
        png_io::Image image{uint32_t(width), uint32_t(height)};
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = bgra + size_t(y) * stride;
            uint8_t* out = image.pixel(0, uint32_t(y));
            for (int x = 0; x < width; ++x, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
        mKept.push_back(std::move(image));
        mKeepNext = false;
    }

private:
    kit::DisplaySurface* mHost = nullptr;
    bool mKeepNext = false;
    std::vector<png_io::Image> mKept;
};

} // namespace game_run
