#include "TolmarEngine/native/tools/texture_cache.h"

#include "TolmarEngine/native/core/standin.h"

namespace texcache {

void init() {
    standin::note("texcache::init");
}

void shutdown() {
    standin::note("texcache::shutdown");
}

} // namespace texcache
