// Stand-in for the text renderer and the text batcher: start and stop, noted
// in the stand-in journal, and a renderer that draws nothing. Main thread only.
#pragma once

#include "TolmarEngine/native/graphics/text/TextRenderParams.h"

namespace textRenderer {
bool init();
void shutdown();
// Fails every request: no text is drawn by this stand-in.
bool renderText(const TextRenderParams& params, void* buffer, unsigned bufferSize, TextRenderResult* result);
} // namespace textRenderer

namespace textBatcher {
void init();
void shutdown();
} // namespace textBatcher
