#include "sources/CommonApi/PlayerInfo/own_profile.h"

namespace gameAPI::own_profile {
namespace own_profile_source {

Source& installed() {
    static Source source;
    return source;
}

} // namespace own_profile_source

void setSource(Source source) {
    own_profile_source::installed() = std::move(source);
}

bool get(Facts& facts) {
    return own_profile_source::installed() && own_profile_source::installed()(facts);
}

} // namespace gameAPI::own_profile
