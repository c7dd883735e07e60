// The engine started for the render-target props: the UI engine with the
// post effects the game's engine start loads and the white material the UI
// library makes. Main thread of the test only.
#pragma once

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "tests/sources/Tools/UI/ui_engine.h"

namespace render_target_props_test {

class RenderTargetEngine : public ui_test::UIEngine {
protected:
    void SetUp() override {
        UIEngine::SetUp();
        startUI();
        // The size the view gives the renderer on every frame.
        screen(64, 32);
        ASSERT_TRUE(SSISpriteBlur::init());
        ASSERT_TRUE(SSISpriteTransparentRT::init());
        Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, "_white_4x4_");
        white = Material::create(texture, "_white_4x4_");
        texture->release();
    }
    void TearDown() override {
        if (app::getInitCount() > 0) {
            white->release();
            SSISpriteBlur::shutdown();
            SSISpriteTransparentRT::shutdown();
        }
        UIEngine::TearDown();
    }
    // A screen-sized element at z, under the screen.
    UIElement* panel(const char* name, int z) {
        UIElement* e = ui_tools::createElem(name, z, UIElement::getScreen(), 0, 0);
        e->setSize(render::get()->getScreenSize());
        return e;
    }

    Material* white = nullptr;
};

} // namespace render_target_props_test
