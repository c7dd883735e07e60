#include "sources/Tools/UI/props/UIPNotification.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"

UIElement* UIPNotification::create(const glm::vec2& pos, float scale) {
    UIElement* marker = UIElement::create("Notification", false);
    marker->setSize(glm::vec2(30.0f) * scale);
    marker->setPos(pos, true);
    marker->getProp<UIPNotification>();
    marker->setVisible(false);
    return marker;
}

UIElement* UIPNotification::createForPossibility(uint32_t possibility, const glm::vec2& pos, float scale) {
    UIElement* marker = create(pos, scale);
    marker->getProp<UIPNotification>()->mPossibility = possibility;
    return marker;
}

void UIPNotification::setVisible(UIElement* marker, bool visible) {
    if (marker)
        marker->setVisible(visible);
}
