#include "sources/Tools/UI/Effects/collect_effect.h"

namespace collect_effect {
namespace {

int& stops() {
    static int count = 0;
    return count;
}

} // namespace

void stopAll() {
    ++stops();
}

namespace testing {
int stopCount() {
    return stops();
}
void reset() {
    stops() = 0;
}
} // namespace testing

} // namespace collect_effect
