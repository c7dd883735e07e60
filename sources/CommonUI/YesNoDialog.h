// The game's confirmation dialog: a titled popup with a text (or a caller's
// content element) and buttons whose callbacks decide how it closes; the
// forced variant cannot be dismissed, and ForceYesNoDialog is drawn above
// everything and takes touches before the tutorial. Main thread only; the
// dialog keeps its own copy of the parameter.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class YesNoDialog : public PopupPage {
public:
    // 0 closes at once, anything else with the hide effect.
    enum ResultType : int { CloseImmediately = 0, CloseAnimated = 1 };

    struct DialogButton {
        DialogButton(ui_lib::button::Color color, std::string caption, std::function<ResultType()> onClick)
            : color(color), caption(std::move(caption)), onClick(std::move(onClick)) {}
        DialogButton(ui_lib::button::Color color, std::string caption)
            : color(color), caption(std::move(caption)) {}
        // A colour by its number.
        DialogButton(int color, std::string caption, std::function<ResultType()> onClick)
            : DialogButton(ui_lib::button::Color(color), std::move(caption), std::move(onClick)) {}
        DialogButton(int color, std::string caption)
            : DialogButton(ui_lib::button::Color(color), std::move(caption)) {}

        ui_lib::button::Color color;
        std::string caption;
        int captionSize = 7;
        // Put into the button when set.
        UIElement* icon = nullptr;
        std::function<ResultType()> onClick;
        // Used when onClick is empty; the dialog then closes with its effect.
        std::function<void()> onClickPlain;
    };

    struct PopupParam {
        PopupParam(int headerKind, String title, String text, DialogButton* buttons, uint32_t buttonCount,
                   bool backgroundImage, bool forced)
            : headerKind(headerKind), title(std::move(title)), text(std::move(text)), buttons(buttons),
              buttonCount(buttonCount), backgroundImage(backgroundImage), forced(forced) {}
        PopupParam(int headerKind, String title, UIElement* content, DialogButton* buttons,
                   uint32_t buttonCount, bool backgroundImage, bool forced)
            : headerKind(headerKind), title(std::move(title)), content(content), buttons(buttons),
              buttonCount(buttonCount), backgroundImage(backgroundImage), forced(forced) {}

        // The header's colour; a kind outside the header colours takes colour 0.
        int headerKind = 3;
        String title;
        String text;
        std::vector<UIPLocalizable::FormatParam> textParams;
        std::function<void(UIElement*)> textUpdater;
        UIElement* content = nullptr;
        DialogButton* buttons = nullptr;
        uint32_t buttonCount = 0;
        bool backgroundImage = false;
        bool forced = false;
    };

    // The dialog's own copy: the caller's buttons live only while show runs.
    struct OwnParam {
        PopupParam param;
        std::vector<DialogButton> buttons;
    };

    static const char* getPageName() { return "YesNoDialog"; }

    // The engine event closes the dialog at once (its listener is told).
    void setupCloseByEvent(unsigned short eventId);
    bool isForced() const { return mParam && mParam->param.forced; }
    // What the dialog shows; null before it accepted its parameter.
    const PopupParam* getParam() const { return mParam ? &mParam->param : nullptr; }

    void _onShow() override;
    bool _isInputAllowed() override;
    using ParamTypes = PageParamTypes<PopupParam*>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override;
    virtual UIElement* _createButton(const DialogButton& button);

protected:
    void _onButton(size_t index);

    std::unique_ptr<OwnParam> mParam;
};

class ForceYesNoDialog : public YesNoDialog {
public:
    static constexpr int kGlobalZOrder = 3000000;
    static const char* getPageName() { return "ForceYesNoDialog"; }

    void _onShow() override;
    bool _preProcessInputEvent(InputEvent& touch) override;
    bool _processInputEvent(InputEvent&) override { return true; }
    void _onStartClose() override {}
};
