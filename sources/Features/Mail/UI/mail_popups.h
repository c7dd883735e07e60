// The mailbox's popups: the list of mails, and the two detail popups that
// show one mail and collect it as they open it. Main thread only; the page
// manager owns the popups, each popup its element tree.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace mail::api {
class Mail;
} // namespace mail::api

namespace mail::ui {

// Registers the three popups under their page names.
void registerPopups();

class MailListPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "MailListPopup";
    static const char* getPageName() { return kPageName; }

    void onPopupClosed(const std::string& name, const Page::Params& result) override;
    void _onShow() override;
    void _collectAtlases() override;
    String _getOpenSound() override { return String("Open_Inbox"); }

private:
    void _updateContent();
    UIElement* _createItem(const api::Mail& mail);
    void _openMail(uint32_t mailId);
    void _markItemAsRead(uint32_t mailId);
    void _onDeleteAll();
    void _onCollectAll();
};

// What both detail popups share: the mail id they were opened with, and
// collecting that mail.
class MailDetailPopup : public PopupPage {
public:
    using ParamTypes = PageParamTypes<unsigned>;
    bool _validateCreationParam(Params& params) override;

protected:
    // Empty, and nothing done, for a mail gone or already read; otherwise
    // the mail id becomes the popup's result and the mail is collected.
    gameAPI::Reward _collect();
    // Collects; closes, showing the common reward popup when items came.
    void _onGet();

    uint32_t mMailId = 0;
};

class MailContentPopup : public MailDetailPopup {
public:
    static constexpr const char* kPageName = "MailContentPopup";
    static const char* getPageName() { return kPageName; }

    void _onShow() override;

private:
    void _createContent();
    void _onUpdateButton();
};

class MailRewardPopup : public MailDetailPopup {
public:
    static constexpr const char* kPageName = "MailRewardPopup";
    static const char* getPageName() { return kPageName; }

    void _onShow() override;
    void _collectAtlases() override;
};

namespace lib {
// The envelopes and the season winner's badge.
inline constexpr const char* kAtlas = "mail";

// The text of the kick reason argument: 2 and 3 name their reasons, any
// other value (missing, not a number, out of range) low activity.
const char* kickReasonKey(const char* reason);
// "%d %s." of the largest whole unit of the seconds left, at least 1 minute.
std::string timeLeftText(int64_t seconds);
// The reward's cards, an element "Reward" at `pos`, grey when read;
// null when the reward shows nothing.
UIElement* rewardCards(const gameAPI::Reward& reward, float scale, int perRow, const glm::vec2& pos,
                       bool read);
// The common reward popup with the reward, no listener.
void showReward(const gameAPI::Reward& reward);
} // namespace lib

} // namespace mail::ui
