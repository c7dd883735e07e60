// The engine started for the UI toolkit's tests: the tools' engine with the
// remote configs read from a data folder (so config 0 can be the bundle's or
// a test's own), and the root (9), UI effects (12) and global timer (13)
// queues the game root makes. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Tools/tools_engine.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ui_test {

inline constexpr int kRootQueue = 9;
inline constexpr int kGlobalTimersQueue = 13;

// The bundle's config 0 with Russian and German supported beside English and,
// when given, its own eyebrow ratio.
inline std::string configWithLanguages(const std::string& eyebrowRatio = "") {
    std::ifstream bundled(test_support::sourceDir() + "/data/configs/config.plist");
    std::string config{std::istreambuf_iterator<char>(bundled), {}};
    // The bundle names every language, the others off.
    for (const std::string language : {"russian", "german"}) {
        const std::string off = "<key>" + language + "</key><false/>";
        config.replace(config.find(off), off.size(), "<key>" + language + "</key><true/>");
    }
    if (!eyebrowRatio.empty()) {
        const std::string bundledRatio = "<key>screen_rate_with_eyebrow</key><real>2.0</real>";
        config.replace(config.find(bundledRatio), bundledRatio.size(),
                       "<key>screen_rate_with_eyebrow</key><real>" + eyebrowRatio + "</real>");
    }
    return config;
}

class UIEngine : public tools_test::ToolsEngine {
protected:
    void startUI(const std::string& config0 = configWithLanguages()) {
        data.write("configs/config.plist", config0);
        std::filesystem::create_directories(data.path() + "/cache");
        app::InitParams params;
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", data.path().c_str());
        std::snprintf(params.cachePath, sizeof(params.cachePath), "%s/cache", data.path().c_str());
        params.renderBackend = 1;
        params.modules &= ~(app::MODULE_ACCOUNT | app::MODULE_GS_PROTOCOL);
        if (!std::filesystem::exists(data.path() + "/fonts/DejaVuSans.ttf"))
            data.copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
        // Configs come from the data folder only: their update check on
        // activation finds no protocol queue.
        test_support::logs().expectLog("Couldn't make GS request, because queue does not exists!");
        storage.fillEmpty(params);
        app::init(&params);
        // "Bender" is the text prop's default face.
        ASSERT_TRUE(textRenderer::loadFont("Bender", "fonts/DejaVuSans.ttf"));
        ASSERT_TRUE(vary::createQueue(kRootQueue, {32, 0.001f, 10.0f, "VARY_ROOT_QUEUE"}));
        ASSERT_TRUE(
            vary::createQueue(tools_test::kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        ASSERT_TRUE(vary::createQueue(kGlobalTimersQueue, {256, 0.001f, 10.0f, "VARY_GLOBAL_TIMERS_QUEUE"}));
        ui_tools::testing::forgetEyebrowRatio();
    }

    // The engine again, over another config 0.
    void restartUI(const std::string& config0) {
        stopUI();
        startUI(config0);
    }

    void TearDown() override {
        stopUI();
        ToolsEngine::TearDown();
    }

    void stopUI() {
        ui_tools::testing::forgetEyebrowRatio();
        ui_tools::clearParents();
        ui_tools::setLastCreated(nullptr);
        if (app::getInitCount() == 0)
            return;
        for (int queue = kRootQueue; queue < VaryManager::kNumQueues; ++queue)
            if (vary::hasQueue(queue))
                vary::removeQueue(queue);
        app::shutdown();
    }

    void screen(int width, int height) { render::get()->setScreenSize(width, height); }

    tools_test::DataFolder data;
};

} // namespace ui_test
