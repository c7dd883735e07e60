// Owner answers as they reach the commander logics: any bytes as an
// owner-enter answer through the context, which loads the commanders feature
// (slot 36) or takes the load's failure path; over a loaded feature the slot
// packs, the level-up, reset and rise checks of the first commanders, the
// journal and the auto-rise list are asked, as the screens ask them.
#include "fuzz/game/context_harness.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"

#include <algorithm>

namespace api = commanders_logic::api;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    context_harness::start("/tmp/tolmar-commanders-fuzz-XXXXXX");
    api::CommandersLogic::registerFeature();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    context_harness::beginSession();
    if (context_harness::requestAndSwitch(context_harness::kEnterPath, bytes)) {
        if (api::CommandersLogic* feature = api::getCommandersLogic()) {
            uint32_t packs = 0;
            uint32_t slots = 0;
            gameAPI::Resources cost;
            feature->getPacksForSlots(10, packs, slots, cost);
            feature->canBuySlots(std::min<uint32_t>(packs, 30));
            feature->getRisingLogic().collectCommandersForAutoRise();
            feature->getJournal().hasRewardToCollect();
            const auto inventory = PlayerProfile::getCommandersInventory();
            const size_t asked = std::min<size_t>(inventory ? inventory->getCommanders().size() : 0, 8);
            for (size_t i = 0; i < asked; ++i) {
                const uint32_t uid = inventory->getCommanders()[i]->getUID();
                feature->getLevelUpLogic().canLevelUp(uid, 3);
                feature->getLevelUpLogic().getAffordableLevelsCount(uid);
                feature->getResetLogic().getResetRefund(uid);
                feature->getRisingLogic().canRise(uid, feature->getRisingLogic().getDonorCandidates(uid));
            }
        }
    }
    context_harness::endSession();
    return 0;
}
