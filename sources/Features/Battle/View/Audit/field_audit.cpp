#include "sources/Features/Battle/View/Audit/field_audit.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/ui_audit.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace battle::view::field_audit {

namespace {

// Figures come in from just beyond the field's ends and headquarters stand at
// them: only a sprite this far out is drawn outside.
constexpr float kFieldMargin = 160.0f;
// Less than this on the screen is no figure a person sees.
constexpr float kMinAlpha = 0.02f;
constexpr float kMinExtent = 1.0f;

std::string boxText(const Box& box) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.0f, %.0f)-(%.0f, %.0f)", double(box.min.x), double(box.min.y),
                  double(box.max.x), double(box.max.y));
    return text;
}

std::string materialName(const Sprite& sprite) {
    return sprite.getMaterial() ? std::string(sprite.getMaterial()->getName().data()) : std::string("none");
}

} // namespace

std::string whyDrawsNothing(const Sprite* sprite) {
    if (!sprite)
        return "has no sprite";
    if (!sprite->isVisible())
        return "is hidden";
    const Material* material = sprite->getMaterial();
    if (!material)
        return "has no picture";
    if (material->isPlaceholder())
        return "shows the missing-frame stand-in for '" + std::string(material->getName().data()) + "'";
    if (!(sprite->getColor().a >= kMinAlpha))
        return "is transparent";
    const Box box = drawnBox(*sprite);
    if (!(box.max.x - box.min.x >= kMinExtent && box.max.y - box.min.y >= kMinExtent))
        return "is of no size";
    return {};
}

Box drawnBox(const Sprite& sprite) {
    const glm::vec2 half = sprite.getSize() * 0.5f;
    const glm::vec2 centre = sprite.getPosition() + half;
    const glm::vec2 offset = sprite.getMaterial() ? sprite.getMaterial()->getOffset() : glm::vec2(0.0f);
    const glm::vec2 a = (offset - half) * sprite.getScale();
    const glm::vec2 b = (offset + half) * sprite.getScale();
    return {centre + glm::min(a, b), centre + glm::max(a, b)};
}

bool isOutside(const Box& box, const Box& field, float margin) {
    return box.max.x < field.min.x - margin || box.min.x > field.max.x + margin ||
           box.max.y < field.min.y - margin || box.min.y > field.max.y + margin;
}

Box skyOver(const Box& field) {
    Box sky = field;
    sky.min.y = -std::numeric_limits<float>::infinity();
    return sky;
}

bool isJudgedInFlight(const Sprite& sprite) {
    return sprite.getColor().a >= kMinAlpha;
}

bool isEmptyLayer(const std::vector<Sprite*>& sprites) {
    return std::none_of(sprites.begin(), sprites.end(),
                        [](const Sprite* sprite) { return whyDrawsNothing(sprite).empty(); });
}

Box fieldBox() {
    const float length = float(api::vyx_current_battle_context::getRoadLength());
    Box box{params::toView({0.0f, 0.0f}), params::toView({0.0f, 0.0f})};
    for (const glm::vec2 corner : {glm::vec2(length, 0.0f), glm::vec2(0.0f, 100.0f), glm::vec2(length, 100.0f)}) {
        const glm::vec2 at = params::toView(corner);
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

void FieldAudit::run(const BattlefieldView& view, const char* where) {
    const Box field = fieldBox();
    for (const std::unique_ptr<SquadView>& squad : view.getSquadViews()) {
        const std::shared_ptr<const SquadAnchor> anchor = squad->getHandle().lock();
        if (!anchor || !anchor->alive || !squad->getRootView())
            continue;
        std::vector<const BattleUnitView*> figures{squad->getRootView()};
        while (!figures.empty()) {
            const BattleUnitView* figure = figures.back();
            figures.pop_back();
            for (const std::unique_ptr<BattleUnitView>& child : figure->getChildren())
                figures.push_back(child.get());
            if (!figure->isDead() && !figure->isContainer())
                _check(figure->getSprite(), figure->getDebugName().data(), field, where);
        }
    }
    const Box sky = skyOver(field);
    for (const Sprite* sprite : EffectProjectile::getFlyingSprites())
        if (isJudgedInFlight(*sprite))
            _check(sprite, "a projectile", sky, where);
    if (const std::vector<Sprite*>* background = view.getBackgroundSprites(); background && isEmptyLayer(*background))
        _report(where, "background", "the field's background draws nothing (" +
                                         std::to_string(background->size()) + " sprites)");
}

void FieldAudit::_check(const Sprite* sprite, const std::string& figure, const Box& field, const char* where) {
    if (const std::string why = whyDrawsNothing(sprite); !why.empty()) {
        _report(where, figure + " draws", figure + " " + why);
        return;
    }
    if (const Box box = drawnBox(*sprite); isOutside(box, field, kFieldMargin))
        _report(where, figure + " outside", figure + " ('" + materialName(*sprite) + "') is drawn at " + boxText(box) +
                           ", outside the field " + boxText(field));
}

void FieldAudit::_report(const char* where, const std::string& key, const std::string& what) {
    if (mReported.insert(key).second)
        ui_audit::report(where, what);
}

} // namespace battle::view::field_audit
