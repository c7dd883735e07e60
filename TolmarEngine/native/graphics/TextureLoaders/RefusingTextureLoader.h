// Readers of container formats this system cannot use: every file is refused
// with status 8. Same threading and ownership as TextureLoader.
#pragma once

#include "TolmarEngine/native/graphics/TextureLoader.h"

class RefusingTextureLoader : public TextureLoader {
protected:
    void decode(void* data, unsigned size) override;
};

class ATCTextureLoader : public RefusingTextureLoader {
public:
    int getType() const override { return ltATC; }
};

class ASTCTextureLoader : public RefusingTextureLoader {
public:
    int getType() const override { return ltASTC; }
};

class DDSTextureLoader : public RefusingTextureLoader {
public:
    int getType() const override { return ltDDS; }
};
