#include "sources/Features/Battle/View/background_strip.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/TolmarString.h"

namespace battle::view {

int layBackgroundPieces(const char* format, int variant, bool strip, glm::vec2 position, int layer,
                        std::vector<Sprite*>& sprites) {
    std::vector<Sprite*> pieces;
    int found = 0;
    for (int i = 1;; ++i) {
        const String name(format, variant, i);
        Material* material = Material::get(name.data());
        if (!material)
            break;
        ++found;
        if (strip && int(pieces.size()) == kMaxStripPieces) {
            LOG_ERROR("A battle background strip ends at %d pieces; '%s' is left out", kMaxStripPieces,
                      name.data());
            break;
        }
        Sprite* sprite = Sprite::create(material, layer);
        if (!sprite)
            continue;
        sprite->setPosition(position - sprite->getSize() * 0.5f);
        sprites.push_back(sprite);
        if (strip)
            pieces.push_back(sprite);
    }
    float total = 0.0f;
    for (const Sprite* sprite : pieces)
        total += sprite->getSize().x;
    float left = position.x - total * 0.5f;
    for (Sprite* sprite : pieces) {
        sprite->setPosition({left, sprite->getPosition().y});
        left += sprite->getSize().x;
    }
    return found;
}

} // namespace battle::view
