// The software device a benchmark's world draws on. A smoke run only proves
// that the code above the device runs, so its frames are recorded, not
// shaded; the device's own benchmarks and the golden tests shade. Any thread;
// the caller shares the device it gets.
#pragma once

#include "bench/support/smoke_size.h"
#include "platform/metal/device.h"

#include <memory>

namespace bench_support {

inline std::shared_ptr<mtl::Device> worldDevice() {
    auto device = std::make_shared<mtl::Device>();
    if (isSmokeRun())
        device->setMode(mtl::Device::Mode::Record);
    return device;
}

} // namespace bench_support
