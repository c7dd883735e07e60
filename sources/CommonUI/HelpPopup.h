// The titled, scrollable help text pages open by name: one ready text, or
// comma-separated text keys shown as localized paragraphs that share their
// format parameters. Main thread only; the page manager owns the popup, which
// keeps its own copy of the parameter.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonUI/PopupPage.h"

#include <string>
#include <vector>

class HelpPopup : public PopupPage {
public:
    struct PopupParam {
        std::string title;
        // The text as it is, or text keys joined by ",".
        std::string text;
        std::vector<UIPLocalizable::FormatParam> parameters;
        bool plain = false;
    };

    static const char* getPageName() { return "HelpPopup"; }

    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;

    const std::vector<std::string>& getParagraphs() const { return mParagraphs; }

private:
    std::string mTitle;
    bool mPlain = false;
    std::vector<UIPLocalizable::FormatParam> mParameters;
    std::vector<std::string> mParagraphs;
};
