#include "platform/testing/reset_all.h"

#include "platform/device/device.h"
#include "platform/fmod/fmod.h"
#include "platform/gles/gles.h"
#include "platform/kit/testing.h"
#include "platform/metal/device.h"
#include "platform/notifications/notifications.h"
#include "platform/reachability/reachability.h"
#include "platform/sdk/sdk.h"

namespace platform::testing {
void resetAll() {
    kit::testing::reset();
    device::testing::reset();
    reach::testing::reset();
    mtl::testing::reset();
    gles::testing::reset();
    audio::testing::reset();
    sdk::testing::reset();
    notifications::testing::reset();
}
} // namespace platform::testing
