#include "TolmarEngine/native/tools/tools.h"

#include <atomic>

namespace tools {

String makeUniqueName(const char* prefix) {
    static std::atomic<int> counter{0};
    const int n = ++counter;
    return prefix ? String("%s%d", prefix, n) : String("_noname_%d", n);
}

} // namespace tools
