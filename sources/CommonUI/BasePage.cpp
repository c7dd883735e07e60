#include "sources/CommonUI/BasePage.h"

#include "TolmarEngine/native/ui/page_manager.h"

#include <algorithm>

namespace {

std::vector<std::string>& commonAtlases() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void BasePage::changePage(const String& name, const UniParam<1024u>& param, float) {
    page_manager::gotoPage(name.data(), param);
}

void BasePage::addCommonAtlas(const char* name) {
    std::vector<std::string>& names = commonAtlases();
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

void BasePage::removeCommonAtlas(const char* name) {
    std::vector<std::string>& names = commonAtlases();
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// No page of this base owns a fader.
bool BasePage::_fadeAndCall(std::function<void()>, bool, bool, float) {
    return false;
}
