#include "TolmarEngine/native/media/sound/sound_resources.h"

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "TolmarEngine/native/media/sound/SoundManager.h"

namespace sound {
namespace {

bool loadSoundResource(const char* name, const char* directory, int storage, void**) {
    if (!isAvailable())
        return false;
    SoundLoader* data = loadSoundData(name, directory, storage);
    if (!data)
        return false;
    const bool created = SoundManager::get()->preloadBuffer(name, data, true);
    data->release();
    return created;
}

bool unloadSoundResource(const char* name, void*) {
    if (!isAvailable())
        return false;
    SoundManager::get()->removeBuffer(name);
    return true;
}

constexpr resource_loader::TypeProcessor kSoundProcessor{loadSoundResource, unloadSoundResource};

} // namespace

bool isAvailable() {
    const SoundManager* manager = SoundManager::get();
    return manager && manager->isAvailable();
}

SoundLoader* loadSoundData(const char* name, const char* directory, int storage) {
    SoundLoader* data = SoundLoader::load(name, directory, storage, false);
    if (data && data->getErrorCode() == SoundLoader::kOK)
        return data;
    LOG_ERROR("Fail to load sound with name '%s'. Error is '%s'.\n", name,
              data ? SoundLoader::getErrorText(data->getErrorCode()) : "null");
    if (data)
        data->release();
    return nullptr;
}

void installResourceLoader() {
    resource_loader::setTypeProcessor(resource_loader::rtSound, &kSoundProcessor);
}

void removeResourceLoader() {
    resource_loader::setTypeProcessor(resource_loader::rtSound, nullptr);
}

} // namespace sound
