#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"

#include "TolmarEngine/native/core/standin.h"

namespace GSProtocol {

bool init() {
    standin::note("GSProtocol::init");
    return true;
}

void shutdown() {
    standin::note("GSProtocol::shutdown");
}

} // namespace GSProtocol
