#include "TolmarEngine/native/common/resource_loader.h"

#include "TolmarEngine/native/core/standin.h"

namespace resource_loader {

void init() {
    standin::note("resource_loader::init");
}

void shutdown() {
    standin::note("resource_loader::shutdown");
}

} // namespace resource_loader
