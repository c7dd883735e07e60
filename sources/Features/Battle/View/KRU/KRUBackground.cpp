#include "sources/Features/Battle/View/KRU/KRUBackground.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/background_strip.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <array>

namespace battle::view {

namespace {

constexpr int kOwnArtFirst = 2;
constexpr int kOwnArtLast = 13;
constexpr int kCountries = int(gameAPI::Country::Num);
// Wide screens lift the picture so the ground keeps its place under the field.
constexpr float kWideScreenY = -34.0f;
constexpr float kTopOffsetY = 2.0f;

// The art of the countries from 14 on, by country.
constexpr std::array<int, kCountries - kOwnArtLast - 1> kBorrowedArt = {
    4, 3,  5,  6, 7, 8, 7, 6, 9,  2, 4, 2, // 14 greece .. 25 ussr
    4, 13, 12, 3, 3, 3, 7, 2, 12, 4, 3,    // 26 caucasus .. 36 india
    3, 3,  2,  2, 3, 3, 3, 3, 3,  3, 2,    // 37 myanmar .. 47 australia
};

int drawVariant() {
    return math::randomInt(1, 2);
}

int gTopVariant = drawVariant();
int gBottomVariant = drawVariant();

} // namespace

KRUBackground::~KRUBackground() {
    for (Sprite* sprite : mSprites)
        Sprite::destroy(sprite);
}

void KRUBackground::init(gameAPI::Country country) {
    mCountry = country;
    const float y0 = params::isWideScreen() ? kWideScreenY : 0.0f;
    _addSprites("battle_bkg_top_%d_%d", gTopVariant, true, {0.0f, y0 + kTopOffsetY}, kGroundLayer);
    _addSprites("battle_bkg_bottom_%d_%d", gBottomVariant, true, {0.0f, y0}, kGroundLayer);
    _addSprites("battle_bkg_bottom_%d_mask_%d", gBottomVariant, false, {0.0f, y0}, kMaskLayer);
}

gameAPI::Country KRUBackground::getBattlefieldCountry(gameAPI::Country country) {
    const int value = int(country);
    if (value >= 0 && value < kOwnArtFirst)
        return gameAPI::Country(kOwnArtFirst);
    if (value > kOwnArtLast && value < kCountries)
        return gameAPI::Country(kBorrowedArt[size_t(value - kOwnArtLast - 1)]);
    return country;
}

std::vector<String> KRUBackground::getPacks(gameAPI::Country country) {
    const gameAPI::Country art = getBattlefieldCountry(country);
    if (int(art) < 0 || int(art) >= kCountries) {
        TOLMAR_SOFT_ASSERT(!"Wrong type.");
        return {};
    }
    return {String("battlefield_%s", gameAPI::countryToString(art))};
}

void KRUBackground::rollVariants() {
    gTopVariant = drawVariant();
    gBottomVariant = drawVariant();
}

int KRUBackground::getTopVariant() {
    return gTopVariant;
}

int KRUBackground::getBottomVariant() {
    return gBottomVariant;
}

void KRUBackground::_addSprites(const char* format, int variant, bool strip, glm::vec2 position, int layer) {
    // The first piece missing.
    const int i = 1 + layBackgroundPieces(format, variant, strip, position, layer, mSprites);
    TOLMAR_SOFT_ASSERT_MSG(i > 1, "Fail to load battle background sprite! Name: '%s'",
                           String(format, variant, 1).data());
}

} // namespace battle::view
