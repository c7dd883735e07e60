#include "sources/Tools/UI/Effects/rays_effect.h"

#include <algorithm>

namespace rays_effect {
namespace {

std::vector<std::string>& runningGroups() {
    static std::vector<std::string> groups;
    return groups;
}

} // namespace

void start(const std::string& name, const glm::vec2&, unsigned, float, unsigned, UIElement*) {
    runningGroups().push_back(name);
}

void stop(const std::string& name) {
    std::erase(runningGroups(), name);
}

void stopAll() {
    runningGroups().clear();
}

namespace testing {
const std::vector<std::string>& running() {
    return runningGroups();
}
void reset() {
    runningGroups().clear();
}
} // namespace testing

} // namespace rays_effect
