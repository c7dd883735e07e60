// The game's generic dialog: a title, a text and buttons whose callbacks
// decide how it closes. Main thread only; the dialog copies its parameter,
// which the caller keeps only while PopupPage::show runs.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <string>

class UIElement;

class YesNoDialog : public PopupPage {
public:
    // What a button's click answers: 0 closes the dialog at once, any other
    // value with its hide effect.
    using ResultType = int32_t;

    struct DialogButton {
        DialogButton(int32_t colour, std::string caption, std::function<ResultType()> onClick)
            : colour(colour), caption(std::move(caption)), onClick(std::move(onClick)) {}
        DialogButton(int32_t colour, std::string caption) : colour(colour), caption(std::move(caption)) {}

        int32_t colour;
        std::string caption;
        int32_t captionSize = 7;
        UIElement* icon = nullptr;
        std::function<ResultType()> onClick;
        std::function<void()> onClickPlain;
    };

    // Travels to the dialog as a pointer in the popup's parameter.
    struct PopupParam {
        PopupParam(int32_t headerKind, String title, String text, DialogButton* buttons, uint32_t buttonCount,
                   bool backgroundImage, bool forced)
            : headerKind(headerKind), title(std::move(title)), text(std::move(text)), buttons(buttons),
              buttonCount(buttonCount), backgroundImage(backgroundImage), forced(forced) {}

        int32_t headerKind = 3;
        String title;
        String text;
        DialogButton* buttons = nullptr;
        uint32_t buttonCount = 0;
        bool backgroundImage = false;
        bool forced = false;
    };

    static const char* getPageName() { return "YesNoDialog"; }
};
