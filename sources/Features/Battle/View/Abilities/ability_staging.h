// What the ability views share to stage their visuals: finding an event's
// squad view, describing an effect, placing it on a squad and handing it to
// the squad, and joining a view class to the factory. Main thread only; the squad views stay the battlefield
// view's.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace battle::view {

class SquadView;

namespace staging {

// The squad view of the uid on the current field; reported as
// "targetSquadView" when there is none.
SquadView* findTarget(int uid);

template <class Record> EffectDescription describe(Effect::Type type, const Record& record) {
    return {type, UniParam<128u>(record)};
}

// An effect that moves with the squad; unnamed fields stay 0.
Effect::DynamicParams following(const SquadView& squad, int layer, float scale);

// The perspective scale at the squad's depth.
float depthScale(const SquadView& squad);

// Starts the effect and hands it to the squad, which stops it at its death.
void launchAttached(SquadView& squad, const EffectDescription& description,
                    const Effect::DynamicParams& placement);

// How a view class joins the factory: made with the type when it keeps one,
// and described by its own effect list (the type's, when the list depends
// on it).
template <class View> AbilityView::TypeClass viewClass() {
    return {[](gameAPI::AbilityType type, int ownerId) -> std::unique_ptr<AbilityView> {
                if constexpr (std::is_constructible_v<View, int, gameAPI::AbilityType>)
                    return std::make_unique<View>(ownerId, type);
                else if constexpr (std::is_constructible_v<View, gameAPI::AbilityType, int>)
                    return std::make_unique<View>(type, ownerId);
                else
                    return std::make_unique<View>(ownerId);
            },
            [](gameAPI::AbilityType type) -> const std::vector<EffectDescription>& {
                if constexpr (requires { View::getEffectDescs(type); })
                    return View::getEffectDescs(type);
                else
                    return View::getEffectDescs();
            }};
}

} // namespace staging
} // namespace battle::view
