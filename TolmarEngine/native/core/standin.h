// A journal of start and stop steps: engine modules that are still stand-ins
// note theirs, and the game root notes each service it starts and stops, so
// the orders can be checked whether or not the real module exists. Main
// thread only.
#pragma once

#include <string>
#include <vector>

namespace standin {
void note(const char* what);
const std::vector<std::string>& journal();
void clearJournal();
} // namespace standin
