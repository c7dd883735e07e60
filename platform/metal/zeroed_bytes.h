// A block of bytes that starts zeroed (internal), for texture storage. It
// comes from calloc, which hands a large block over as fresh pages that are
// zero already instead of writing zeros over them: most textures are filled
// whole from their texels right after they are made. Owned by its holder;
// the bytes follow the holder's threading rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace mtl::detail {

class ZeroedBytes {
public:
    explicit ZeroedBytes(size_t size)
        : bytes_(size ? static_cast<uint8_t*>(std::calloc(size, 1)) : nullptr), size_(size) {
        if (size && !bytes_)
            throw std::bad_alloc();
    }

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    uint8_t operator[](size_t i) const { return bytes_[i]; }

private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<uint8_t[], Free> bytes_;
    size_t size_;
};

} // namespace mtl::detail
