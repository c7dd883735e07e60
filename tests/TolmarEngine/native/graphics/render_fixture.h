// A started renderer on an offscreen Metal view with its own software device,
// for the renderer's tests: events, frame queue 0 and files on (the Data
// storage at the shipped data folder), render::init(1) with the view
// installed, and the engine frame (begin, draw, end) inside the view's frame
// bracket. Main thread only.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace graphics_test {

class RenderFixture : public testing::Test {
protected:
    // The drawable's size and the device's mode, before SetUp.
    uint32_t drawableWidth = 64;
    uint32_t drawableHeight = 32;
    mtl::Device::Mode mode = mtl::Device::Mode::Rasterize;

    void SetUp() override {
        event::init();
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "TEST_QUEUE"});
        file::init();
        file::setStorageRoot(file::stData, (test_support::sourceDir() + "/data").c_str());
        device = std::make_shared<mtl::Device>();
        device->setMode(mode);
        view = std::make_unique<OffscreenMetalView>(device, drawableWidth, drawableHeight);
        ASSERT_TRUE(render::init(kRenderBackendMetal));
        // Materials register their atlases with the loader, which starts after
        // the renderer and stops before it, as in the engine.
        resource_loader::init();
        r = render::get();
    }
    void TearDown() override {
        resource_loader::shutdown();
        render::shutdown();
        view.reset();
        file::shutdown();
        vary::shutdown();
        event::shutdown();
    }

    // One engine frame: begin, `body` (in place of the sprite walk), end.
    void engineFrame(const std::function<void()>& body = nullptr) {
        view->frame([&] {
            r->beginFrame();
            if (body)
                body();
            else
                r->draw();
            r->endFrame();
        });
    }

    uint64_t count(mtl::Stat stat) const { return device->count(stat); }

    std::shared_ptr<mtl::Device> device;
    std::unique_ptr<OffscreenMetalView> view;
    Render* r = nullptr;
};

} // namespace graphics_test
