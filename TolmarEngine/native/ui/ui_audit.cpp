#include "TolmarEngine/native/ui/ui_audit.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace ui_audit {
namespace {
bool sEnabled = false;
}

bool isEnabled() {
    return sEnabled;
}

void setEnabled(bool enabled) {
    sEnabled = enabled;
}

void report(const std::string& where, const std::string& what) {
    LOG_WARNING("ui audit: %s: %s\n", where.c_str(), what.c_str());
}

} // namespace ui_audit
