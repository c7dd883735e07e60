// The Metal-shaped software device in one include: mtl (device, resources,
// states, commands, shader functions) and mtk (the hosted view). Threads
// and ownership are stated in each header.
#pragma once

#include "platform/metal/commands.h"
#include "platform/metal/device.h"
#include "platform/metal/mtk_view.h"
#include "platform/metal/resources.h"
#include "platform/metal/shader.h"
#include "platform/metal/states.h"
#include "platform/metal/stats.h"
#include "platform/metal/types.h"
