// WAV files as a content pack brings them: any bytes load whole and streamed
// or fail with an error code, within the loader's caps.
#include "fuzz/data/sound_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archive_work_folder::start("/tmp/tolmar-wav-fuzz-XXXXXX");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sound_fuzz::loadWholeAndStreamed(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
