#include "TolmarEngine/native/game/GameSound/GameSound.h"

#include "TolmarEngine/native/core/standin.h"

void GameSound::init() {
    standin::note("GameSound::init");
}

void GameSound::shutdown() {
    standin::note("GameSound::shutdown");
}
