// Materials made from rendered texts: the texture holds the text's pixels and
// the material's rectangle covers the text inside the power-of-two texture.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/TolmarEngine/native/graphics/text/text_fixture.h"
#include "tests/support/base/log_capture.h"

namespace text_material_run {

using test_support::logs;

class TextMaterials : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        data.startRenderer();
    }
    void TearDown() override {
        textRenderer::shutdown();
        RenderFixture::TearDown();
    }
    text_test::TextData data;
};

TEST_F(TextMaterials, CreateTextMakesATextureOfItsOwn) {
    TextRenderParams params = text_test::params("Hello", 20);
    Material* material = Material::createText(params);
    ASSERT_TRUE(material);
    Texture* texture = material->getTexture();
    const glm::vec2 size = material->getPixelSize();
    EXPECT_EQ(int(size.x), text_test::lineWidth("Hello", 20));
    EXPECT_EQ(texture->getWidth() & (texture->getWidth() - 1), 0u) << "a power of two";
    EXPECT_EQ(texture->getHeight() & (texture->getHeight() - 1), 0u);
    EXPECT_GE(float(texture->getWidth()), size.x);
    material->release();
}

TEST_F(TextMaterials, ALargeTextEnlargesTheSharedBufferOnce) {
    // 600 × 600 pixels in a 1024 × 1024 texture take 4 MiB, more than the
    // 512 KiB the buffer starts with.
    TextRenderParams params = text_test::params("<rct:(600,600,0)>", 10);
    Material* first = Material::createText(params);
    ASSERT_TRUE(first);
    EXPECT_TRUE(logs().contains("Text render buffer was enlarged from 524288 to 4194304 bytes\n"));
    Material* second = Material::createText(params);
    ASSERT_TRUE(second);
    EXPECT_EQ(logs().count("Text render buffer was enlarged"), 1u) << "the larger buffer is kept";
    first->release();
    second->release();
}

} // namespace text_material_run
