#include "TolmarEngine/native/common/localization.h"

#include "TolmarEngine/native/core/standin.h"

namespace localization {

void init() {
    standin::note("localization::init");
}

void shutdown() {
    standin::note("localization::shutdown");
}

const char* getLanguageSuffix() { return ""; }

} // namespace localization
