// Stand-in for localization: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace localization {
void init();
void shutdown();
// The file suffix of the current language ("_eng", ...) that replaces "_lng" in
// file paths; "" while no language is set, as in this stand-in.
const char* getLanguageSuffix();
// The current language index; 18 (none) unless a test set one.
int getLanguage();

namespace testing {
void setLanguage(int language);
} // namespace testing
} // namespace localization
