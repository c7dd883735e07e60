// WebP files as a content pack brings them: any bytes read to texels within
// the loader's limits or fail, and whatever is read uploads to the device.
#include "fuzz/images/texture_upload.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    texture_upload::start("webp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    texture_upload::run("in.webp", data, size);
    return 0;
}
