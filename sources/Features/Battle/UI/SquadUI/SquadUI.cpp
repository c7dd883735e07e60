#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

SquadUI::SquadUI(gameAPI::Unit::Name /*name*/, Team /*team*/, gameAPI::Unit::Tier /*tier*/,
                 unsigned /*level*/, unsigned /*mergeStars*/) {
    mRoot = ui_tools::createElem("SquadUIRoot", 0, nullptr, 0, 0);
    for (const char* child : {"InfoPanel", "TankLandingContainer", "Attention"})
        ui_tools::createElem(child, 0, mRoot, 0, 0);
}

SquadUI::~SquadUI() {
    mRoot->destroy();
}

void SquadUI::onBattleEvent(const BattleEvent& event) {
    record().format("event %d", int(event.type));
}

void SquadUI::update(float /*step*/) {}

void SquadUI::setAlpha(float alpha) {
    record().format("alpha %.2f", alpha);
}

void SquadUI::onDeath() {
    record() = "death";
}

void SquadUI::hideInfoPanel() {
    record() = "hideInfoPanel";
    if (UIElement* panel = mRoot->getChild("InfoPanel"))
        panel->setVisible(false);
}

void SquadUI::addUIElement(UIElement* element) {
    record().format("addUIElement %s", element->getName().data());
    if (UIElement* container = mRoot->getChild("TankLandingContainer"))
        container->addChild(element);
}

} // namespace battle::ui
