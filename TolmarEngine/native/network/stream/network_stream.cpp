#include "TolmarEngine/native/network/stream/network_stream.h"

#include "TolmarEngine/native/core/standin.h"
#include "TolmarEngine/native/network/stream/impl/tolmar_curl.h"

namespace network_stream {

bool init() {
    standin::note("network_stream::init");
    return true;
}

void shutdown() {
    standin::note("network_stream::shutdown");
}

void setCAFile(const char* path) {
    tolmar_curl::setCAFile(path);
}

} // namespace network_stream
