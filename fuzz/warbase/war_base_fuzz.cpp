// Owner answers as they reach the war base: any bytes as an owner-enter
// answer through the context (those that parse with the account id and
// tutorial every entered player has, so that the base is reached), which
// loads the war base (slot 18) or takes the load's failure path; a loaded base then steps its processes over an
// hour of server time and applies the same bytes as a partial update's base,
// as the headquarters reward does.
#include "fuzz/game/context_harness.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "tests/support/game/entered_owner.h"

using war_base::api::WarBase;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    context_harness::start("/tmp/tolmar-war-base-fuzz-XXXXXX");
    WarBase::registerFeature();
    fuzz_support::require(
        vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    proto_vantor::OwnerEnterResponse enter;
    const std::string answer = enter.ParseFromString(bytes) ? game_test::asEntered(enter).SerializeAsString() : bytes;
    context_harness::beginSession();
    if (context_harness::requestAndSwitch(context_harness::kEnterPath, answer)) {
        if (WarBase* base = WarBase::get()) {
            for (int64_t seconds : {1, 3600}) {
                GSProtocol::testing::setServerTime(1700000000 + seconds);
                vary::update(1.0f);
            }
            proto_vantor::PartialUpdateResponse update;
            if (update.ParseFromString(bytes))
                base->applyPartialUpdate(update);
            base->getUpgradableBuildingTypes(base->getHQLevel());
        }
    }
    context_harness::endSession();
    return 0;
}
