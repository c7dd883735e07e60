// Image loader tests: the engine on a virtual clock with the renderer, the
// configs and a fixed server time; storages in a fresh folder; downloads
// either scripted by the test or real; answers checked with Python's hashlib,
// plistlib and zipfile. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/tools/tools.h"
#include "platform/metal/png_image.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Services/image_loader/image_loader.h"
#include "sources/Tools/game_queues.h"
#include "tests/TolmarEngine/native/network/GSProtocol/protocol_harness.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/check_text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace image_loader_test {

using test_support::checkReport;
using test_support::logs;

inline constexpr int kRootQueue = game_queues::kRoot;
inline constexpr int64_t kNow = 1800000000;

// Python run on a script; its standard output.
inline std::string python(const std::string& script) {
    const oracle::Result result = oracle::run(oracle::python() + " - <<'PYEOF'\n" + script + "\nPYEOF\n");
    EXPECT_EQ(result.status, 0) << script;
    return result.out;
}

// "il/" + hashlib's MD5 of the URL + the extension given.
inline std::string cacheName(const std::string& url, const std::string& extension) {
    std::string digest = python("import hashlib; print(hashlib.md5(" + nlohmann::json(url).dump() +
                                ".encode()).hexdigest(), end='')");
    return "il/" + digest + extension;
}

// A PNG of one colour, as libpng writes it.
inline std::string pngBytes(uint32_t width, uint32_t height, uint8_t red) {
    png_io::Image image(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = red;
            p[3] = 255;
        }
    oracle::TempDir dir;
    EXPECT_TRUE(png_io::write(dir.file("a.png"), image));
    return oracle::readFile(dir.file("a.png"));
}

// Downloads as the test scripts them: started ones wait until finished.
struct ScriptedStream {
    struct Request {
        std::string url;
        network_stream::ChunkCallbacks callbacks;
    };
    std::vector<Request> running;
    std::vector<std::string> started;
    bool refuse = false;

    static ScriptedStream*& self() {
        static ScriptedStream* stream = nullptr;
        return stream;
    }
    static bool start(const char* url, const network_stream::ChunkCallbacks& callbacks) {
        if (self()->refuse)
            return false;
        self()->running.push_back({url, callbacks});
        self()->started.emplace_back(url);
        return true;
    }
    // Delivers `bytes` in one piece, then the end.
    void finish(const std::string& url, bool success, const std::string& bytes = {}) {
        const auto it =
            std::find_if(running.begin(), running.end(), [&](const Request& r) { return r.url == url; });
        ASSERT_NE(it, running.end()) << url << " is not downloading";
        const Request request = *it;
        running.erase(it);
        bool cancel = false;
        if (!bytes.empty())
            request.callbacks.onData(url.c_str(), bytes.data(), bytes.size(), &cancel);
        request.callbacks.onComplete(success, url.c_str(), bytes.size(), false);
    }
};

// What the requesters made here were given; they live as long as this.
struct Deliveries {
    struct Delivery {
        std::string name; // the material's name, empty for none
        glm::vec4 rect{0.0f};
        bool description = false;
    };
    std::vector<Delivery> got;
    std::vector<std::shared_ptr<image_loader::Requester>> held;

    const std::shared_ptr<image_loader::Requester>& requester(const std::string& tag = {}) {
        return held.emplace_back(std::make_shared<image_loader::Requester>(
            [this, tag](Material* material, const image_loader::ImageInfos::ImageInfo* info) {
                got.push_back({material ? tag + material->getName().data() : tag,
                               material ? material->getRect() : glm::vec4(0.0f), info != nullptr});
            }));
    }
};

// A plain image description valid in every language.
inline image_loader::ImageInfos infosOf(const std::string& url, int width = 0, int height = 0,
                                        const std::string& ext = {}) {
    image_loader::ImageInfos infos;
    infos._addImageInfo(url.c_str(), image_loader::kAnyLanguage, width, height, ext.c_str());
    return infos;
}

// Config 0 with the image optimization switch for "ios".
inline void installOptimization(bool on) {
    plist::Elem root(plist::createElement(plist::tDict, "", nullptr, false));
    root.addDict("image_optimization").addDict("platforms").addBool("ios", on);
    ASSERT_TRUE(config::set(0, root.get(), nullptr));
}

