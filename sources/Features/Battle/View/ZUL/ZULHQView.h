// The squad view of the base defence's headquarters: a fixed footprint and no
// queued actions, like every mode's headquarters. Main thread only; the
// battlefield view owns it.
#pragma once

#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

class ZULHQView : public VYXHQView {
public:
    ZULHQView(float time, unsigned uid, gameAPI::Unit::Name name, Team team)
        : VYXHQView(uid, name, team, time) {}
};

} // namespace battle::view
