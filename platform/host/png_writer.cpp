#include "platform/host/png_writer.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <png.h>

namespace host {

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, size_t stride) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, static_cast<png_int_32>(stride), nullptr)) {
        LOG_ERROR("Couldn't write frame '%s': %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

} // namespace host
