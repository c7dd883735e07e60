#include "platform/kit/services.h"

#include "platform/kit/detail/reset.h"

#include <map>
#include <utility>

namespace kit {
namespace {

struct Observer {
    std::string name;
    NotificationCenter::Handler handler;
};

// Ordered by id, which is the order of adding.
std::map<NotificationCenter::ObserverId, Observer>& observers() {
    static std::map<NotificationCenter::ObserverId, Observer> list;
    return list;
}
NotificationCenter::ObserverId gNextObserver = 1;

} // namespace

Pasteboard& Pasteboard::general() {
    static Pasteboard board;
    return board;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const std::string& name, Handler handler) {
    const ObserverId id = gNextObserver++;
    observers()[id] = {name, std::move(handler)};
    return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
    observers().erase(id);
}

void NotificationCenter::post(const std::string& name, const void* object) {
    // A copy: observers may add or remove observers.
    const auto snapshot = observers();
    for (const auto& [id, observer] : snapshot)
        if (observer.name == name && observers().count(id))
            observer.handler(object);
}

namespace detail {
void resetServices() {
    Pasteboard::general().setString("");
    observers().clear();
}
} // namespace detail
} // namespace kit
