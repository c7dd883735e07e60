// The loopback game context with what a popup over the entered owner draws
// with: a data bundle with the game's fonts, the UI library with the test's
// atlases and the popups' toolkit hooks. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/PopupPage.h"
#include "tests/support/game/context_loopback.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace game_test {

class PopupLoopback : public ContextLoopback {
protected:
    void adjustStart(app::InitParams& params) override {
        linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }

    // Called from the test's SetUp before its popups register and the
    // context starts.
    void startPopupUi(std::vector<const char*> atlases) {
        mAtlases = std::move(atlases);
        ASSERT_NO_FATAL_FAILURE(loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(startUILibrary());
        for (const char* atlas : mAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        PopupPage::installToolkitHooks();
    }
    // The pages go and the popup UI stops before the context does.
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        PopupPage::removeToolkitHooks();
        for (const char* atlas : mAtlases)
            Material::unloadAtlas(atlas);
        stopUILibrary();
        ContextLoopback::TearDown();
    }

private:
    oracle::TempDir mBundle;
    std::vector<const char*> mAtlases;
};

} // namespace game_test
