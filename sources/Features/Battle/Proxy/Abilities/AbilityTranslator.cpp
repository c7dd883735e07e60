#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"

#include "sources/CommonApi/range_report.h"

namespace battle::proxy {

AbilityTranslator::AbilityTranslator(uint32_t uid) : mUID(uid) {
    if (mUID < UID_MIN)
        VANTOR_REPORT_LESS("mUID", "UID_MIN", int(mUID));
    else if (mUID > UID_MAX)
        VANTOR_REPORT_GREATER("mUID", "UID_MAX", int(mUID));
}

} // namespace battle::proxy
