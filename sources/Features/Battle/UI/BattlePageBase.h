// The base of every battle mode's page: pages created by the page manager are
// told apart from the others by this type. Least neighbour: no operations of
// its own yet. Main thread only; the page manager owns the pages.
#pragma once

#include "sources/CommonUI/BasePage.h"

namespace battle::ui {

class BattlePageBase : public BasePage {
public:
    ~BattlePageBase() override;
};

} // namespace battle::ui
