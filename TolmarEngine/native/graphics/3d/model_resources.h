// The resource loader's model and animation kinds: loads through the model and
// animation readers, the handle being the object's one reference. Installed
// and removed on the main thread by the engine's start and stop; unloading
// either kind is not supported and fails.
#pragma once

#include "TolmarEngine/native/common/resource_loader.h"

namespace model_resources {

extern const resource_loader::TypeProcessor kModelProcessor;
extern const resource_loader::TypeProcessor kAnimationProcessor;

void install();
void remove();

} // namespace model_resources
