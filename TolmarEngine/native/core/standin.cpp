#include "TolmarEngine/native/core/standin.h"

namespace standin {
namespace {
std::vector<std::string> gJournal;
} // namespace

void note(const char* what) {
    gJournal.emplace_back(what);
}
const std::vector<std::string>& journal() {
    return gJournal;
}
void clearJournal() {
    gJournal.clear();
}
} // namespace standin
