// The promote popup's name and creation parameter, which its openers pass:
// the unit or commander to promote and its tab. Main thread only; the
// parameter is copied into the popup.
#pragma once

#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
