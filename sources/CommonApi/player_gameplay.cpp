#include "sources/CommonApi/player_gameplay.h"

namespace gameAPI::player_gameplay {
namespace {
Source gSource = nullptr;
} // namespace

void setSource(Source source) {
    gSource = source;
}

int getType() {
    return gSource ? gSource() : 0;
}

} // namespace gameAPI::player_gameplay
