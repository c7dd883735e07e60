// The historical reference popups: the reference of one commander or
// scientist under its localized name in a scroller, and one reference image
// over the whole screen with an optional description. Main thread only; the
// page manager owns the popups, which keep their own copies of the parameter.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <string>

namespace iri {

class IRIPopup : public PopupPage {
public:
    struct PopupParam {
        // 0 a commander, 1 a scientist, anything else no subject.
        int32_t type = 2;
        uint32_t name = 0;
    };
    static constexpr float kScrollerHeight = 467.0f;

    static const char* getPageName() { return "IRIPopup"; }

    ~IRIPopup() override;
    void _onShow() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

    const PopupParam& getParam() const { return mParam; }

private:
    PopupParam mParam;
};

class IRIFullImagePopup : public PopupPage {
public:
    struct PopupParam {
        std::string image;
        // Shown under the image when not empty.
        std::string text;
    };
    // Of the screen's height, the most an image may take.
    static constexpr float kMaxImageShare = 0.8f;

    static const char* getPageName() { return "IRIFullImagePopup"; }
    // Taps on the reference content's images open this popup from then on.
    static void installImageOpener();
    static void removeImageOpener();

    ~IRIFullImagePopup() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;

private:
    PopupParam mParam;
};

// Registers the two popups' creators; later calls do nothing.
void registerPopups();

} // namespace iri
