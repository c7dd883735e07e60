#include "sources/Features/Tutorial/UI/tutorial_ui.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

namespace tutorial_logic::ui {
namespace {

struct TutorialUiState {
    std::vector<std::string> shownPages;
    int overlayTouches = 0;
    std::vector<int> handDirections;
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

UIElement* createPointingHand(const glm::vec2& pos, int direction, int drawOrder, bool) {
    tutorialUi().handDirections.push_back(direction);
    UIElement* holder = UIElement::create("PointingHand", true);
    holder->setZOrder(drawOrder);
    UIElement* hand = UIElement::createChild("Hand", holder, 0, true);
    if (Material::findLoaded("aiming_hand"))
        hand->getProp<UIPImage>()->setMaterial("aiming_hand", true);
    hand->setCenterAnchor();
    hand->setPos(pos);
    return holder;
}
} // namespace lib

namespace testing {
const std::vector<std::string>& shownPages() {
    return tutorialUi().shownPages;
}
int overlayTouches() {
    return tutorialUi().overlayTouches;
}
const std::vector<int>& handDirections() {
    return tutorialUi().handDirections;
}
void reset() {
    tutorialUi() = TutorialUiState();
}
} // namespace testing

} // namespace tutorial_logic::ui
