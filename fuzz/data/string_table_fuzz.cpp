// Strings files as the localization module reads them: the input up to its
// first zero byte is the base file, the rest a patch over it. Either parses
// within the caps or is refused, and the table stays sorted with unique ids.
#include "TolmarEngine/native/common/localization.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, size));
    const size_t baseSize = zero ? static_cast<size_t>(zero - text) : size;
    const size_t patchStart = zero ? baseSize + 1 : size;

    localization::StringTable table;
    localization::parseStrings(text, static_cast<unsigned>(baseSize), table, true);
    localization::parseStrings(text + patchStart, static_cast<unsigned>(size - patchStart), table, false);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        const localization::StringEntry& entry = table.entries[i];
        fuzz_support::require(std::strlen(entry.id) <= localization::kMaxIdLength);
        fuzz_support::require(i == 0 || std::strcmp(table.entries[i - 1].id, entry.id) < 0);
        fuzz_support::require(localization::findString(table, entry.id) == entry.text || !*entry.id);
    }
    return 0;
}
