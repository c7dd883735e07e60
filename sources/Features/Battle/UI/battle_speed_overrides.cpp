#include "sources/Features/Battle/UI/battle_speed_overrides.h"

#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>
#include <vector>

namespace battle::ui::speed_overrides {

namespace {

struct Override {
    const void* owner;
    float speed;
};

std::vector<Override>& overrides() {
    static std::vector<Override> list;
    return list;
}

std::vector<Override>::iterator find(const void* owner) {
    std::vector<Override>& list = overrides();
    return std::find_if(list.begin(), list.end(),
                        [owner](const Override& entry) { return entry.owner == owner; });
}

void setSpeed(float speed) {
    if (api::Battlefield* battlefield = api::Battlefield::findDefaultInstance())
        battlefield->setSpeed(false, false, speed);
}

} // namespace

void begin(const void* owner, float speed) {
    if (const auto found = find(owner); found != overrides().end())
        overrides().erase(found);
    overrides().push_back({owner, speed});
    setSpeed(speed);
}

void end(const void* owner) {
    const auto found = find(owner);
    if (found == overrides().end())
        return;
    overrides().erase(found);
    if (!overrides().empty())
        return setSpeed(overrides().back().speed);
    if (const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance()) {
        const float stored = battlefield->getSpeedSetting();
        setSpeed(stored > 0.0f ? stored : 1.0f);
    }
}

bool isActive(const void* owner) {
    return find(owner) != overrides().end();
}

void clear() {
    overrides().clear();
}

} // namespace battle::ui::speed_overrides
