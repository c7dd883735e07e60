#include "sources/Features/Tutorial/UI/tutorial_ui.h"

namespace tutorial_logic::ui {
namespace {

struct TutorialUiState {
    std::vector<std::string> shownPages;
    int overlayTouches = 0;
};

TutorialUiState& tutorialUi() {
    static TutorialUiState state;
    return state;
}

} // namespace

namespace steps {
void onBeforePageShown(const char* pageName) {
    tutorialUi().shownPages.emplace_back(pageName ? pageName : "");
}
} // namespace steps

namespace lib {
bool onTouch(InputEvent&) {
    ++tutorialUi().overlayTouches;
    return false;
}
} // namespace lib

namespace testing {
const std::vector<std::string>& shownPages() {
    return tutorialUi().shownPages;
}
int overlayTouches() {
    return tutorialUi().overlayTouches;
}
void reset() {
    tutorialUi() = TutorialUiState();
}
} // namespace testing

} // namespace tutorial_logic::ui
