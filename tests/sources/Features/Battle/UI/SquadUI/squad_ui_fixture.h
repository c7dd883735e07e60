// The engine a squad UI lives in without a battle page: the bundle's
// placeholder data with the atlases its images come from, one face under the
// bold font's name, the UI effects queue of the health bar's catch-up and the
// battle view queue its floating texts run on. Main thread of the test.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "tests/sources/Tools/tools_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

namespace squad_ui_test {

inline constexpr int kViewQueue = 19;

class SquadUIEngine : public tools_test::ToolsEngine {
protected:
    static constexpr const char* kAtlases[][2] = {{"battle_replay", "packs/features/battle_replay"},
                                                  {"ui_library", "packs/features/ui_library"},
                                                  {"commanders", "packs/features/commanders"},
                                                  {"medal_cards", "packs/features/medal_cards"}};

    void SetUp() override {
        ToolsEngine::SetUp();
        ASSERT_TRUE(test_support::copyPlaceholderData(data.path()));
        data.copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
        startEngine(data.path());
        whiteMaterial();
        ASSERT_TRUE(textRenderer::loadFont("Tahoma-Bold", "fonts/DejaVuSans.ttf"));
        render::get()->setScreenSize(1024, 768);
        UIAffectorsWrapper::init(tools_test::kUIEffectsQueue);
        ASSERT_TRUE(vary::createQueue(kViewQueue, {4096, 0.01f, 0.05f, "VARY_BATTLE_VIEW_QUEUE"}));
        for (const auto& atlas : kAtlases)
            ASSERT_TRUE(Material::loadAtlas(atlas[0], atlas[1], file::stData)) << atlas[0];
        root = UIElement::createChild("SquadUITestRoot", UIElement::getScreen(), 0, true);
        root->setSize(UIElement::getScreen()->getSize());
    }
    void TearDown() override {
        if (root)
            root->destroy();
        frames.frame();
        UIAffectorsWrapper::shutdown();
        for (const auto& atlas : kAtlases)
            Material::unloadAtlas(atlas[0]);
        ToolsEngine::TearDown();
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            frames.frame();
    }

    tools_test::DataFolder data;
    UIElement* root = nullptr;
};

} // namespace squad_ui_test
