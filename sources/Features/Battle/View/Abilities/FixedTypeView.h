// The base of a view that serves exactly one ability type. Main thread only.
#pragma once

#include "sources/Features/Battle/View/Abilities/AbilityView.h"

namespace battle::view {

template <gameAPI::AbilityType kType> class FixedTypeView : public AbilityView {
public:
    using AbilityView::AbilityView;
    gameAPI::AbilityType getAbilityType() const override { return kType; }
};

} // namespace battle::view
