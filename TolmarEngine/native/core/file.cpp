#include "TolmarEngine/native/core/file.h"

#include "TolmarEngine/native/core/standin.h"

namespace file {

void init() {
    standin::note("file::init");
}

void shutdown() {
    standin::note("file::shutdown");
}

} // namespace file
