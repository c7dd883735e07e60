#include "sources/Features/Battle/UI/battle_speed_overrides.h"

#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>
#include <vector>

namespace battle::ui::speed_overrides {

namespace {

std::vector<const void*>& owners() {
    static std::vector<const void*> list;
    return list;
}

void setSpeed(float speed) {
    if (api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        battlefield->setSpeed(false, false, speed);
}

} // namespace

void begin(const void* owner, float speed) {
    if (!isActive(owner))
        owners().push_back(owner);
    setSpeed(speed);
}

void end(const void* owner) {
    std::vector<const void*>& list = owners();
    const auto found = std::find(list.begin(), list.end(), owner);
    if (found == list.end())
        return;
    list.erase(found);
    if (!list.empty())
        return;
    if (const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance()) {
        const float stored = battlefield->getSpeedSetting();
        setSpeed(stored > 0.0f ? stored : 1.0f);
    }
}

bool isActive(const void* owner) {
    const std::vector<const void*>& list = owners();
    return std::find(list.begin(), list.end(), owner) != list.end();
}

} // namespace battle::ui::speed_overrides
