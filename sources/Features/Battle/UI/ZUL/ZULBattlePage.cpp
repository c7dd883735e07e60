#include "sources/Features/Battle/UI/ZUL/ZULBattlePage.h"

#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

namespace {

// The battle pages' atlases.
constexpr int kBattleAtlases = 2;

PageCreatorWithPacks<ZULBattlePage> gCreator{ZULBattlePage::kPageName,
                                             {"common_0", "common", "base_defense"}};

} // namespace

int ZULBattlePage::_getAtlasesSet() {
    return kBattleAtlases;
}

gameAPI::context::Mode ZULBattlePage::getContextMode() {
    return gameAPI::context::Mode::Attack;
}

UIElement* ZULBattlePage::_createRootElem(const Params& /*params*/) {
    return ui_tools::createPageRootElem(getName());
}

void keepZULBattlePage() {
    (void)&gCreator;
}

} // namespace battle::ui
