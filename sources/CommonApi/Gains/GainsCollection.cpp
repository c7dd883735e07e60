#include "sources/CommonApi/Gains/GainsCollection.h"

#include "sources/CommonApi/range_report.h"
#include "sources/Context/Protocol/Proto/event.pb.h"

namespace gameAPI {

bool GainsCollection::load(const proto_vantor::event::Gains& message) {
    mGains.clear();
    for (const proto_vantor::event::Gain& entry : message.gains()) {
        Gain gain;
        const bool res = gain.load(entry);
        if (!TOLMAR_SOFT_ASSERT(res))
            continue;
        mGains.push_back(gain);
    }
    return true;
}

Gain GainsCollection::at(int index) const {
    if (index < 0) {
        VANTOR_REPORT_LESS("(int)index", "0", index);
        return Gain();
    }
    if (index > static_cast<int>(mGains.size()) - 1) {
        VANTOR_REPORT_GREATER("(int)index", "(int)mGains.size() - 1", index);
        return Gain();
    }
    return mGains[static_cast<size_t>(index)];
}

bool GainsCollection::add(const Gain& gain) {
    mGains.push_back(gain);
    return true;
}

} // namespace gameAPI
