// The renderer's side of the debug overlay pass: the "debugDraw" shader, its
// uniforms and line draws, handed to the debug-draw module as its hooks.
// Main thread only. The table is static; the shader it makes is released by
// its releaseShader hook.
#pragma once

#include "TolmarEngine/native/tools/debug_draw.h"

namespace render {
const debug_draw::RenderHooks& debugDrawHooks();
} // namespace render
