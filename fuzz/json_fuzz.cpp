// JSON: any text parses or fails, and what parses writes a text that parses
// back to the same text.
#include "TolmarEngine/native/tools/json.h"
#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = json::parse(text.c_str());
    if (!value)
        return 0;
    const std::string written = value->toString();
    const auto again = json::parse(written.c_str());
    fuzz_support::require(again != nullptr && again->toString() == written);
    return 0;
}
