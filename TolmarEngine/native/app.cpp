#include "TolmarEngine/native/app.h"

namespace app {
void onOutOfMemory(unsigned) {}
} // namespace app
