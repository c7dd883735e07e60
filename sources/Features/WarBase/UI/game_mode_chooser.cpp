#include "sources/Features/WarBase/UI/game_mode_chooser.h"

namespace war_base::ui::game_mode_chooser {
namespace {
bool gBattleStarted = false;
} // namespace

bool isBattleStarted() {
    return gBattleStarted;
}

void setBattleStarted(bool started) {
    gBattleStarted = started;
}

} // namespace war_base::ui::game_mode_chooser
