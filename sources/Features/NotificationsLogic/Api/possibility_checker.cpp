#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include <utility>

namespace notifications_logic::api::possibility_checker {
namespace {

Answer& installedAnswer() {
    static Answer answer;
    return answer;
}

} // namespace

bool check(uint32_t possibility, int id) {
    const Answer& answer = installedAnswer();
    return answer && answer(possibility, id);
}

void setAnswer(Answer answer) {
    installedAnswer() = std::move(answer);
}

} // namespace notifications_logic::api::possibility_checker
