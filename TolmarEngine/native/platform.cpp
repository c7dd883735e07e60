#include "TolmarEngine/native/platform.h"

namespace platform {
namespace {
OnAssertFn gOnAssert = nullptr;
}
void setOnAssert(OnAssertFn fn) { gOnAssert = fn; }
bool onAssert(const char* file, int line, const char* expression, const char* detail) {
    return gOnAssert ? gOnAssert(file, line, expression, detail) : false;
}
} // namespace platform
