#include "sources/Services/image_loader/image_loader.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/network/url_for_log.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/texture_cache.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Services/image_loader/AsyncWorker.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace image_loader {

// One image of the cache, by URL.
struct CachedImage {
    enum class State : int { None = 0, Queued = 1, Downloading = 2, Processing = 3, Ready = 4 };

    CachedImage(uint32_t lastUse, const ImageInfos::ImageInfo& info)
        : lastUse(lastUse), info(info),
          state(file::exists(file::stDocuments, info.getTextureName().data()) ? State::Ready : State::None) {}

    uint32_t lastUse;
    ImageInfos::ImageInfo info;
    std::vector<std::weak_ptr<Requester>> requesters;
    State state;
};

namespace loader {

using State = CachedImage::State;

constexpr const char* kFolder = "il";
constexpr const char* kIndexPath = "il/il";
constexpr unsigned kMaxDownloads = 2;
// An image unused for longer than this is removed at the next start.
constexpr uint32_t kMaxUnusedSeconds = 30 * 86400 - 1;
constexpr int kAnalyticsService = 0;
constexpr unsigned kImageOptimizationConfig = 0;

struct Module {
    // Pointers stay put while requesters add images.
    std::vector<std::unique_ptr<CachedImage>> images;
    bool dirty = false;
    bool imageOptimization = true;
    bool loadOnDemand = false;
    AsyncWorker* worker = nullptr;
};
Module _;
// Read by the worker too.
std::atomic<uint32_t> gMaxImageBytes{kDefaultMaxImageBytes};
testing::StreamStarter gStreamStarter = nullptr;

// A download's bytes, dropped once they pass the limit.
struct DownloadBuffer {
    std::vector<uint8_t> bytes;
    bool overflow = false;
};

void onTaskFinished(Task* task);
void onEvent(unsigned short id, void* param);

CachedImage* findByUrl(const char* url) {
    const size_t length = std::strlen(url);
    for (const auto& image : _.images)
        if (image->info.getUrl().length() == length &&
            std::memcmp(image->info.getUrl().data(), url, length) == 0)
            return image.get();
    return nullptr;
}

CachedImage* findByCachePath(const String& path) {
    for (const auto& image : _.images)
        if (image->info.getCacheName() == path)
            return image.get();
    return nullptr;
}

void readImageOptimization() {
    if (config::getNum() <= 0)
        return;
    const plist::Elem root(config::get(kImageOptimizationConfig));
    _.imageOptimization = root.getElemByPath("image_optimization.platforms").getElem("ios").getBool(true);
}

void resetImage(CachedImage& image) {
    if (image.state == State::Processing || image.state == State::Ready) {
        const String path = image.info.getTextureName();
        // A failed unzip or write has left nothing there.
        if (file::exists(file::stDocuments, path.data()))
            file::remove(file::stDocuments, path.data());
        texcache::remove(file::stDocuments, path.data());
    }
    image.state = State::None;
}

void saveCache() {
    if (!_.dirty)
        return;
    plist::Elem root(plist::createElement(plist::tArray, "", nullptr, false));
    for (const auto& image : _.images) {
        plist::Elem entry = root.addDict("");
        entry.addString("url", image->info.getUrl().data());
        entry.addString("ext", image->info.getExt().data());
        entry.addInt("w", image->info.width);
        entry.addInt("h", image->info.height);
        entry.addInt("lang", image->info.getLang());
        entry.addInt("last_use", int(image->lastUse));
    }
    tools::savePlistToFile(kIndexPath, file::stDocuments, root.get(), true);
    root.destroy();
    _.dirty = false;
}

void loadCache() {
    plist::Elem root(tools::loadPlist(kIndexPath, file::stDocuments));
    for (unsigned i = 0; i < root.getNumElems(); ++i) {
        const plist::Elem entry = root.getElemAt(i);
        const String url = entry.getElem("url").getString("");
        if (url.empty()) {
            TOLMAR_SOFT_ASSERT(!"Base stored url!");
            continue;
        }
        const ImageInfos::ImageInfo info(url, entry.getElem("lang").getInt(0), entry.getElem("w").getInt(0),
                                         entry.getElem("h").getInt(0),
                                         safeDeviceExtension(entry.getElem("ext").getString("")));
        auto image = std::make_unique<CachedImage>(uint32_t(entry.getElem("last_use").getInt64(0)), info);
        const bool expired = api_tools::getSecondsSince(image->lastUse) > kMaxUnusedSeconds;
        const bool compressed = !_.imageOptimization && !info.getExt().empty();
        if (expired || compressed || info.getCacheName().empty()) {
            resetImage(*image);
            _.dirty = true;
            continue;
        }
        _.images.push_back(std::move(image));
    }
    root.destroy();
    saveCache();
}

bool startStream(const char* url, const network_stream::ChunkCallbacks& callbacks) {
    return gStreamStarter ? gStreamStarter(url, callbacks) : network_stream::startRequest(url, callbacks, 0);
}

void onDownloadFinished(bool success, const char* url, std::vector<uint8_t> bytes);

void startStreamIfCan() {
    unsigned downloading = unsigned(std::count_if(_.images.begin(), _.images.end(), [](const auto& image) {
        return image->state == State::Downloading;
    }));
    for (size_t i = 0; i < _.images.size() && downloading < kMaxDownloads; ++i) {
        CachedImage& image = *_.images[i];
        if (image.state != State::Queued)
            continue;
        LOG_INFO("Start download image with url '%s' (format - '%s').",
                 network::urlForLog(image.info.getUrl().data()).c_str(),
                 image.info.getExt().empty() ? "png" : image.info.getExt().data());
        auto buffer = std::make_shared<DownloadBuffer>();
        network_stream::ChunkCallbacks callbacks;
        callbacks.onData = [buffer](const char*, const void* bytes, uint64_t length, bool*) {
            // Past the limit the rest is not kept; the transfer ends as a failure.
            if (buffer->overflow || length > gMaxImageBytes.load() - buffer->bytes.size()) {
                buffer->overflow = true;
                std::vector<uint8_t>().swap(buffer->bytes);
                return;
            }
            const auto* begin = static_cast<const uint8_t*>(bytes);
            buffer->bytes.insert(buffer->bytes.end(), begin, begin + length);
        };
        callbacks.onComplete = [buffer](bool ok, const char* completedUrl, uint64_t, bool) {
            onDownloadFinished(ok && !buffer->overflow, completedUrl, std::move(buffer->bytes));
        };
        if (startStream(image.info.getUrl().data(), callbacks)) {
            image.state = State::Downloading;
            ++downloading;
        }
    }
}

void onDownloadFinished(bool success, const char* url, std::vector<uint8_t> bytes) {
    CachedImage* image = url ? findByUrl(url) : nullptr;
    // A download of an earlier run of the loader.
    if (!image || image->state != State::Downloading)
        return;
    auto* task = new Task(image->info);
    if (success && !bytes.empty()) {
        task->bytes = std::move(bytes);
        task->hasBytes = true;
        image->state = State::Processing;
        _.worker->addTask(task);
    } else {
        onTaskFinished(task);
        delete task;
    }
    startStreamIfCan();
}

void onTaskFinished(Task* task) {
    CachedImage* image = findByCachePath(task->info.getCacheName());
    if (!image) {
        TOLMAR_SOFT_ASSERT(!"WTF!?");
        return;
    }
    if (task->material)
        image->state = State::Ready;
    else
        resetImage(*image);
    // The requesters may ask again (or stop the loader): only copies are used after them.
    const bool failed = image->state == State::None;
    const String url = image->info.getUrl();
    const std::vector<std::weak_ptr<Requester>> requesters = std::move(image->requesters);
    image->requesters.clear();
    for (const auto& weak : requesters)
        if (const std::shared_ptr<Requester> requester = weak.lock())
            (*requester)(task->material, task->description);
    if (failed) {
        const String params("url|%s", url.data());
        platform::logAnalyticsEvent(kAnalyticsService,
                                    task->hasBytes ? "image_loader_invalid_image" : "image_loader_error",
                                    params.data());
    }
}

void onEvent(unsigned short id, void* param) {
    if (id == event::number(event::Id::ConfigsApplied)) {
        const config::ConfigMask* mask = event::payload<event::Id::ConfigsApplied>(param);
        if (!mask || mask->test(kImageOptimizationConfig))
            readImageOptimization();
    } else if (id == event::number(event::Id::AppDeactivating)) {
        saveCache();
    }
}

} // namespace loader

