// What the image fuzz targets share: a software device with the renderer
// started on it once, and one input read from a file of the Cache storage by
// the texture loader and uploaded as the materials do. Every texture and
// loader is released before the next input.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace texture_upload {

// Called once from the target's LLVMFuzzerInitialize, `target` naming the
// work folder. Each input passes through a file, so the folder is in memory
// where the machine has such a place. The view lives for the whole run.
inline void start(const std::string& target) {
    const std::string root = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    archive_work_folder::start(root + "/tolmar-" + target + "-fuzz-XXXXXX");
    event::init();
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "FUZZ_QUEUE"});
    static auto* view = new OffscreenMetalView(std::make_shared<mtl::Device>(), 16, 16);
    fuzz_support::require(view != nullptr && render::init(kRenderBackendMetal));
}

// Reads `data` as the file `name` (whose extension picks the reader) and
// uploads what it gives.
inline void run(const char* name, const uint8_t* data, size_t size) {
    if (!archive_work_folder::write(name, data, size))
        return;
    TextureLoader* loader = TextureLoader::load(name, file::stCache);
    fuzz_support::require(loader != nullptr);
    const bool read = loader->getStatus() == TextureLoader::lsOK;
    if (read) {
        const TextureLoader::Limits limits = TextureLoader::getLimits();
        fuzz_support::require(limits.allowsSides(loader->getWidth(), loader->getHeight()));
        fuzz_support::require(loader->getTexels() != nullptr && loader->getTexelsSize() > 0);
    } else {
        fuzz_support::require(loader->getTexels() == nullptr);
    }
    Texture* texture = Texture::create(loader, "fuzz_input");
    loader->release();
    fuzz_support::require(texture != nullptr);
    // Texels a reader accepted are never too few for the device.
    fuzz_support::require(!read || texture->getError() != TE_INVALID_PARAM);
    texture->release();
}

} // namespace texture_upload
