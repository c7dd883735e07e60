#include "sources/Features/PlayerInfo/UI/ChooseAvatarPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonApi/range_report.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/PlayerInfo/Api/player_info_protocol.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"

namespace player_info::ui {
namespace {

constexpr uint32_t kAvatarsCount = 28;
constexpr uint32_t kColumns = 7;
constexpr glm::vec2 kFirstAvatar{-343.0f, -142.0f};
constexpr glm::vec2 kAvatarStep{114.0f, 109.0f};
constexpr float kAvatarScale = 0.9f;

} // namespace

void ChooseAvatarPopup::_onShow() {
    PopupPage::_onShow();
    // Any tap outside the window closes it, applying the choice: beside a
    // window this wide there is hardly room to tap.
    UIElement* paper = _createClosableFrame({896.0f, 593.0f}, false, glm::vec2(0.0f), {}, true);
    paper->addChild(ui_lib::header::create(paper, "IDS_PROFILE_CHOOSE_AVATAR_TITLE"));
    _content(paper);
}

void ChooseAvatarPopup::_content(UIElement* paper) {
    UIElement* content = ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f));
    content->setZOrder(10);
    paper->addChild(content);

    // The chooser shows the gold frame one stage before the profiles do.
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const uint32_t stage = campaign ? campaign->getCurrentStageIndex() : 0;
    const char* frame = lib::avatarFrameIconName(lib::avatarFrameByStage(stage + 1));
    mAvatars.clear();
    for (uint32_t number = 1; number <= kAvatarsCount; ++number) {
        const uint32_t index = number - 1;
        const glm::vec2 pos =
            kFirstAvatar + kAvatarStep * glm::vec2(float(index % kColumns), float(index / kColumns));
        UIElement* avatar =
            ui_lib::image::create("Avatar", lib::avatarIconName(number).c_str(), pos, kAvatarScale);
        UIElement* frameImage = ui_lib::image::create("Frame", frame, glm::vec2(0.0f), kAvatarScale);
        frameImage->setZOrder(1);
        avatar->addChild(frameImage);
        avatar->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, number] {
            if (!alive.expired())
                _select(static_cast<int32_t>(number));
        });
        content->addChild(avatar);
        mAvatars.push_back(avatar);
    }

    mSelector = ui_lib::empty::create("Selector", glm::vec2(10.0f), glm::vec2(0.0f));
    UIElement* ring = ui_lib::image::create("Ring", "icon_avatar_selector", {0.0f, 2.0f});
    ring->setZOrder(-1);
    mSelector->addChild(ring);
    UIElement* check = ui_lib::image::create("Check", "check_box_2_marker", {31.0f, 27.0f});
    check->setZOrder(1);
    mSelector->addChild(check);
    content->addChild(mSelector);

    PlayerProfile* profile = PlayerProfile::getInstance();
    mInitialAvatar = mSelectedAvatar = profile ? profile->getAccount().getAvatarNum() : 0;
    // An account that has chosen no avatar yet opens with none marked.
    mSelector->setVisible(mInitialAvatar != 0);
    if (mInitialAvatar != 0)
        _select(mInitialAvatar);
}

void ChooseAvatarPopup::_select(int32_t number) {
    const int index = number - 1;
    if (index < 0) {
        VANTOR_REPORT_LESS("(int)avatarIndex - 1", "0", index);
        return;
    }
    if (index > static_cast<int>(mAvatars.size()) - 1) {
        VANTOR_REPORT_GREATER("(int)avatarIndex - 1", "(int)mAvatars.size()-1", index);
        return;
    }
    mSelectedAvatar = number;
    if (mSelector) {
        mSelector->setPos(mAvatars[static_cast<size_t>(index)]->getPos(), true);
        mSelector->setVisible(true);
    }
}

void ChooseAvatarPopup::_onStartClose() {
    if (mSelectedAvatar == mInitialAvatar)
        return;
    if (PlayerProfile* profile = PlayerProfile::getInstance())
        profile->getAccount().setAvatarNum(mSelectedAvatar);
    api::protocol::action_chooseAvatar(static_cast<uint32_t>(mSelectedAvatar));
}

void ChooseAvatarPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(lib::kAtlases);
}

} // namespace player_info::ui
