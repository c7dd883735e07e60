#include "sources/Features/Battle/UI/BattlePageBase.h"

namespace battle::ui {

// Out of line, so that the type has one home that every test of it links.
BattlePageBase::~BattlePageBase() = default;

} // namespace battle::ui
