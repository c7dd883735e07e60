// The PVR container reader (versions 2 and 3): PVRTC 2 and 4 bits per pixel
// and RGBA4444, level 0 only, the texels used in place inside the file's
// bytes. Same threading and ownership as TextureLoader.
#pragma once

#include "TolmarEngine/native/graphics/TextureLoader.h"

class PVRTextureLoader : public TextureLoader {
public:
    int getType() const override { return ltPVR; }

protected:
    void decode(void* data, unsigned size) override;

private:
    struct Header {
        int format = TF_NONE;
        unsigned width = 0;
        unsigned height = 0;
        uint64_t texelsOffset = 0;
    };

    // Each gives the status of the header, with `header` filled as far as read.
    int readVersion3(const uint8_t* data, Header& header) const;
    int readVersion2(const uint8_t* data, Header& header) const;
};
