// The download popup, page "DownloadPopup": shows the size of the missing
// packs and a Download button (or starts by itself for small downloads on
// Wi-Fi), then the progress, speed and network type with a Cancel button, and
// on closing goes to the page that needed the packs. Its behaviour is
// DownloadPopupLogic's; the page builds and updates what the logic shows.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Services/downloader/UI/download_popup_logic.h"

namespace downloader::ui {

class DownloadPopup : public PopupPage, private DownloadPopupLogic::View {
public:
    using Mode = DownloadPopupLogic::Mode;
    using Param = DownloadPopupLogic::Param;

    static constexpr const char* kPageName = "DownloadPopup";
    // The root's layer while the popup is open, above every page.
    static constexpr int kMinRootZOrder = 3000000;

    DownloadPopup();
    ~DownloadPopup() override;

    // The animated close of every popup; the logic closes the popup through it.
    void close() override;

    Mode getMode() const { return mLogic.getMode(); }
    const api::Packs& getPacks() const { return mLogic.getPacks(); }

    // ---- PopupPage slots
    void release() override;
    void _onShow() override;
    bool _onUpdate(float) override { return true; }
    bool _isInputAllowed() override;
    void _collectAtlases() override;
    // Where the player goes once the popup closes.
    void _onStartClose() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<DownloadPopupLogic::Param>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override;

    // ---- The popup's own operations
    void _recreateContent(Mode mode);
    void _startDownload();
    void _cancel();

private:
    // ---- DownloadPopupLogic::View
    void build(Mode mode) override;
    void setSizeText(const String& text) override;
    void setProgress(const String& label, float value) override;
    void setSpeedText(const String& text) override;
    void setNetworkText(const String& text) override;
    void showDialog(const DownloadPopupLogic::Dialog& dialog) override;
    bool hasCurrentPage() const override;
    int currentPageContextMode() const override;
    void changePage(const String& name, const UniParam<1024u>& param, float fadeSeconds) override;
    void gotoDefaultPageAfterOwnerContext() override;

    static bool _isBasePageShown();
    UIElement* _find(const char* name) const;

    DownloadPopupLogic mLogic;
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace downloader::ui
