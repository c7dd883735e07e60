#include "sources/Features/Battle/View/VYX/VYXBackground.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/mode_view_tools.h"

#include <cmath>

namespace battle::view {

namespace {

namespace context = api::vyx_current_battle_context;
using Name = gameAPI::Unit::Name;

// Road lengths above this are the defense-buildings field.
constexpr int kRoadLayoutLength = 200;
constexpr int kRoadLayoutTileSteps = 1;
constexpr float kRoadLayoutTileShift = -50.0f;
constexpr float kFieldPerTile = 1200.0f;
// From each end of the road in to the headquarters' picture centre.
constexpr float kRoadLayoutHQShift = 535.0f;
constexpr float kDefenseLayoutHQShift = 534.0f;
constexpr Name kDefenseBuildings[] = {Name::HqSniper, Name::HqMachinegun};

int tileSteps(bool roadLayout) {
    if (roadLayout)
        return kRoadLayoutTileSteps;
    // Tiles 1 − n .. n − 1 for n = ceil(field width / 1200).
    const double steps = std::ceil(double(params::getFieldWidth()) / double(kFieldPerTile)) - 1.0;
    if (steps > double(VYXBackground::kMaxTileSteps)) {
        LOG_ERROR("The VYX field of width %d is drawn %d tiles to each side", params::getFieldWidth(),
                  VYXBackground::kMaxTileSteps);
        return VYXBackground::kMaxTileSteps;
    }
    return steps < 0.0 ? 0 : int(steps);
}

} // namespace

VYXBackground::~VYXBackground() {
    for (Sprite* sprite : mSprites)
        Sprite::destroy(sprite);
}

void VYXBackground::build() {
    const int roadLength = context::getRoadLength();
    const bool roadLayout = roadLength <= kRoadLayoutLength;
    const int steps = tileSteps(roadLayout);
    const char* tile = context::isThreeRoadsBattlefield() ? "map_3_roads" : "map_1_road";
    for (int step = -steps; step <= steps; ++step) {
        const float x = kTileSpacing * float(step) + (roadLayout ? kRoadLayoutTileShift : 0.0f);
        _addSprite(tile, {x, 0.0f}, kGroundLayer, true);
        _addSprite("trees", {x, kTreeRowHeight}, kGroundLayer, true);
    }
    const float shift = roadLayout ? kRoadLayoutHQShift : kDefenseLayoutHQShift;
    const struct {
        const char* building;
        const char* footprint;
        float roadPosition;
        float shift;
    } headquarters[] = {{"hq_left", "hq_left_full", 0.0f, shift},
                        {"hq_right", "hq_right_full", float(roadLength), -shift}};
    for (const auto& hq : headquarters) {
        const glm::vec2 at = params::toView({hq.roadPosition, 0.0f});
        const float x = at.x + hq.shift;
        _addSprite(hq.building, {x, 0.0f}, params::getLayer({x, at.y}, kHQDrawBase), roadLayout);
        _addSprite(hq.footprint, {x, 0.0f}, kHQFootprintLayer, roadLayout);
    }
}

std::vector<String> VYXBackground::getPacks() {
    std::vector<String> packs = {"vyx"};
    // Optional packs only when the device has them: the battle waits for
    // every pack listed, and a device need not have fetched the optional ones.
    for (const Name building : kDefenseBuildings)
        mode_view::append(
            packs,
            SquadView::getPacks(building, gameAPI::Unit::cfg_MaxLevel(gameAPI::Unit::getMaxTier(building)),
                                true, false, nullptr));
    return packs;
}

void VYXBackground::_addSprite(const char* material, glm::vec2 position, int layer, bool scaled) {
    Material* found = Material::get(material);
    if (!found)
        return;
    Sprite* sprite = Sprite::create(found, layer);
    if (!sprite)
        return;
    sprite->setPosition((scaled ? position * kScale : position) - sprite->getSize() * 0.5f);
    sprite->setScale(glm::vec2(kScale));
    mSprites.push_back(sprite);
}

} // namespace battle::view
