// Shared by the sound fuzz targets: a WAV file loaded from the work folder as
// the sound manager loads it, whole and then streamed, with every byte a
// loader hands out read back, so a short buffer is a sanitizer report.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/fuzz_support.h"

#include <string>

namespace sound_fuzz {

inline void checkLoaded(SoundLoader* loader, bool stream) {
    fuzz_support::require(loader != nullptr);
    if (loader->getErrorCode() == SoundLoader::kOK && !loader->isStreaming()) {
        const uint8_t* data = loader->getData();
        fuzz_support::require(data != nullptr);
        fuzz_support::require(loader->getCurrentSize() <= SoundLoader::limits().maxDecodedSize);
        volatile uint8_t last = 0;
        for (unsigned i = 0; i < loader->getCurrentSize(); ++i)
            last = data[i];
        (void)last;
    }
    if (stream && loader->getErrorCode() == SoundLoader::kOK && loader->isStreaming())
        fuzz_support::require(loader->rewind());
    loader->release();
}

// A stream starts only for a file larger than one read, so the streamed load
// gets the file padded past it.
inline void loadWholeAndStreamed(std::string file) {
    if (!archive_work_folder::write("in.wav", reinterpret_cast<const uint8_t*>(file.data()), file.size()))
        return;
    checkLoaded(SoundLoader::load("in.wav", "", file::stCache, false), false);
    const size_t streamed = 65536 + 1;
    if (file.size() < streamed)
        file.resize(streamed, '\0');
    if (!archive_work_folder::write("in.wav", reinterpret_cast<const uint8_t*>(file.data()), file.size()))
        return;
    checkLoaded(SoundLoader::load("in.wav", "", file::stCache, true), true);
    // Kept loaders would carry one input's state into the next.
    SoundLoader::clearCache();
}

} // namespace sound_fuzz
