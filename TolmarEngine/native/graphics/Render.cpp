#include "TolmarEngine/native/graphics/Render.h"

#include "TolmarEngine/native/core/standin.h"

namespace render {

bool init(int) {
    standin::note("render::init");
    return true;
}

void shutdown() {
    standin::note("render::shutdown");
}

Render* get() {
    return nullptr;
}

} // namespace render
