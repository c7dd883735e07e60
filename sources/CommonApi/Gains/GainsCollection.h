// The gains of one event point or enemy, in the server's order. Main thread
// only; a plain value whose answers are copies.
#pragma once

#include "sources/CommonApi/Gains/Gain.h"

#include <vector>

namespace proto_vantor::event {
class Gains;
}

namespace gameAPI {

class GainsCollection {
public:
    // Replaces the gains; one that fails to load is reported and left out.
    bool load(const proto_vantor::event::Gains& message);
    // A copy; a default gain, after a report, for an index out of range.
    Gain at(int index) const;
    bool add(const Gain& gain);
    void clear() { mGains.clear(); }
    size_t size() const { return mGains.size(); }

private:
    std::vector<Gain> mGains;
};

} // namespace gameAPI
