// The first construction's scene: a character asks in a speech bubble whether
// the player wants push notifications, reports the answer to the push flow
// and thanks or reassures the player in a second bubble; a tap then closes
// it. Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonUI/PopupPage.h"

namespace war_base::ui {

class BuildWarbasePopup : public PopupPage {
public:
    static const char* getPageName() { return "BuildWarbasePopup"; }

    void _onShow() override;
    String _getBlurElementName() override { return String("_white_4x4_"); }

protected:
    void _onAgree();
    void _onRefuse();
    void _showAnswer();

private:
    // Whether the closing line thanks the player for agreeing.
    bool mGranted = false;
    // The platform's answer to a permission request (event 95).
    event::SmartListener mAnswerListener;
};

} // namespace war_base::ui
