#include "sources/page_context/neighbour_reads.h"

#include "TolmarEngine/native/common/purchase.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"

namespace page_context::reads {
namespace {

int gGameplayType = -1;
int gPurchaseStage = -1;

} // namespace

int gameplayType() {
    if (gGameplayType >= 0)
        return gGameplayType;
    const PlayerProfile* profile = gameAPI::context::getPlayerProfile();
    return profile ? profile->getGameplayType() : 0;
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
