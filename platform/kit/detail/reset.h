// Internal: each kit module's reset, gathered by kit::testing::reset.
#pragma once

namespace kit::detail {
void resetStorage();
void resetUserDefaults();
void resetScreen();
void resetApplication();
void resetServices();
void resetDisplay();
void resetPresentation();
void resetTouches();
void resetTextInput();
} // namespace kit::detail
