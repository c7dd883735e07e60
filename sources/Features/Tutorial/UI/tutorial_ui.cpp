#include "sources/Features/Tutorial/UI/tutorial_ui.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

namespace tutorial_logic::ui {
namespace {

struct TutorialUiState {
    std::vector<int> handDirections;
    std::vector<std::pair<glm::vec2, glm::vec2>> draggingHands;
};

// The tutorial's drawing layer.
constexpr int kDefaultLayer = 1000010;

// A holder without a parent, with the "Hand" image at `pos`.
UIElement* makeHand(const char* holderName, const glm::vec2& pos, int drawOrder) {
    UIElement* holder = UIElement::create(holderName, true);
    holder->setZOrder(drawOrder);
    UIElement* hand = UIElement::createChild("Hand", holder, 0, true);
    if (Material::findLoaded("aiming_hand"))
        hand->getProp<UIPImage>()->setMaterial("aiming_hand", true);
    hand->setCenterAnchor();
    hand->setPos(pos);
    return holder;
}

TutorialUiState& tutorialUi() {
    static TutorialUiState state;
    return state;
}

} // namespace

namespace lib {
UIElement* createPointingHand(const glm::vec2& pos, int direction, int drawOrder, bool) {
    tutorialUi().handDirections.push_back(direction);
    return makeHand("PointingHand", pos, drawOrder == -1 ? kDefaultLayer : drawOrder);
}

UIElement* createDraggingHand(const glm::vec2& from, const glm::vec2& to, const glm::vec2&) {
    tutorialUi().draggingHands.emplace_back(from, to);
    return makeHand("DraggingHand", from, kDefaultLayer);
}
} // namespace lib

namespace testing {
const std::vector<int>& handDirections() {
    return tutorialUi().handDirections;
}
const std::vector<std::pair<glm::vec2, glm::vec2>>& draggingHands() {
    return tutorialUi().draggingHands;
}
void reset() {
    tutorialUi() = TutorialUiState();
}
} // namespace testing

} // namespace tutorial_logic::ui