void setMaxImageBytes(uint32_t bytes) {
    loader::gMaxImageBytes = bytes;
}

uint32_t getMaxImageBytes() {
    return loader::gMaxImageBytes.load();
}

void init() {
    loader::_.images.clear();
    loader::_.dirty = false;
    loader::_.imageOptimization = true;
    loader::_.loadOnDemand = false;
    loader::_.worker = new AsyncWorker();
    loader::_.worker->setCallback(loader::onTaskFinished);
    loader::readImageOptimization();
    if (!file::isDirectory(file::stDocuments, loader::kFolder))
        file::createDirectory(file::stDocuments, loader::kFolder);
    loader::loadCache();
    event::regHandler(event::Id::AppDeactivating, loader::onEvent);
    event::regHandler(event::Id::ConfigsApplied, loader::onEvent);
}

void shutdown() {
    event::unregHandler(event::Id::ConfigsApplied, loader::onEvent);
    event::unregHandler(event::Id::AppDeactivating, loader::onEvent);
    if (loader::_.worker)
        loader::_.worker->stop();
    loader::_.worker = nullptr;
    loader::saveCache();
    loader::_.images.clear();
}

bool requestImage(const ImageInfos& infos, const std::shared_ptr<Requester>& requester) {
    const std::shared_ptr<const ImageInfos::ImageInfo> info = infos.getImageInfo();
    if (!info || info->getCacheName().empty() || !requester || !*requester || !loader::_.worker) {
        TOLMAR_SOFT_ASSERT(!"Invalid params! Ignore it...");
        return false;
    }
    const auto now = uint32_t(api_tools::getServerTime());
    CachedImage* image = loader::findByUrl(info->getUrl().data());
    if (image) {
        image->lastUse = now;
    } else {
        loader::_.images.push_back(std::make_unique<CachedImage>(now, *info));
        image = loader::_.images.back().get();
    }
    image->requesters.push_back(requester);
    if (image->state == loader::State::None) {
        image->state = loader::State::Queued;
        loader::startStreamIfCan();
    } else if (image->state == loader::State::Ready) {
        image->state = loader::State::Processing;
        loader::_.worker->addTask(new Task(image->info));
    }
    loader::_.dirty = true;
    return true;
}

