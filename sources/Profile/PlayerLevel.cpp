#include "sources/Profile/PlayerLevel.h"

bool PlayerLevel::load(const proto_vantor::PlayerLevel& message) {
    mLevel = message.level();
    return true;
}
