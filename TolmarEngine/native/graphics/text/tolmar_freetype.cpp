#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"

#include "TolmarEngine/native/core/standin.h"

namespace textRenderer {

bool init() {
    standin::note("textRenderer::init");
    return true;
}

void shutdown() {
    standin::note("textRenderer::shutdown");
}

bool renderText(const TextRenderParams&, void*, unsigned, TextRenderResult*) {
    return false;
}

} // namespace textRenderer

namespace textBatcher {

void init() {
    standin::note("textBatcher::init");
}

void shutdown() {
    standin::note("textBatcher::shutdown");
}

} // namespace textBatcher
