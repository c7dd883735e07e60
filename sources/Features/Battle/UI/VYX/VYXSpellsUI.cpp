#include "sources/Features/Battle/UI/VYX/VYXSpellsUI.h"

namespace battle::ui {

void VYXSpellsUI::createSpellsPanel() {}

void VYXSpellsUI::updateSpells() {}

bool VYXSpellsUI::onUnhandledTouch(InputEvent& /*touch*/) {
    return false;
}

void VYXSpellsUI::hideSpellsUI() {
    ++mHideCount;
}

} // namespace battle::ui
