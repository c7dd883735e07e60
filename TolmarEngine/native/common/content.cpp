#include "TolmarEngine/native/common/content.h"

#include "TolmarEngine/native/core/standin.h"

namespace content {

void init() {
    standin::note("content::init");
}

void shutdown() {
    standin::note("content::shutdown");
}

} // namespace content
