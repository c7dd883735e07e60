// A journal of the engine modules that are still stand-ins: each notes its
// start and stop here, so the start order can be checked before the real
// module exists. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace standin {
void note(const char* what);
const std::vector<std::string>& journal();
void clearJournal();
} // namespace standin
