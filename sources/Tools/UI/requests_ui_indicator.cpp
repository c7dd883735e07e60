#include "sources/Tools/UI/requests_ui_indicator.h"

namespace requests_ui_indicator {
namespace {

int& indicatorStops() {
    static int count = 0;
    return count;
}

} // namespace

void stop() {
    ++indicatorStops();
}

namespace testing {
int stopCount() {
    return indicatorStops();
}
void reset() {
    indicatorStops() = 0;
}
} // namespace testing

} // namespace requests_ui_indicator