Material* createMaterial(const ImageInfos::ImageInfo* imageInfo) {
    if (!imageInfo)
        return nullptr;
    const String name = imageInfo->getTextureName();
    if (name.empty())
        return nullptr;
    if (Material* existing = Material::get(name.data())) {
        existing->addRef();
        return existing;
    }
    Material* material = Material::create(name.data(), nullptr, file::stDocuments);
    if (!material || !imageInfo->isZip())
        return material;
    if (!TOLMAR_SOFT_ASSERT(imageInfo->width != 0 && imageInfo->height != 0))
        return material;
    // A compressed texture can be larger than the image: show only its pixels.
    const glm::vec2 pixels = material->getPixelSize();
    if (pixels.x > 0.0f && pixels.y > 0.0f) {
        glm::vec4 rect = material->getRect();
        rect.z = float(imageInfo->width) / pixels.x;
        rect.w = float(imageInfo->height) / pixels.y;
        material->setRect(rect);
    }
    return material;
}

bool isBusy() {
    return std::any_of(loader::_.images.begin(), loader::_.images.end(), [](const auto& image) {
        return image->state == loader::State::Downloading || image->state == loader::State::Processing;
    });
}

bool isImageOptimizationEnabled() {
    return loader::_.imageOptimization;
}

bool isLoadOnDemand() {
    return loader::_.loadOnDemand;
}

namespace testing {
void setStreamStarter(StreamStarter starter) {
    loader::gStreamStarter = starter;
}
} // namespace testing

} // namespace image_loader
