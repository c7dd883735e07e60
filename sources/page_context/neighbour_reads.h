// What the page context reads of the player and the store: the gameplay type
// and the stage of a store purchase. Main thread only.
#pragma once

namespace page_context::reads {

// The player's gameplay type: 1 QOR, 2 ZUL, 3 VYX, otherwise KRU.
int gameplayType();
// 0 no store purchase, 1 its store sheet is up, 2 its receipt is checked.
int purchaseStage();

namespace testing {
// Overrides the answers; a negative value gives the real one back.
void setGameplayType(int type);
void setPurchaseStage(int stage);
} // namespace testing

} // namespace page_context::reads
