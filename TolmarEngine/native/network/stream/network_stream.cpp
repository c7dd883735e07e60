#include "TolmarEngine/native/network/stream/network_stream.h"

#include "TolmarEngine/native/core/standin.h"

namespace network_stream {

bool init() {
    standin::note("network_stream::init");
    return true;
}

void shutdown() {
    standin::note("network_stream::shutdown");
}

} // namespace network_stream
