// The squad view of a trench assault's headquarters, real or proxy: a fixed
// footprint and no queued actions, like every mode's headquarters. Main
// thread only; the battlefield view owns it.
#pragma once

#include "sources/Features/Battle/View/Units/SquadView.h"

namespace battle::view {

class QORHQView : public VYXHQView {
public:
    using VYXHQView::VYXHQView;
};

} // namespace battle::view
