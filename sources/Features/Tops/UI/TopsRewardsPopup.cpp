#include "sources/Features/Tops/UI/TopsRewardsPopup.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/Tops/UI/TopsUnitsPopup.h"
#include "sources/Features/Tops/UI/tops_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace tops::ui {
namespace {

using Align = UIElement::Align;
using api::Tops;

constexpr const char* kListPath = "Skin.Paper.Scroller";
constexpr const char* kGetButton = "ButtonGet";
constexpr uint32_t kRewardPossibility = 78;
constexpr uint32_t kDarkText = 0xFF282014u;
constexpr uint32_t kGreyText = 0xFF7E786Du;
constexpr glm::vec2 kStatePos{290.0f, 0.0f};

UIPLocalizable::FormatParam param(const char* tag, std::string value) {
    return UIPLocalizable::FormatParam{tag, std::move(value), nullptr, false};
}

void showProfile(const gameAPI::AlienProfile& profile) {
    PopupPage::show("AnotherPlayerInfoPopup", Page::Params(player_info::ui::lib::makeProfileInfo(profile)),
                    nullptr);
}

// The first player's avatar, or the empty one while nobody reached it.
UIElement* milestoneAvatar(const Tops::MilestoneInfo& milestone) {
    constexpr glm::vec2 kPos{34.0f, -1.0f};
    if (milestone.members.empty()) {
        UIElement* empty = ui_lib::image::create("Avatar", "icon_avatar_empty_tops", kPos);
        empty->setAlign(Align::CenterLeft);
        return empty;
    }
    const gameAPI::AlienProfile& profile = milestone.members.front().profile;
    lib::AvatarInfo info;
    info.avatar = profile.getAvatar();
    info.frameKind = static_cast<uint32_t>(player_info::ui::lib::avatarFrameByStage(profile.getStageIndex()));
    info.level = profile.getLevel();
    info.scale = 0.8f;
    info.position = kPos;
    UIElement* avatar = lib::createAvatar(info, nullptr);
    avatar->getProp<UIPButton>()->setClickCallback([profile] { showProfile(profile); });
    return avatar;
}

} // namespace

bool TopsRewardsPopup::_validateCreationParam(Params& params) {
    if (!params.holds<TopType>())
        return false;
    mCurrentType = params.getValue<TopType>();
    return true;
}

void TopsRewardsPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(player_info::ui::lib::kAtlases);
    _addAtlases({"tops"});
}

void TopsRewardsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* have = ui_tools::placeInParent(
        ui_lib::resources::have({gameAPI::resource::Type::Steel, gameAPI::resource::Type::UnitExp,
                                 gameAPI::resource::Type::Money, gameAPI::resource::Type::Gold},
                                {70.0f, 32.0f}));
    have->setAlign(Align::TopRight);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 593.0f}, {0.0f, 32.0f}, 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::create({867.0f, 555.0f}));
    paper->setZOrder(100);
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, lib::getNameKey(mCurrentType)));
    UIElement* list =
        ui_tools::placeInParent(ui_lib::empty::create("Scroller", {857.0f, 465.0f}, {0.0f, 25.0f}));
    list->setZOrder(100);
    ui_tools::clearParents();
    _recreateContent();
}

int TopsRewardsPopup::firstShownItem(TopType type) {
    const Tops* tops = Tops::get();
    if (!tops)
        return 0;
    const unsigned int start = tops->hasReward(type) ? tops->getFirstUncollectedMilestoneIndex(type)
                                                     : tops->getFirstUnreachedMilestoneIndex(type);
    return start == 0 ? 0 : static_cast<int>(start) - 1;
}

void TopsRewardsPopup::_recreateContent() {
    UIElement* list = getRoot()->getChildByPath(kListPath);
    if (!list)
        return;
    while (UIElement* child = list->getFirstChild())
        child->destroy();
    const int first = firstShownItem(mCurrentType);
    if (UIPDynamicScroller* dynamic = list->findProp<UIPDynamicScroller>()) {
        dynamic->reload(first);
        return;
    }
    UIPDynamicScroller* dynamic = list->getProp<UIPDynamicScroller>();
    dynamic->setScrollType(UIPDynamicScroller::Vertical, 20);
    // The rows read the feature's record afresh, so a row built later shows
    // the milestone as it stands then.
    dynamic->setup(
        [this](unsigned index) -> UIElement* {
            const Tops* tops = Tops::get();
            const auto& milestones = tops->getTopData(mCurrentType).top.milestones;
            return _createScrollItem(milestones[index], index);
        },
        [alive = getLivenessToken(), this](unsigned index) {
            const Tops* tops = Tops::get();
            return !alive.expired() && tops && index < tops->getTopData(mCurrentType).top.milestones.size();
        },
        first, false);
}

