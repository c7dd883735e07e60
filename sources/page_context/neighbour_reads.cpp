#include "sources/page_context/neighbour_reads.h"

#include "TolmarEngine/native/common/purchase.h"

namespace page_context::reads {
namespace {

int gGameplayType = -1;
int gPurchaseStage = -1;

} // namespace

// The profile keeps no gameplay type yet: KRU.
int gameplayType() {
    return gGameplayType >= 0 ? gGameplayType : 0;
}

int purchaseStage() {
    return gPurchaseStage >= 0 ? gPurchaseStage : purchase::getStage();
}

namespace testing {
void setGameplayType(int type) {
    gGameplayType = type;
}
void setPurchaseStage(int stage) {
    gPurchaseStage = stage;
}
} // namespace testing

} // namespace page_context::reads
