// Owner-enter answers as the server sends them: any bytes in the envelope's
// result parse or fail, and a parsed answer loads the owner context (configs,
// profile, every feature) or takes the load's failure path.
#include "fuzz/game/context_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    context_harness::start("/tmp/tolmar-owner-enter-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    context_harness::beginSession();
    context_harness::requestAndSwitch(context_harness::kEnterPath,
                                      std::string(reinterpret_cast<const char*>(data), size));
    context_harness::endSession();
    return 0;
}
