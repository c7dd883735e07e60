#include "TolmarEngine/native/common/purchase.h"

#include "TolmarEngine/native/core/standin.h"

namespace purchase {

void init() {
    standin::note("purchase::init");
}

void shutdown() {
    standin::note("purchase::shutdown");
}

bool requestProductInfoIfNeeded() {
    return false;
}

} // namespace purchase
