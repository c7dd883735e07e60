// What an offer's contents and the offers tabs share about their pictures:
// a held material reference, the image request (a seam tests replace) and the
// language index of a protocol localization. Main thread only; a holder owns
// one reference to its material.
#pragma once

#include "sources/Services/image_loader/image_loader.h"

#include <memory>

class Material;

namespace shop::api::offer_images {

// One reference to a material, dropped when replaced or destroyed.
class HeldMaterial {
public:
    HeldMaterial() = default;
    ~HeldMaterial() { reset(); }
    HeldMaterial(const HeldMaterial&) = delete;
    HeldMaterial& operator=(const HeldMaterial&) = delete;

    // Adds a reference of its own to a material lent for the call.
    void hold(Material* material);
    // Takes over the caller's reference (a made material).
    void adopt(Material* material);
    void reset();
    Material* get() const { return mMaterial; }

private:
    Material* mMaterial = nullptr;
};

using Handler = image_loader::Requester;

// Asks the image loader for a picture; false when it refused.
bool requestImage(const image_loader::ImageInfos& infos, const std::shared_ptr<Handler>& handler);

// The game's language (0..17) of a protocol localization; -1, after a log
// naming `what` and `owner`, for one not set or outside the 18.
int languageOf(int localization, const char* what, const char* owner);

constexpr int kNumLanguages = 18;

namespace testing {
using ImageRequest = bool (*)(const image_loader::ImageInfos& infos, const std::shared_ptr<Handler>& handler);
// Null restores the image loader.
void setImageRequest(ImageRequest request);
} // namespace testing

} // namespace shop::api::offer_images
