#include "sources/Features/Quests/Api/QuestsLogic.h"

namespace quests::api {
namespace quests_logic {
std::unique_ptr<QuestsLogic> gLogic;
} // namespace quests_logic

QuestsLogic* QuestsLogic::get() {
    return quests_logic::gLogic.get();
}

QuestsLogic* QuestsLogic::testing::create() {
    quests_logic::gLogic = std::make_unique<QuestsLogic>();
    return get();
}

void QuestsLogic::testing::remove() {
    quests_logic::gLogic.reset();
}

} // namespace quests::api
