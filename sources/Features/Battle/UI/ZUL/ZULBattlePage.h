// The page of a base defence battle. Least neighbour: an empty full page
// under the battle page's name that tells its battlefield view whether the
// player drags a unit over the grid; the drag handler sets that. Main thread
// only; the page manager owns the page.
#pragma once

#include "sources/Features/Battle/UI/BattlePageBase.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"

namespace battle::ui {

class ZULBattlePage : public BattlePageBase, public view::ZULPageState {
public:
    static constexpr const char* kPageName = "ZULBattlePage";

    bool isDraggingUnit() const override { return mDragging; }
    UIElement* getPageRoot() const override { return getRoot(); }
    void setDragging(bool dragging) { mDragging = dragging; }
    int getModeType() override { return 2; }

protected:
    int _getAtlasesSet() override;
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;

private:
    bool mDragging = false;
};

// Keeps the page's registration in a program that opens it only by name.
void keepZULBattlePage();

} // namespace battle::ui
