#include "sources/Features/Battle/Proxy/BattlefieldTranslator.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace battle::proxy {

void BattlefieldTranslator::addListener(Listener* l) {
    if (TOLMAR_SOFT_ASSERT(l != nullptr) && TOLMAR_SOFT_ASSERT(mListeners.find(l) < 0) &&
        TOLMAR_SOFT_ASSERT(mListeners.canAdd()))
        mListeners.add(l);
}

} // namespace battle::proxy
