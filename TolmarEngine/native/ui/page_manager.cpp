#include "TolmarEngine/native/ui/page_manager.h"

#include "TolmarEngine/native/core/standin.h"

namespace page_manager {

void init() {
    standin::note("page_manager::init");
}

void shutdown() {
    standin::note("page_manager::shutdown");
}

} // namespace page_manager
