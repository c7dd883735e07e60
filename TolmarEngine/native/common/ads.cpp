#include "TolmarEngine/native/common/ads.h"

#include "TolmarEngine/native/core/standin.h"

namespace ads {

void init() {
    standin::note("ads::init");
}

void shutdown() {
    standin::note("ads::shutdown");
}

} // namespace ads
