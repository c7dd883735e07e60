// How a page's module registers the names the lessons' scripts use: a look-up
// finds its page itself (the page shown, or the popup on top) as the tutorial
// variant, and answers nothing while another page is there. Main thread only;
// the page manager owns the pages found.
#pragma once

#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"

#include <string>
#include <utility>

namespace tutorial_logic::ui::scripts {

enum class Where { ShownPage, TopPopup };

template <class T> T* findPage(Where where) {
    Page* page = where == Where::ShownPage ? page_manager::getCurrentPage() : page_manager::getTopPage();
    return steps::getPage<T>(page, false);
}

// `name` finds the element `get(page)` gives on the page T.
template <class T, class Get> void setElementLookup(std::string name, Where where, Get get) {
    setLookup(std::move(name), [where, get]() -> Target {
        T* page = findPage<T>(where);
        return page ? Target{page, get(*page)} : Target{};
    });
}

// `name` finds the page T itself, as its root.
template <class T> void setPageLookup(std::string name, Where where) {
    setElementLookup<T>(std::move(name), where, [](T& page) { return page.getRoot(); });
}

// `name` runs `run(page)` on the page T; it could not run without the page.
template <class T, class Run> void setPageAction(std::string name, Where where, Run run) {
    setAction(std::move(name), [where, run](const Operation& operation) {
        T* page = findPage<T>(where);
        return page && run(*page, operation);
    });
}

} // namespace tutorial_logic::ui::scripts
