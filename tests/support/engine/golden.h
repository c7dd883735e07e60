// Golden frames: an image compared with a committed PNG under
// tests/fixtures/golden/<folder>/<name>.png. Exact unless a per-channel
// tolerance is given. On a mismatch the actual frame and a diff image
// (differing pixels red over the dimmed golden) go to
// <build>/golden-out/<folder>. TOLMAR_UPDATE_GOLDEN=1 rewrites the goldens.
// Two frames made at run time (say by two hosts) compare the same way.
#pragma once

#include "platform/metal/device.h"
#include "platform/metal/png_image.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// An 8-bit channel from a value worked out by hand in 0..1, rounded as the
// device stores it.
inline int unorm8(double v) {
    return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// Compares two frames pixel by pixel within `tolerance` per channel; frames of
// different sizes differ everywhere. On a mismatch the actual frame and a diff
// image go to <build>/golden-out/<folder>; `expectedFrom` names the reference.
inline void expectSameFrame(const png_io::Image& actual, const png_io::Image& expected,
                            const std::string& folder, const std::string& name, int tolerance,
                            const std::string& expectedFrom) {
    const bool sameSize = expected.width == actual.width && expected.height == actual.height;
    size_t differing = 0;
    int largest = 0;
    png_io::Image diff(actual.width, actual.height);
    for (uint32_t y = 0; y < actual.height; ++y)
        for (uint32_t x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* e = sameSize ? expected.pixel(x, y) : a;
            int delta = sameSize ? 0 : 255;
            for (int c = 0; c < 4; ++c)
                delta = std::max(delta, std::abs(int(a[c]) - int(e[c])));
            largest = std::max(largest, delta);
            const bool differs = delta > tolerance;
            differing += differs;
            uint8_t* d = diff.pixel(x, y);
            const uint8_t dim = uint8_t((e[0] + e[1] + e[2]) / 9);
            d[0] = differs ? 255 : dim;
            d[1] = d[2] = differs ? 0 : dim;
            d[3] = 255;
        }
    if (differing == 0 && sameSize)
        return;
    const std::filesystem::path out =
        std::filesystem::path(test_support::binaryDir()) / "golden-out" / folder;
    std::filesystem::create_directories(out);
    png_io::write((out / (name + "_actual.png")).string(), actual);
    png_io::write((out / (name + "_diff.png")).string(), diff);
    ADD_FAILURE() << "frame '" << name << "' (" << actual.width << "x" << actual.height << ") differs from "
                  << expectedFrom << " (" << expected.width << "x" << expected.height << "): " << differing
                  << " pixels, largest channel difference " << largest << "; actual and diff written to "
                  << out.string();
}

inline void expectMatchesGolden(const png_io::Image& actual, const std::string& folder,
                                const std::string& name, int tolerance = 0) {
    const std::string golden =
        test_support::sourceDir() + "/tests/fixtures/golden/" + folder + "/" + name + ".png";
    std::string error;
    if (std::getenv("TOLMAR_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_TRUE(png_io::write(golden, actual, &error)) << error;
        return;
    }
    png_io::Image expected;
    const bool loaded = png_io::read(golden, expected, &error);
    expectSameFrame(actual, expected, folder, name, tolerance, loaded ? golden : golden + " (" + error + ")");
}

// Runs `count` frames through `frame` on `device`, shading only the last:
// the ones before are recorded, which costs a fraction of drawing them. Not
// for pages that draw a render target once and keep it, which a recorded
// frame leaves empty.
template <typename Frame> void runShadingLast(mtl::Device& device, int count, Frame&& frame) {
    device.setMode(mtl::Device::Mode::Record);
    for (int i = 0; i + 1 < count; ++i)
        frame();
    device.setMode(mtl::Device::Mode::Rasterize);
    if (count > 0)
        frame();
}

} // namespace test_support
