#include "sources/Features/Tutorial/UI/Pages/tutorial_page_hooks.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/page_context/page_context.h"

namespace tutorial_logic::ui::pages {

void installMarkerHands(bool install) {
    if (!install) {
        ui_quests_markers::setHandBuilder({});
        return;
    }
    ui_quests_markers::setHandBuilder([](const glm::vec2& point, int direction, int drawOrder) {
        return lib::createHand(point, direction, drawOrder, false);
    });
}

void installLessonHooks(bool install) {
    installMarkerHands(install);
    if (!install) {
        BasePage::setLessonHooks({});
        page_context::setLessonHooks({});
        return;
    }
    const auto shownDrag = []() -> std::optional<Page::Drag> {
        if (const auto path = lib::dragPath())
            return Page::Drag{path->first, path->second};
        return std::nullopt;
    };
    BasePage::setLessonHooks({&lib::touchRoot, [] { return lib::hasHand() || lib::hasHelper(); },
                              &lib::handleTouch, &steps::tryStartMiniTutorial, shownDrag,
                              &lib::keepRaisedUnderPopups});
    page_context::setLessonHooks({&steps::onEnterGame, &steps::stop});
}

} // namespace tutorial_logic::ui::pages
