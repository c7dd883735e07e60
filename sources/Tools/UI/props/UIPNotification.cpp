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
    return createForPossibilities(pos, {possibility}, -1, scale);
}

UIElement* UIPNotification::createForPossibility(uint32_t possibility, int id, const glm::vec2& pos,
                                                 float scale) {
    return createForPossibilities(pos, {possibility}, id, scale);
}

UIElement* UIPNotification::createForPossibilities(const glm::vec2& pos,
                                                   const std::vector<uint32_t>& possibilities, int id,
                                                   float scale) {
    UIElement* marker = create(pos, scale);
    UIPNotification* prop = marker->getProp<UIPNotification>();
    prop->mPossibilities = possibilities;
    prop->mId = id;
    return marker;
}

void UIPNotification::addExtraIcon(UIElement* marker) {
    if (UIPNotification* prop = marker ? marker->findProp<UIPNotification>() : nullptr)
        prop->mExtraIcon = true;
}

void UIPNotification::setVisible(UIElement* marker, bool visible) {
    if (marker)
        marker->setVisible(visible);
}
