#include "sources/Tools/UI/resource_tool.h"

namespace resource_tool {
namespace {

std::vector<gameAPI::Resources>& shownWarnings() {
    static std::vector<gameAPI::Resources> shown;
    return shown;
}

} // namespace

void showNotEnoughtWarning(const gameAPI::Resources& cost) {
    shownWarnings().push_back(cost);
}

namespace testing {

const std::vector<gameAPI::Resources>& warnings() {
    return shownWarnings();
}

void reset() {
    shownWarnings().clear();
}

} // namespace testing
} // namespace resource_tool
