// The engine started for the game's tools: the fake platform, a Metal view
// to draw into, the virtual clock of a frame pump, a chosen data folder, and
// the game's sprite (11) and UI effects (12) queues. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/frame_pump.h"
#include "tests/support/engine/storage_roots.h"
#include "tests/support/engine/white_material.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tools_test {

// A data folder of the test's own under the temporary directory, with the
// shipped strings and atlas list; removed with the object.
class DataFolder {
public:
    DataFolder() {
        root = test_support::makeTempDir("tolmar_tools_");
        std::filesystem::create_directories(root / "strings");
        std::filesystem::copy_file(test_support::sourceDir() + "/data/strings/strings_eng.txt",
                                   root / "strings/strings_eng.txt");
        copy(test_support::sourceDir() + "/data/textures/atlasses_info.plist",
             "textures/atlasses_info.plist");
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void write(const std::string& path, const std::string& content) const {
        std::ofstream(freshFile(path), std::ios::binary) << content;
    }
    void copy(const std::string& from, const std::string& path) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::filesystem::copy_file(from, root / path);
    }
    // A zip archive written by Python's zipfile, entry names exactly as given
    // ("../x.png" included), each holding its own name.
    void zip(const std::string& path, const std::vector<std::string>& entries) const {
        std::string command =
            "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], 'w'); "
            "[z.writestr(zipfile.ZipInfo(n), n) for n in sys.argv[2:]]; z.close()\" '" +
            freshFile(path).string() + "'";
        for (const std::string& entry : entries)
            command += " '" + entry + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::string path() const { return root.string(); }

private:
    // A file of the placeholder data is a link into the build tree: writing
    // replaces it instead of writing through it.
    std::filesystem::path freshFile(const std::string& path) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::filesystem::remove(root / path);
        return root / path;
    }

    std::filesystem::path root;
};

inline constexpr int kSpritesQueue = 11;
inline constexpr int kUIEffectsQueue = 12;

class ToolsEngine : public testing::Test {
protected:
    // Frames of 1/8 s: exact in binary, so time ranges end on known frames.
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        test_support::FakePlatform::install();
        frames.setFrameBracket([this](const auto& updateAndDraw) { metalView.frame(updateAndDraw); });
    }

    void startEngine(const std::string& dataPath = test_support::sourceDir() + "/data") {
        app::InitParams params;
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", dataPath.c_str());
        params.renderBackend = 1;
        params.modules &= ~(app::MODULE_CONFIGS | app::MODULE_ACCOUNT | app::MODULE_GS_PROTOCOL);
        params.modules |= extraModules;
        storage.fillEmpty(params);
        app::init(&params);
        ASSERT_TRUE(vary::createQueue(kSpritesQueue, {64, 0.001f, 10.0f, "VARY_GAME_SPRITES_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
    }

    void TearDown() override {
        if (material)
            material->release();
        material = nullptr;
        if (white)
            white->release();
        white = nullptr;
        if (app::getInitCount() == 0)
            return;
        // As the game root does before the engine stops: game sprites own
        // sprites, which must go before the renderer.
        for (int queue = kSpritesQueue; queue < VaryManager::kNumQueues; ++queue)
            if (vary::hasQueue(queue))
                vary::removeQueue(queue);
        app::shutdown();
    }

    // A flat texture's material, made once per test.
    Material* testMaterial() {
        if (!material) {
            Texture* texture = Texture::create(TF_RGBA8888, 8, 8, 0u, "tools_test");
            material = Material::create(texture, "tools_test");
            texture->release();
        }
        return material;
    }

    // The UI library's white material, for a test that draws the game's UI
    // without the library; made once per test.
    Material* whiteMaterial() {
        if (!white)
            white = test_support::makeWhiteMaterial();
        return white;
    }

    // Modules started beside the tools' own (the remote configs, say).
    uint64_t extraModules = 0;
    test_support::FramePump frames{kFrame};
    OffscreenMetalView metalView{std::make_shared<mtl::Device>(), 64, 32};
    Material* material = nullptr;
    Material* white = nullptr;
    test_support::StorageRoots storage;
};

} // namespace tools_test
