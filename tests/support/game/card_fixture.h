// Card builders' tests: the UI library and the commanders' card atlas over the
// game's fonts and the model, unit and commander configs and systems, elements owned for the
// test, and readers of an element's image, tint and the text drawn last.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_test {

using OwnedElement = std::unique_ptr<UIElement, void (*)(UIElement*)>;

inline OwnedElement own(UIElement* elem) {
    return OwnedElement(elem, [](UIElement* e) { UIElement::destroyElement(e); });
}

// The image's material name; "-" without one.
inline std::string material(const UIElement* elem) {
    const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
    return image && image->getMaterial() ? image->getMaterial()->getName().data() : "-";
}

// The image's tint as 0xRRGGBB.
inline uint32_t tintOf(const UIElement* elem) {
    const glm::vec4 c = elem->findProp<UIPImage>()->getSprite()->getColor();
    auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The code points of the text rendered last, as UTF-8.
inline std::string lastDrawnText() {
    std::string out;
    for (uint32_t c : textRenderer::getDrawnCodePoints())
        string_tools::appendUtf8(out, c);
    return out;
}

class CardTest : public ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(installUnitConfigs());
        ASSERT_NO_FATAL_FAILURE(installCommanderConfigs());
        gameAPI::Unit::initSystem(100);
        gameAPI::Commander::initSystem(500);
        ASSERT_NO_FATAL_FAILURE(startUILibrary());
        ASSERT_TRUE(Material::loadAtlas("commanders", "packs/features/commanders", file::stData));
        ASSERT_TRUE(
            Material::loadAtlas("ui_library_extras", "packs/features/ui_library_extras", file::stData));
    }
    void TearDown() override {
        if (app::getInitCount() > 0) {
            Material::unloadAtlas("ui_library_extras");
            Material::unloadAtlas("commanders");
        }
        stopUILibrary();
        ContextWithFontsTest::TearDown();
    }
};

} // namespace game_test
