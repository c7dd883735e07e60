#include "TolmarEngine/native/network/url_for_log.h"

#include <cstring>

namespace network {

std::string urlForLog(const char* url) {
    if (!url)
        return "(null)";
    const char* path = url;
    if (const char* scheme = std::strstr(url, "://")) {
        path = std::strchr(scheme + 3, '/');
        if (!path)
            return "/";
    }
    return std::string(path, std::strcspn(path, "?#"));
}

} // namespace network
