// Stand-in for the remote configs: nothing to ask and nothing downloaded, so
// the update check finishes at once. Start and stop are noted in the stand-in
// journal. Main thread only.
#pragma once

#include <cstdint>

namespace config {

// A set of 100 bits, bit i naming remote config i.
struct ConfigMask {
    uint64_t bits[2] = {0, 0};

    static ConfigMask all();
};

void init();
void shutdown();
// Sends ConfigsChecked with a pointer to the result 0.
void checkForUpdates(ConfigMask mask);
// Sends ConfigsApplied with a pointer to the (empty) set of applied configs.
void processDownloaded(ConfigMask mask);

} // namespace config
