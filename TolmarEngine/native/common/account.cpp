#include "TolmarEngine/native/common/account.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/standin.h"

namespace account {

void init() {
    standin::note("account::init");
}

void shutdown() {
    standin::note("account::shutdown");
}

bool authenticate() {
    event::send<event::Id::AccountIdSet>();
    return true;
}

} // namespace account
