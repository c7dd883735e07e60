// The renderer's command buffer and batcher, made and ended here because
// their headers are private to this folder.
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBatcher.h"
#include "TolmarEngine/native/graphics/render/Internal/RenderCommandBuffer.h"

void Render::_createCommandRecording() {
    mCommandBuffer = new RenderCommandBuffer();
    mCommandBatcher = new RenderCommandBatcher();
}

void Render::_destroyCommandRecording() {
    delete mCommandBatcher;
    mCommandBatcher = nullptr;
    delete mCommandBuffer;
    mCommandBuffer = nullptr;
}
