// Keeps the UI's new-element flag at world units while the battle view builds
// its elements, and puts the caller's flag back however the scope ends. Main
// thread only.
#pragma once

#include "sources/Tools/UI/ui_tools.h"

namespace battle::view {

class WorldUnitsScope {
public:
    WorldUnitsScope() : mSaved(ui_tools::getNewElemFlag()) { ui_tools::setNewElemFlag(false); }
    ~WorldUnitsScope() { ui_tools::setNewElemFlag(mSaved); }
    WorldUnitsScope(const WorldUnitsScope&) = delete;
    WorldUnitsScope& operator=(const WorldUnitsScope&) = delete;

private:
    bool mSaved;
};

} // namespace battle::view
