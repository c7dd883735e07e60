// How tests print engine event ids: name and number, so a failed comparison of
// id lists reads as the events it names. Test threads only.
#pragma once

#include "TolmarEngine/native/core/event_ids.h"

#include <ostream>

namespace event {

inline void PrintTo(Id id, std::ostream* out) {
    switch (id) {
#define TOLMAR_EVENT_NAME(number, name, payload)                                                             \
    case Id::name:                                                                                           \
        *out << #name " (" #number ")";                                                                      \
        return;
        TOLMAR_ENGINE_EVENTS(TOLMAR_EVENT_NAME)
#undef TOLMAR_EVENT_NAME
    }
    *out << "unlisted (" << static_cast<unsigned>(id) << ")";
}

} // namespace event
