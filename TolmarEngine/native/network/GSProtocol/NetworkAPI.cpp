#include "TolmarEngine/native/network/GSProtocol/NetworkAPI.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/protocol/gs_protocol.pb.h"

#include <algorithm>
#include <cstring>

void NetworkAPI::destroy(NetworkAPI* api) {
    delete api;
}

const char* NetworkAPI::resultToString(int32_t result) {
    switch (result) {
    case RESULT_OK:
        return "OK";
    case RESULT_NETWORK_ERROR:
        return "Network Error";
    case RESULT_TIMEOUT:
        return "Timeout";
    case RESULT_INTERNAL_ERROR:
        return "Internal Error";
    default:
        return "Unknown Error";
    }
}

bool NetworkAPI::reallocBuffer(DataBuffer& buffer, uint32_t size, bool keep) {
    auto* bytes = static_cast<uint8_t*>(tolmar_calloc(size));
    if (!bytes) {
        LOG_ERROR("Fail to realloc buffer to size '%d'!!!\n", static_cast<int>(size));
        return false;
    }
    if (keep && buffer.bytes)
        std::memcpy(bytes, buffer.bytes, std::min(buffer.capacity, size));
    tolmar_free(buffer.bytes);
    buffer.bytes = bytes;
    buffer.capacity = size;
    return true;
}

int32_t NetworkAPI::getRequestSize(const gs_protocol::Request& request) const {
    return static_cast<int32_t>(request.ByteSizeLong());
}

bool NetworkAPI::serializeRequest(const gs_protocol::Request& request, DataBuffer& buffer) const {
    const size_t size = request.ByteSizeLong();
    if (size > buffer.capacity || !request.SerializeToArray(buffer.bytes, static_cast<int>(size)))
        return false;
    buffer.size = static_cast<uint32_t>(size);
    return true;
}
