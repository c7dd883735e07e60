// The text pieces the summon screens share: a format parameter and the text
// styles of items and results. Main thread only; plain values.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <string>
#include <utility>

namespace summon_ui {

inline UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return UIPLocalizable::FormatParam{tag, std::move(value), nullptr, false};
}

inline const ui_lib::text::Info& itemTextStyle() {
    static const ui_lib::text::Info style = [] {
        ui_lib::text::Info info;
        info.font = Font::Name::TahomaBold;
        info.size = Font::Size::S17;
        info.shadow = true;
        info.shadowOffset = {1.0f, 1.0f};
        return info;
    }();
    return style;
}

} // namespace summon_ui
