#include "TolmarEngine/native/graphics/TextureLoaders/JPGTextureLoader.h"

#include "TolmarEngine/native/core/standin.h"

void JPGTextureLoader::init() {
    standin::note("JPGTextureLoader::init");
}

void JPGTextureLoader::shutdown() {
    standin::note("JPGTextureLoader::shutdown");
}
