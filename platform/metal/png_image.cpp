#include "platform/metal/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace png_io {
namespace {

// Decoded images never exceed the largest texture side the device accepts.
constexpr png_uint_32 kMaxSide = 16384;

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset)
        png_error(png, "truncated file");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

void setError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// libpng reports through longjmp; the message is kept for the caller.
void onPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text)
        *text = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Runs the decode with every object the longjmp may skip over held outside it.
bool decodeInto(png_structp png, png_infop info, MemoryReader& reader, Image& out,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row layout");
    out = Image(width, height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.pixel(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool decode(const uint8_t* data, size_t size, Image& out, std::string* error) {
    out = Image();
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        setError(error, "not a PNG file");
        return false;
    }
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
    if (!png) {
        setError(error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    std::vector<png_bytep> rows;
    const bool ok = info && decodeInto(png, info, reader, out, rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        out = Image();
        setError(error, message.empty() ? "decode failed" : message);
    }
    return ok;
}

bool read(const std::string& path, Image& out, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out = Image();
        setError(error, "cannot open " + path);
        return false;
    }
    // One read of the size the file has; a folder has none.
    std::error_code noSize;
    const uintmax_t size = std::filesystem::file_size(path, noSize);
    std::vector<uint8_t> bytes(noSize ? 0 : size_t(size));
    if (noSize || !file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        out = Image();
        setError(error, "cannot read " + path);
        return false;
    }
    return decode(bytes.data(), bytes.size(), out, error);
}

namespace {

bool encodeTo(png_structp png, png_infop info, FILE* file, const Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows.resize(image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.pixel(0, y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool write(const std::string& path, const Image& image, std::string* error) {
    if (image.width == 0 || image.height == 0 ||
        image.rgba.size() != size_t(image.width) * image.height * 4) {
        setError(error, "empty or inconsistent image");
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        setError(error, "cannot create " + path);
        return false;
    }
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onPngError, onPngWarning);
    if (!png) {
        setError(error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    bool ok = info && encodeTo(png, info, file.get(), image, rows);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok)
        setError(error, message.empty() ? "write failed for " + path : message);
    return ok;
}

} // namespace png_io
