// Shared by the model fuzz targets: a started renderer on an offscreen
// software device (meshes need one) and a fresh Data storage under /tmp, into
// which each input is written as the downloaded file it stands for, then read
// through the resource loader's model or animation kind.
#pragma once

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/3d/Model.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace model_fuzz {

// Installed while it lives, so it lives for the whole run.
inline OffscreenMetalView* gView = nullptr;

// Called once from the target's LLVMFuzzerInitialize.
inline void start() {
    archive_work_folder::start("/tmp/model-fuzz-XXXXXX");
    file::setStorageRoot(file::stData, archive_work_folder::root().c_str());
    event::init();
    vary::init();
    vary::createQueue(0, {32, 0.01f, 0.05f, "FUZZ_QUEUE"});
    gView = new OffscreenMetalView(std::make_shared<mtl::Device>(), 64, 32);
    fuzz_support::require(render::init(kRenderBackendMetal));
}

// The handle that `kind` made of the input stored under `name`, or null; the
// caller releases it. Whatever the outcome, no model or mesh stays behind.
inline void* load(const resource_loader::TypeProcessor& kind, const char* name, const uint8_t* data,
                  size_t size) {
    // A new file each time: rewriting one in place makes the file system
    // flush it on every input.
    std::remove((archive_work_folder::root() + "/" + name).c_str());
    fuzz_support::require(archive_work_folder::write(name, data, size));
    void* handle = nullptr;
    const bool loaded = kind.load(name, "", 0, &handle);
    fuzz_support::require(loaded == (handle != nullptr));
    return handle;
}

inline void requireNothingLeft() {
    fuzz_support::require(Model::getNumModels() == 0 && mesh::getNumMeshes() == 0);
}

} // namespace model_fuzz
