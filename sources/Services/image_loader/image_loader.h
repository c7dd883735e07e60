// The image loader: server-named images downloaded (two at a time), kept
// under "il" of the Documents storage with an index of their last use (30
// days), unzipped and made into materials on a worker, and handed to their
// requesters on the main thread. Main thread only, except createMaterial,
// which the worker calls too. Requesters are held weakly; a material given
// to one is guaranteed only during the call.
#pragma once

#include "TolmarEngine/native/network/stream/network_stream.h"
#include "sources/Services/image_loader/ImageInfos.h"

#include <cstdint>
#include <functional>
#include <memory>

class Material;

namespace image_loader {

// Called with (material, null) when the image is ready, (null, null) when it failed.
using Requester = std::function<void(Material*, const ImageInfos::ImageInfo*)>;

// The largest download and the largest unzipped texture taken, unless set.
constexpr uint32_t kDefaultMaxImageBytes = 64u * 1024u * 1024u;
void setMaxImageBytes(uint32_t bytes);
uint32_t getMaxImageBytes();

void init();
void shutdown();

// False (reported) without a description for the current language, without
// a cache name or without a requester.
bool requestImage(const ImageInfos& infos, const std::shared_ptr<Requester>& requester);
// The material of the description's texture file, with one reference for
// the caller; null for no description or when none can be made. Any thread.
Material* createMaterial(const ImageInfos::ImageInfo* info);

// Some image is downloading or with the worker.
bool isBusy();
bool isImageOptimizationEnabled();
bool isLoadOnDemand();

namespace testing {
// Starts the download of one URL; network_stream's unless a test set another.
using StreamStarter = bool (*)(const char* url, const network_stream::ChunkCallbacks& callbacks);
void setStreamStarter(StreamStarter starter);
} // namespace testing

} // namespace image_loader
