// How a page's module gives the lessons' scripts its names: a look-up or an
// action finds its page itself, as the tutorial variant where the page
// manager shows it (the active page, or the popup on top), and finds or does
// nothing while another page is there; and the release of a raised element
// from its page's input. Main thread only; the page manager owns the pages.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>
#include <type_traits>
#include <utility>

namespace tutorial_logic::ui::scripts {

enum class Where { ShownPage, TopPopup };

// The variant as the topmost popup, or as the active page; null otherwise.
template <class Popup> Popup* currentPopup() {
    return steps::getPage<Popup>(ui_tools::getTopPage(), false);
}
template <class Variant> Variant* activePage() {
    return steps::getPage<Variant>(ui_tools::getActivePage(), false);
}
template <class Variant> Variant* findPage(Where where) {
    return where == Where::ShownPage ? activePage<Variant>() : currentPopup<Variant>();
}

// Not found without the variant or without the element `find` gives.
template <class Variant, class Find> Lookup lookupOn(Where where, Find find) {
    return [where, find] {
        Variant* page = findPage<Variant>(where);
        return page ? Target{page, find(*page)} : Target{};
    };
}
// The variant itself, named by its root.
template <class Variant> Lookup pageOn(Where where) {
    return lookupOn<Variant>(where, [](Variant& page) { return page.getRoot(); });
}
// `run(page)` or `run(page, operation)` on the variant; false without it.
template <class Variant, class Run> Action actionOn(Where where, Run run) {
    return [where, run](const Operation& operation) {
        Variant* page = findPage<Variant>(where);
        if (!page)
            return false;
        if constexpr (std::is_invocable_v<Run, Variant&, const Operation&>)
            return bool(run(*page, operation));
        else
            return bool(run(*page));
    };
}

template <class Variant, class Find> void setElementLookup(std::string name, Where where, Find find) {
    setLookup(std::move(name), lookupOn<Variant>(where, find));
}
template <class Variant> void setPageLookup(std::string name, Where where) {
    setLookup(std::move(name), pageOn<Variant>(where));
}
template <class Variant, class Run> void setPageAction(std::string name, Where where, Run run) {
    setAction(std::move(name), actionOn<Variant>(where, run));
}

// The element goes back down and leaves the page's force-input list.
template <class Variant> void lowerOutOfInput(Variant& page, UIElement& element) {
    lib::highlight(&element, false);
    String path;
    element.getPath(path, page.getRoot());
    page.removeForceInputEventElement(path.data());
}

} // namespace tutorial_logic::ui::scripts
