#include "sources/Features/Battle/View/Abilities/MedicalHelpView.h"

#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Abilities/squad_marks.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <cmath>

namespace battle::view {

namespace {

// Event 28: where the dogs start and stop (battle positions) and their
// signed speed along x; event 29: the healed squad.
constexpr unsigned kFrom = 16;
constexpr unsigned kTo = 24;
constexpr unsigned kSpeed = 32;
constexpr unsigned kHealed = 16;

// Slower dogs are standing still.
constexpr float kLeastSpeed = 0.001f;

enum Entry { kDogs, kMirroredDogs, kGlow, kHeal };

EffectProjectile::Params dogs(bool mirrored) {
    return {false, 0, mirrored, 0.0f, 1.0f, 0.0f, 0, glm::vec3(1.0f), false, 1.0f};
}

} // namespace

MedicalHelpView::MedicalHelpView(int ownerId) : AbilityView(ownerId) {}

gameAPI::AbilityType MedicalHelpView::getAbilityType() const {
    return gameAPI::AbilityType::MedicalHelp;
}

const std::vector<EffectDescription>& MedicalHelpView::getEffectDescs() {
    static const std::vector<EffectDescription> list = {
        staging::describe(Effect::Type::MedicProjectile, dogs(false)),
        staging::describe(Effect::Type::MedicProjectile, dogs(true)),
        staging::describe(
            Effect::Type::Glow,
            EffectGlow::Params{{140.0f, 140.0f}, 0xFF3DFF07u, 0.0f, 0.2f, 0.4f, 1.5f, false, {0.0f, -30.0f}}),
        staging::describe(Effect::Type::Heal, EffectHeal::Params{7, 0.1f, 1.0f, 2.0f, {0.0f, -30.0f}})};
    return list;
}

void MedicalHelpView::_onStartAbilityMedicalHelp(const battle::BattleEvent& event) {
    const float speed = event.get<float>(kSpeed);
    // Also a speed that is not a number: the dogs would never arrive.
    if (!(std::fabs(speed) >= kLeastSpeed))
        return;
    const EventPoint from = event.get<EventPoint>(kFrom);
    const EventPoint to = event.get<EventPoint>(kTo);
    const glm::vec2 start = params::toView({from.x, from.y});
    Effect::DynamicParams run(start, params::getLayer(start, 0));
    run.targetPosition = params::toView({to.x, to.y});
    // In battle units, so the sprite runs as long as the battle's dogs.
    run.time = (to.x - from.x) / speed;
    run.scale = params::getScale();
    Effect::createAndStart(&getEffectDescs()[speed > 0.0f ? kDogs : kMirroredDogs], run);
    _playSFX("Ability_Medic_Dogs_Run", 0.0f);
}

void MedicalHelpView::_onStartAbilityMedicalHelpAction(const battle::BattleEvent& event) {
    const std::vector<EffectDescription>& list = getEffectDescs();
    if (marks::queueOnSquad(event.get<int32_t>(kHealed), {&list[kGlow], 9000, 0.0f},
                            {&list[kHeal], 9001, 0.0f}))
        _playSFX("Ability_Medic_Dogs_Heal", 0.0f);
}

} // namespace battle::view
