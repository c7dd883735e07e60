#include "TolmarEngine/native/common/localization.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/standin.h"

namespace localization {

void init() {
    standin::note("localization::init");
    file::setLanguageSuffixSource(getLanguageSuffix);
}

void shutdown() {
    standin::note("localization::shutdown");
    file::setLanguageSuffixSource(nullptr);
}

const char* getLanguageSuffix() { return ""; }

namespace {
constexpr int kNoLanguage = 18;
int gLanguage = kNoLanguage;
} // namespace

int getLanguage() {
    return gLanguage;
}

namespace testing {
void setLanguage(int language) {
    gLanguage = language;
}
} // namespace testing

} // namespace localization
