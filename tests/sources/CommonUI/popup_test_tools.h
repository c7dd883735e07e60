// What the set-name and languages popups' tests share: the languages switched
// on in config 0 as a config update announces them, and the platform text
// field the name field opens, kept so a test can end the edit. Main thread of
// the test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/platform.h"
#include "tests/TolmarEngine/native/common/config_harness.h"

#include <string>
#include <vector>

namespace popup_test {

inline void enableLanguages(const std::vector<std::string>& names) {
    std::string body = "<key>languages</key><dict>";
    for (const std::string& name : names)
        body += "<key>" + name + "</key><true/>";
    body += "</dict>";
    const std::string xml = config_test::xmlPlist(body);
    config::set(0, plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr);
    config::ConfigMask mask;
    mask.set(0);
    event::send<event::Id::ConfigsApplied>(&mask);
}

inline void enableAllLanguages() {
    std::vector<std::string> names;
    for (int language = 0; language < 18; ++language)
        names.emplace_back(localization::getLanguageName(language));
    enableLanguages(names);
}

// The listener of the text field opened last; null until one opens.
inline platform::TextFieldListener*& openTextField() {
    static platform::TextFieldListener* listener = nullptr;
    return listener;
}

// Text fields open as records; platform::clearAll() removes the recorder.
inline void recordTextFields() {
    openTextField() = nullptr;
    platform::install::showTextField([](int, int, int, int, const char*, int, int, const char*, const char*,
                                        uint32_t, platform::TextFieldListener* listener,
                                        platform::TextFieldOptions) {
        openTextField() = listener;
        return true;
    });
    platform::install::removeTextField([] {});
}

} // namespace popup_test
