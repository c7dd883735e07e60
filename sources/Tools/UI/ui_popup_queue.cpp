#include "sources/Tools/UI/ui_popup_queue.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace ui_popup_queue {
namespace {

std::vector<testing::Entry>& queued() {
    static std::vector<testing::Entry> all;
    return all;
}

} // namespace

void init() {}

void release() {}

void add(const char* name, const UniParam<1024u>& param, Priority priority) {
    if (static_cast<unsigned>(priority) >= 5) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Priority"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(priority));
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(name && *name))
        return;
    queued().push_back({name, param, priority});
}

void add(const char* name, Priority priority) {
    add(name, UniParam<1024u>(), priority);
}

void clear() {
    queued().clear();
}

namespace testing {
const std::vector<Entry>& entries() {
    return queued();
}
} // namespace testing

} // namespace ui_popup_queue
