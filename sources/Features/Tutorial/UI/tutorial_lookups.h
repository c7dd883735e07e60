// Look-ups of the lessons' scripts for one tutorial variant of a page: the
// variant is looked for where the page manager shows it (the topmost popup,
// or the active page), and `find` gives the element on it; and the release
// of a raised element from its page's input. Main thread only.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

namespace tutorial_logic::ui::scripts {

// The variant as the topmost popup; null otherwise.
template <class Popup> Popup* currentPopup() {
    return steps::getPage<Popup>(ui_tools::getTopPage(), false);
}
template <class Variant> Variant* activePage() {
    return steps::getPage<Variant>(ui_tools::getActivePage(), false);
}

// Not found without the variant or without the element `find` gives.
template <class Variant, class Find> Lookup onCurrentPopup(Find find) {
    return [find] {
        Variant* page = currentPopup<Variant>();
        return page ? Target{page, find(*page)} : Target{};
    };
}
template <class Variant, class Find> Lookup onActivePage(Find find) {
    return [find] {
        Variant* page = activePage<Variant>();
        return page ? Target{page, find(*page)} : Target{};
    };
}
// The variant itself, named by its root.
template <class Variant> Lookup currentPopupPage() {
    return onCurrentPopup<Variant>([](Variant& page) { return page.getRoot(); });
}

// The element goes back down and leaves the page's force-input list.
template <class Variant> void lowerOutOfInput(Variant& page, UIElement& element) {
    lib::highlight(&element, false);
    String path;
    element.getPath(path, page.getRoot());
    page.removeForceInputEventElement(path.data());
}

} // namespace tutorial_logic::ui::scripts
