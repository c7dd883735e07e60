// The hints of resource widgets beyond a kind's plain name and description:
// the summon volumes' hint with its link to the units journal, and the hint
// of a "have" panel's cell with its add button, the war base's production of
// steel and the way to the resource search. Main thread only; each factory
// call builds a new element without a parent.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/Tools/UI/library/ui_library_hints.h"

#include <cstdint>
#include <functional>

namespace ui_lib::resources {

// The volume's name and description over a link to the journal's preview.
hint::Factory summonVolumeHintFactory(gameAPI::resource::Type type);

// The kind's name and description; with a tap action an "AddBtn" running it;
// for steel the production per hour; and a search button over a glow when
// the resource search knows ways to get the kind.
hint::Factory cellHintFactory(gameAPI::resource::Type type, std::function<void()> tapAction);

namespace testing {
// Replaces the war base as the source of production per hour; an empty
// function goes back to it.
void setProductionSource(std::function<uint64_t(gameAPI::resource::Type)> production);
} // namespace testing

} // namespace ui_lib::resources
