// Configs as an owner enter brings them, applied by the game context: the
// first byte picks the config (so both masked and plain trees are built),
// the second whether the rest is the compressed entry as sent or a property
// list this target compresses, so the parser sees structure the fuzzer made.
#include "TolmarEngine/native/tools/compression/compression.h"
#include "fuzz/game/context_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    context_harness::start("/tmp/tolmar-config-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const unsigned index = data[0] % config::gNumConfigs;
    const bool compressHere = data[1] & 1;
    std::string entry(reinterpret_cast<const char*>(data) + 2, size - 2);
    if (compressHere && !entry.empty()) {
        unsigned packedSize = 0;
        void* packed = zip_compress(entry.data(), static_cast<unsigned>(entry.size()), &packedSize, true);
        fuzz_support::require(packed != nullptr);
        entry.assign(static_cast<const char*>(packed), packedSize);
        tolmar_free(packed);
    }
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::Config* config = response.add_configs();
    config->set_name(config::getName(index));
    config->set_plist_tolmar_data(entry);
    config->set_is_gzip(true);

    context_harness::beginSession();
    context_harness::requestAndSwitch(context_harness::kEnterPath, response.SerializeAsString());
    context_harness::endSession();
    return 0;
}