class LoaderTest : public gs_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GSProtocol::testing::setTransportFactory(&gs_test::makeFakeTransport);
        for (const char* folder : {"docs", "persistent", "cache"})
            std::filesystem::create_directories(home.file(folder));
        startEngine([this](app::InitParams& params) {
            params.modules = app::kCoreModules | app::MODULE_GS_PROTOCOL | app::MODULE_CONFIGS |
                             app::MODULE_RENDER | app::MODULE_LOCALIZATION | app::MODULE_TEXTURE_CACHE |
                             app::MODULE_NETWORK_STREAMS;
            std::snprintf(params.documentsPath, sizeof(params.documentsPath), "%s",
                          home.file("docs").c_str());
            std::snprintf(params.persistentPath, sizeof(params.persistentPath), "%s",
                          home.file("persistent").c_str());
            std::snprintf(params.cachePath, sizeof(params.cachePath), "%s", home.file("cache").c_str());
        });
        ASSERT_TRUE(game_queues::create(kRootQueue));
        GSProtocol::testing::setServerTime(kNow);
        ScriptedStream::self() = &stream;
        image_loader::testing::setStreamStarter(&ScriptedStream::start);
        event::regHandler<game_event::Id::ImageLoaderDelivered, &onDelivered>(true);
        deliveredEvents() = 0;
    }
    void TearDown() override {
        image_loader::shutdown();
        event::unregHandler<game_event::Id::ImageLoaderDelivered, &onDelivered>();
        image_loader::testing::setStreamStarter(nullptr);
        ScriptedStream::self() = nullptr;
        vary::removeQueue(kRootQueue);
        EngineTest::TearDown();
    }

    static int& deliveredEvents() {
        static int count = 0;
        return count;
    }
    static void onDelivered() { ++deliveredEvents(); }

    std::string docs(const std::string& relative) const { return home.file("docs/" + relative); }
    bool onDisk(const std::string& relative) const { return std::filesystem::exists(docs(relative)); }
    void waitFor(const std::function<bool()>& done) { ASSERT_GE(frames.pumpUntilReal(done), 0); }
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (const auto& event : device->analyticsEvents)
            if (event.name.starts_with("image_loader"))
                out.push_back(event.name + " " + event.params);
        return out;
    }
    // The index, read back: one "url lang w h 'ext' last_use" line per image.
    std::string indexLines() const {
        plist::Elem root(tools::loadPlist("il/il", file::stDocuments));
        EXPECT_TRUE(root.isValid());
        std::string out;
        for (unsigned i = 0; i < root.getNumElems(); ++i) {
            const plist::Elem e = root.getElemAt(i);
            out += std::string(e.getElem("url").getString()) + " " +
                   std::to_string(e.getElem("lang").getInt()) + " " +
                   std::to_string(e.getElem("w").getInt()) + " " + std::to_string(e.getElem("h").getInt()) +
                   " '" + e.getElem("ext").getString() + "' " +
                   std::to_string(e.getElem("last_use").getInt64()) + "\n";
        }
        root.destroy();
        return out;
    }
    // Writes the index with plistlib (XML, which the engine reads too) from
    // Python dictionary texts.
    void writeIndex(const std::string& entries) const {
        std::filesystem::create_directories(docs("il"));
        python("import plistlib\nplistlib.dump([" + entries + "], open(" +
               nlohmann::json(docs("il/il")).dump() + ", 'wb'))");
    }

    oracle::TempDir home;
    ScriptedStream stream;
};

} // namespace image_loader_test

namespace image_loader_test {

// A zip archive (Python's zipfile, deflated) holding one PVRTC 4 bpp texture
// of width × height texels, zero data, in a version-3 PVR file.
inline std::string zippedPvrtc(uint32_t width, uint32_t height) {
    oracle::TempDir dir;
    python("import struct, zipfile\n"
           "w, h = " +
           std::to_string(width) + ", " + std::to_string(height) +
           "\n"
           "pvr = struct.pack('<IIQIIIIIIIII', 0x03525650, 0, 3, 0, 0, h, w, 1, 1, 1, 1, 0) + bytes(w * h // "
           "2)\n"
           "with zipfile.ZipFile(" +
           nlohmann::json(dir.file("t.zip")).dump() +
           ", 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    z.writestr('folder/', b'')\n"
           "    z.writestr('folder/texture.pvr', pvr)\n");
    return oracle::readFile(dir.file("t.zip"));
}

} // namespace image_loader_test
