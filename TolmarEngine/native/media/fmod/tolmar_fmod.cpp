#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include "TolmarEngine/native/core/standin.h"

namespace tolmar_fmod {

void init() {
    standin::note("tolmar_fmod::init");
}

void shutdown() {
    standin::note("tolmar_fmod::shutdown");
}

} // namespace tolmar_fmod
