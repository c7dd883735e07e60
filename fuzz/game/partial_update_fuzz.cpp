// Partial-update answers as the server sends them: after a plain owner enter,
// two features go stale, the context asks for their partial update, and any
// bytes in the answer parse and update them or fail.
#include "fuzz/game/context_harness.h"
#include "tests/support/game/entered_owner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    context_harness::start("/tmp/tolmar-partial-update-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace context = gameAPI::context;
    context_harness::beginSession();
    fuzz_support::require(context_harness::requestAndSwitch(
        context_harness::kEnterPath, game_test::asEntered({}).SerializeAsString()));
    context::getFeatureByType(gameAPI::Feature::Type::Spies)->_markAsOutOfDate();
    context::getFeatureByType(gameAPI::Feature::Type::Quests)->_markAsOutOfDate();
    context_harness::requestAndSwitch(context_harness::kPartialUpdatePath,
                                      std::string(reinterpret_cast<const char*>(data), size));
    context_harness::endSession();
    return 0;
}