UIElement* TopsRewardsPopup::_createScrollItem(const Tops::MilestoneInfo& milestone, unsigned int index) {
    UIElement* row = ui_lib::empty::create("Empty", {857.0f, 121.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    UIElement* area = ui_lib::text_area::create2({821.0f, 89.0f}, {5.0f, 0.0f});
    area->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
    row->addChild(area);

    const bool reached = !milestone.members.empty();
    if (!reached)
        area->setAlpha(0.5f, false);
    area->addChild(milestoneAvatar(milestone));

    UIElement* name = ui_lib::text::create(
        "Name", reached ? "" : localization::getString("IDS_TOPS_NOT_OCCUPIED", ""), {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, kDarkText), {95.0f, 0.0f}, false);
    // Other players' names are shown as written.
    if (reached)
        name->getProp<UIPText>()->setPlainText(milestone.members.front().profile.getName().data());
    name->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    area->addChild(name);

    const std::string desc = ui_tools::localizeWithParams(
        lib::getRewardDescKey(mCurrentType),
        {param("&value", lib::getValueText(milestone.value, mCurrentType).data())});
    UIElement* description = ui_lib::text::create(
        "Desc", desc.c_str(), {800.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S14, kDarkText), {-5.0f, -3.0f}, false);
    description->setAlign(Align::TopLeft);
    description->setAnchor(Align::BottomLeft);
    area->addChild(description);

    const Tops* tops = Tops::get();
    UIElement* reward = ui_lib::reward::availableAt(tops->getMilestoneReward(), {170.0f, -1.0f}, 0,
                                                    ui_lib::reward::LockedType::None, true, false, 0.25f);
    if (reward) {
        reward->setAnchor(Align::CenterRight);
        UIElement* label = ui_lib::text::create(
            "Label", String("%s:", localization::getString("IDS_COMMON_REWARD", "")).data(), {300.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, kDarkText), {-5.0f, 0.0f}, false);
        label->setAlign(Align::CenterLeft);
        label->setAnchor(Align::CenterRight);
        if (reached) {
            UIElement* winner = ui_lib::image::create("Winner", "icon_winner", {-30.0f, 0.0f});
            winner->setAlign(Align::CenterLeft);
            winner->setAnchor(Align::CenterRight);
            winner->getProp<UIPButton>()->setClickCallback([type = mCurrentType, index] {
                PopupPage::show(TopsUnitsPopup::getPageName(),
                                Page::Params(TopsUnitsPopup::PageInfo{type, index}), nullptr);
            });
            label->addChild(winner);
        }
        reward->addChild(label);
        area->addChild(reward);
    }
    area->addChild(_createState(milestone, index, area));
    return row;
}

UIElement* TopsRewardsPopup::_createState(const Tops::MilestoneInfo& milestone, unsigned int index,
                                          UIElement* area) {
    // A milestone without a config entry can never unlock: its lock names no
    // stage.
    unsigned int stage = 0;
    unsigned int mission = 0;
    const bool known = Tops::getMilestoneRequirement(mCurrentType, milestone.value, stage, mission);
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const bool unlocked = known && campaign && campaign->isMissionReached(stage, mission);
    if (!unlocked) {
        const ui_lib::text::Info style =
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, kGreyText);
        constexpr glm::vec2 kLockArea{200.0f, -2.0f};
        constexpr glm::vec2 kLockPos{210.0f, 0.0f};
        UIElement* lock =
            known ? ui_lib::text::createLocalized("Lock", "IDS_TOPS_REWARDS_POPUP_NEED_CAMPAIGN",
                                                  {param("&stage", std::to_string(stage + 1)),
                                                   param("&mission", std::to_string(mission + 1))},
                                                  kLockArea, style, kLockPos, false)
                  : ui_lib::text::create("Lock", "", kLockArea, style, kLockPos, false);
        lock->setAnchor(Align::CenterLeft);
        UIElement* icon = ui_lib::image::create("LockIcon", "icon_tops_lock", {-5.0f, 5.0f});
        icon->setAlign(Align::CenterLeft);
        icon->setAnchor(Align::CenterRight);
        icon->setAlpha(0.5f, false);
        lock->addChild(icon);
        return lock;
    }
    if (milestone.members.empty()) {
        UIElement* back = ui_lib::image::create("NotComplete", "button_small_bkg", kStatePos);
        back->getProp<UIPImage>()->setColor(0xFF000000u);
        back->setAlpha(0.1f, false);
        back->addChild(ui_lib::text::createLocalized(
            "Text", "IDS_TOPS_NOT_COMPLETE", {300.0f, -1.0f},
            ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF7E786Du), glm::vec2(0.0f),
            true));
        return back;
    }
    if (milestone.isCollected)
        return _createCollectedMark();
    UIElement* button = ui_lib::button::create(
        kGetButton, ui_lib::button::Type::Small, ui_lib::button::Color::Color0, "IDS_COMMON_BUTTON_GET",
        [alive = getLivenessToken(), this, index, area] {
            if (!alive.expired())
                _collect(index, area);
        },
        kStatePos);
    button->addChild(UIPNotification::createForPossibility(kRewardPossibility, static_cast<int>(mCurrentType),
                                                           {70.0f, 0.0f}, 0.5f));
    return button;
}

void TopsRewardsPopup::_collect(unsigned int index, UIElement* area) {
    Tops* tops = Tops::get();
    if (!tops || !tops->collectMilestoneReward(mCurrentType, index))
        return;
    PopupPage::show("RewardPopup", Page::Params(tops->getMilestoneReward()), nullptr);
    if (UIElement* button = area->getChild(kGetButton)) {
        button->destroy();
        area->addChild(_createCollectedMark());
    }
}

UIElement* TopsRewardsPopup::_createCollectedMark() {
    UIElement* mark = ui_lib::text::createLocalized("Collected", "IDS_QUESTS_COMPLETE", {300.0f, -1.0f},
                                                    ui_lib::text::doneStyle(Font::Size::S15),
                                                    kStatePos, true);
    UIElement* check = ui_lib::image::create("Check", "check_box_2_marker", {-3.0f, -5.0f}, 0.65f);
    check->setAlign(Align::CenterRight);
    check->setAnchor(Align::CenterLeft);
    mark->addChild(check);
    return mark;
}

} // namespace tops::ui
