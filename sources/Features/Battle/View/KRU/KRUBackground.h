// The ground picture of a KRU battle: a strip of sky pieces, a strip of
// ground pieces and the ground's mask, each in one of two art variants, and
// the content pack that holds a location's art. Main thread only; the
// background owns every sprite it made and releases them when destroyed.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Battle/battle_records.h"

#include <glm/vec2.hpp>

#include <vector>

class Sprite;

namespace battle::view {

class KRUBackground {
public:
    static constexpr int kGroundLayer = 10;
    static constexpr int kMaskLayer = 8990;

    KRUBackground() = default;
    ~KRUBackground();
    KRUBackground(const KRUBackground&) = delete;
    KRUBackground& operator=(const KRUBackground&) = delete;

    // Lays the sky, the ground and the mask of the current variants.
    void init(gameAPI::Country country);

    // The country whose art a battle in `country` shows: only 2..13 have
    // their own; other values come back unchanged.
    static gameAPI::Country getBattlefieldCountry(gameAPI::Country country);
    // {"battlefield_<name>"} of that country; empty (reported) without a name.
    static std::vector<String> getPacks(gameAPI::Country country);
    // Draws the top and bottom variants again; each battle page calls it once.
    static void rollVariants();
    static int getTopVariant();
    static int getBottomVariant();

    gameAPI::Country getCountry() const { return mCountry; }
    // Every sprite made, in creation order.
    const std::vector<Sprite*>& getSprites() const { return mSprites; }

private:
    void _addSprites(const char* format, int variant, bool strip, glm::vec2 position, int layer);

    std::vector<Sprite*> mSprites;
    gameAPI::Country mCountry = gameAPI::Country::Num;
};

} // namespace battle::view
