// The engine pieces the UI props' benchmarks run on: events, the data
// folder, frame queues, the renderer over a software Metal device of the
// given size, and the UI element tree. Run from the source tree, whose data
// folder has the atlas list the materials read. Benchmark thread only; the
// device is the caller's.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ui_props_bench {

using bench_support::secondsSince;

inline void withUIEngine(const std::shared_ptr<mtl::Device>& device, int width, int height,
                         const std::function<void(OffscreenMetalView&)>& body) {
    event::init();
    file::init();
    file::setStorageRoot(file::stData, "data");
    vary::init();
    // The renderer's materials hook into frame queue 0.
    vary::createQueue(0, {32, 0.001f, 1.0f, "BENCH_QUEUE"});
    {
        OffscreenMetalView view(device, uint32_t(width), uint32_t(height));
        render::init(kRenderBackendMetal);
        render::get()->setScreenSize(width, height);
        UIElement::init();
        body(view);
        UIElement::shutdown();
        render::shutdown();
    }
    vary::shutdown();
    file::shutdown();
    event::shutdown();
}

} // namespace ui_props_bench
