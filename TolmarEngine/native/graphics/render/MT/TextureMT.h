// The Metal side of a texture: the device texture, made with power-of-two
// sides (non-power-of-two texels are padded, RGB888 is widened to RGBA8888),
// updated by region, bound at fragment texture stages. Device textures may be
// made on loader threads; binding is the drawing thread's. The texture
// registry owns every TextureMT.
#pragma once

#include "TolmarEngine/native/graphics/render/Texture.h"

#include "platform/metal/mtl.h"

#include <memory>

class TextureMT : public Texture {
public:
    // The registry's hooks.
    static Texture* create(const char* name);
    static void destroyTexture(Texture* texture);
    static int getMaxSize();

    void bind(unsigned stage) override;
    void unbind(unsigned stage) override;
    bool update(unsigned x, unsigned y, unsigned width, unsigned height, const void* texels) override;
    void createImpl(int format, unsigned width, unsigned height, const void* texels, unsigned size) override;
    void resize(unsigned width, unsigned height) override;

    const std::shared_ptr<mtl::Texture>& getMetalTexture() const { return mTexture; }

private:
    explicit TextureMT(const char* name) : Texture(name) {}

    std::shared_ptr<mtl::Texture> mTexture;
};
