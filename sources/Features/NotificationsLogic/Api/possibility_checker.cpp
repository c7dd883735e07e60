#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

namespace notifications_logic::api::possibility_checker {

bool check(uint32_t, int) {
    return false;
}

} // namespace notifications_logic::api::possibility_checker
