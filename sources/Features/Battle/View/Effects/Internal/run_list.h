// The walk over an effect run list, shared by the effect base and its
// benchmark. Main thread only; the list owns its entries.
#pragma once

#include <cstddef>
#include <vector>

namespace battle::view::run_list {

// Updates every entry in order, re-reading the length at each step so that
// entries appended during the walk are reached in it; an entry whose update
// answers false is erased in place (the later ones keep their order). Each
// entry is held by a copy while it updates, so an entry nobody else holds is
// destroyed right at its erase. A list emptied during an update ends the walk.
template <class Entry, class Update> void update(std::vector<Entry>& list, Update&& updateOne) {
    for (size_t i = 0; i < list.size();) {
        Entry held = list[i];
        if (updateOne(held)) {
            ++i;
            continue;
        }
        if (i < list.size() && list[i] == held)
            list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

} // namespace battle::view::run_list
