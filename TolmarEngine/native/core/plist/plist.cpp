#include "TolmarEngine/native/core/plist/plist.h"

#include "TolmarEngine/native/core/standin.h"

namespace plist {

void init() {
    standin::note("plist::init");
}

void shutdown() {
    standin::note("plist::shutdown");
}

} // namespace plist
