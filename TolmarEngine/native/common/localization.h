// Stand-in for localization: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace localization {
void init();
void shutdown();
// The file suffix of the current language ("_eng", ...) that replaces "_lng" in
// file paths; "" while no language is set, as in this stand-in.
const char* getLanguageSuffix();
} // namespace localization
