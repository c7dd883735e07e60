// Whole engine frames of sprites on a 64 × 64 drawable of the rasterizing
// software device: a white material to tint, sprites and masks the fixture
// ends, the presented frame as an RGBA image. Main thread only.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/MT/TextureMT.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace graphics_test {

using Pixel = std::array<int, 4>;

class SpriteScene : public RenderFixture {
protected:
    static constexpr Pixel kGrey{51, 51, 51, 255};

    // 64 × 64 unless a derived fixture's constructor sets another size.
    SpriteScene() {
        drawableWidth = 64;
        drawableHeight = 64;
    }

    void SetUp() override {
        RenderFixture::SetUp();
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, 0xFFFFFFFFu, "white");
        white = Material::create(texture, "white");
        texture->release();
    }
    void TearDown() override {
        for (Sprite* sprite : sprites)
            Sprite::destroy(sprite);
        sprites.clear();
        masks.clear();
        for (Material* material : materials)
            material->release();
        white->release();
        RenderFixture::TearDown();
    }

    // A sprite the fixture ends, at x, y with size w × h, tinted.
    Sprite* add(int layer, const glm::vec4& rect, const glm::vec4& colour, Material* material = nullptr) {
        Sprite* sprite = Sprite::create(material ? material : white, layer);
        sprite->setPosition({rect.x, rect.y});
        sprite->setSize({rect.z, rect.w});
        sprite->setColor(colour.r, colour.g, colour.b, colour.a);
        sprites.push_back(sprite);
        return sprite;
    }
    void remove(Sprite* sprite) {
        std::erase(sprites, sprite);
        Sprite::destroy(sprite);
    }
    // A mask sprite (white unless a material is given) with the given alpha,
    // ended with the sprites it masks.
    std::shared_ptr<Sprite> mask(int layer, const glm::vec4& rect, float alpha = 1.0f,
                                 Material* material = nullptr) {
        std::shared_ptr<Sprite> sprite(Sprite::create(material ? material : white, layer),
                                       [](Sprite* s) { Sprite::destroy(s); });
        sprite->addFlag(SPRITE_FLAG_IS_MASK);
        sprite->setPosition({rect.x, rect.y});
        sprite->setSize({rect.z, rect.w});
        sprite->setAlpha(alpha);
        masks.push_back(sprite);
        return sprite;
    }
    // A material over a new 1 × 1 texture of one colour (bytes R, G, B, A
    // from the least significant), released by the fixture.
    Material* solidMaterial(const char* name, uint32_t colour) {
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, colour, name);
        Material* material = Material::create(texture, name);
        texture->release();
        materials.push_back(material);
        return material;
    }
    // A material over a new render target, released by the fixture.
    Material* renderTargetMaterial(const char* name) {
        Texture* texture = Texture::createRT(name);
        Material* material = Material::create(texture, name);
        texture->release();
        materials.push_back(material);
        return material;
    }
    void backdrop() { add(-1000, {0, 0, 64, 64}, {0.2f, 0.2f, 0.2f, 1.0f}); }

    // One whole engine frame (begin, draw, end); the presented image.
    png_io::Image frame() {
        engineFrame();
        return view->lastPresented()->toImage(false);
    }
    // The second of two frames, once what the first uploaded has settled; no
    // device faults on the way.
    png_io::Image settledFrame() {
        frame();
        const auto image = frame();
        EXPECT_EQ(count(mtl::Stat::Faults), 0u);
        return image;
    }
    static png_io::Image contentOf(Texture* texture) {
        return static_cast<TextureMT*>(texture)->getMetalTexture()->toImage(false);
    }

    static Pixel at(const png_io::Image& image, uint32_t x, uint32_t y) {
        const uint8_t* p = image.pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static void expectNear(const Pixel& actual, const Pixel& expected, const std::string& what) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], 1) << what << ", channel " << c;
    }

    Material* white = nullptr;
    std::vector<Sprite*> sprites;
    std::vector<std::shared_ptr<Sprite>> masks;
    std::vector<Material*> materials;
};

} // namespace graphics_test
