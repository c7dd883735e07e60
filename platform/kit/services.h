// Small process-wide services: the general pasteboard and the notification
// centre (named notices with a sender, delivered synchronously). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kit {

class Pasteboard {
public:
    static Pasteboard& general();
    const std::string& string() const { return mString; }
    void setString(const std::string& text) { mString = text; }

private:
    std::string mString;
};

class NotificationCenter {
public:
    using ObserverId = uint64_t;
    using Handler = std::function<void(const void* object)>;
    static NotificationCenter& defaultCenter();
    ObserverId addObserver(const std::string& name, Handler handler);
    void removeObserver(ObserverId id);
    // Calls every observer of `name`, in the order they were added.
    void post(const std::string& name, const void* object);
};

} // namespace kit
