#include "TolmarEngine/native/tools/debug_draw.h"

#include "TolmarEngine/native/core/standin.h"

namespace debug_draw {

void init() {
    standin::note("debug_draw::init");
}

void shutdown() {
    standin::note("debug_draw::shutdown");
}

void draw() {}

} // namespace debug_draw
