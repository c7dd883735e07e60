#include "sources/Features/Battle/Proxy/Abilities/AbilityReplayTranslator.h"

#include "sources/CommonApi/proto_enum.h"

namespace battle::proxy {

AbilityReplayTranslator::AbilityReplayTranslator(gameAPI::AbilityType type, uint32_t uid)
    : AbilityTranslator(uid),
      mType(VANTOR_CHECK_ENUM(AbilityType, type, gameAPI::AbilityType::Num) ? type
                                                                            : gameAPI::AbilityType::Num) {}

void AbilityReplayTranslator::passEvent(const BattleEvent& event) {
    if (mListener)
        mListener->onBattleEvent(event);
}

} // namespace battle::proxy
