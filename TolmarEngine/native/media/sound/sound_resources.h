// The sound system as the resource loader sees it: whether sound runs, sound
// data read whole, and the loader's sound kind (a preloaded buffer of the
// sound's name). Installed and removed on the main thread by the engine's
// start and stop; loadSoundData hands the caller one reference.
#pragma once

class SoundLoader;

namespace sound {

// Whether a sound manager is installed and has output.
bool isAvailable();
// The whole file's data, or null (logged) when it cannot be read.
SoundLoader* loadSoundData(const char* name, const char* directory, int storage);

void installResourceLoader();
void removeResourceLoader();

} // namespace sound
