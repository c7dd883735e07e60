#include "sources/Features/Tops/UI/TopsPopup.h"
#include "sources/Features/Tops/UI/TopsRewardsPopup.h"
#include "sources/Features/Tops/UI/TopsUnitsPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/Tops/UI/tops_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tops::ui {
namespace {

using Align = UIElement::Align;
using api::Tops;
using gameAPI::resource::Type;

constexpr const char* kTabsGroup = "TopTabs";
constexpr const char* kContentPath = "Screen.Skin.Paper.Content";
constexpr float kTabStep = 77.0f;
constexpr int kOwnRowTag = 126;
constexpr uint32_t kPodiumPlaces = 3;
constexpr uint32_t kListedPlaces = 100;
// The notification marker's possibility of a leaderboard's milestone reward.
constexpr uint32_t kRewardPossibility = 78;
constexpr int kDefaultBadgeDays = 30;
constexpr uint32_t kSecondsPerDay = 86400;
// Quest markers of a leaderboard's reward, by the key's first field: on the
// shown kind's reward button, or on a tab of a kind with a reward.
constexpr int kRewardMarkerKind = 7;
constexpr uint32_t kMarkRewardButton = 1;
constexpr uint32_t kMarkRewardTab = 0;
constexpr int kMarkerDrawOrder = 1100;
// The content's height; the list's height and its centre below the content's.
constexpr float kContentHeight = 499.0f;
constexpr float kListHeight = 252.0f;
constexpr float kListY = 109.0f;
constexpr float kListTop = kContentHeight * 0.5f + kListY - kListHeight * 0.5f;

// The pinned bottom panel is drawn at its image's height.
float panelBottomHeight() {
    const Material* material = Material::get("panel_bottom");
    return material ? material->getPixelSize().y : 0.0f;
}

unsigned short topStateEvent() {
    return event::number(game_event::Id::TopStateChanged);
}

// The podium place's wreath scale and the y of its name.
struct PlaceLook {
    float wreathScale;
    float textY;
};
PlaceLook placeLook(uint32_t place) {
    return place == 1 ? PlaceLook{0.45f, 63.0f} : PlaceLook{0.35f, 55.0f};
}

void showProfile(const gameAPI::AlienProfile& profile) {
    PopupPage::show("AnotherPlayerInfoPopup", Page::Params(player_info::ui::lib::makeProfileInfo(profile)),
                    nullptr);
}

uint32_t levelOf(const Tops::PlayerInfo& player, bool own) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return own && profile ? profile->getPlayerLevel().getLevel() : player.profile.getLevel();
}

lib::AvatarInfo avatarOf(const Tops::PlayerInfo& player, bool own, float scale, const glm::vec2& pos) {
    lib::AvatarInfo info;
    info.avatar = player.profile.getAvatar();
    info.frameKind =
        static_cast<uint32_t>(player_info::ui::lib::avatarFrameByStage(player.profile.getStageIndex()));
    info.level = levelOf(player, own);
    info.scale = scale;
    info.position = pos;
    return info;
}

int badgeDays() {
    const plist::Elem root(config::getNum() > static_cast<int>(Tops::kMilestonesConfig)
                               ? config::get(Tops::kMilestonesConfig)
                               : nullptr);
    return root.getElem("days_to_show_badge").getInt(kDefaultBadgeDays);
}

// Other players' names are shown as written.
UIElement* nameText(const Tops::PlayerInfo& player, float width, const ui_lib::text::Info& style,
                    const glm::vec2& pos) {
    UIElement* name = ui_lib::text::create("Name", "", {width, -1.0f}, style, pos, false);
    name->getProp<UIPText>()->setPlainText(player.profile.getName().data());
    return name;
}

void destroyChildren(UIElement* elem) {
    while (UIElement* child = elem->getFirstChild())
        child->destroy();
}

} // namespace

TopsPopup::~TopsPopup() = default;

void TopsPopup::_onClose() {
    requests_ui_indicator::stop();
}

void TopsPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(player_info::ui::lib::kAtlases);
    // The podium and list art, the own badge and the reward button's icon.
    _addAtlases({"tops", "tournaments", "battle_popups"});
}

const char* TopsPopup::_getTabName(TopType type) {
    static char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "TopsPopupTab_%d", static_cast<int>(type));
    return buffer;
}

void TopsPopup::_onShow() {
    mCurrentType = TopType::CampaignProgress;
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    ui_tools::pushParent(screen);
    UIElement* have = ui_tools::placeInParent(
        ui_lib::resources::have({Type::Steel, Type::UnitExp, Type::Money, Type::Gold}, {70.0f, 32.0f}));
    have->setAlign(Align::TopRight);
    UIElement* closeButton = ui_tools::placeInParent(ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                close();
        },
        {34.0f, 32.0f}, false));
    closeButton->setAlign(Align::TopRight);
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({896.0f, 537.0f}, {0.0f, 32.0f}, 1000));
    ui_tools::pushParent(skin);
    UIElement* tabs = ui_tools::placeInParent(
        ui_lib::scroller::createVertical("TabScroller", {250.0f, 481.0f}, {-335.0f, -7.0f}));
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::create({676.0f, 499.0f}));
    paper->setPos({95.0f, 15.0f}, true);
    paper->setZOrder(100);
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::empty::create("Content", {670.0f, 499.0f}, glm::vec2(0.0f)));
    ui_tools::clearParents();

    UIPScroller* scroller = tabs->getProp<UIPScroller>();
    scroller->clear(true);
    UIPButton::createGroup(kTabsGroup);
    float y = 0.0f;
    for (int kind = 0; kind < static_cast<int>(TopType::Num); ++kind) {
        const auto type = static_cast<TopType>(kind);
        if (!Tops::isTopEnabled(type))
            continue;
        UIElement* tab = _createTabScrollItem(type);
        tab->setPos({0.0f, y}, true);
        y += kTabStep;
        tabs->addChild(tab);
        scroller->addElement(tab);
    }
    scroller->updateContent();
}

UIElement* TopsPopup::_createTabScrollItem(TopType type) {
    UIElement* item = ui_lib::empty::create(_getTabName(type), {250.0f, 77.0f}, glm::vec2(0.0f));
    item->setAlignAndAnchor(Align::TopLeft, Align::TopLeft);
    UIElement* inner = ui_lib::empty::create("Empty", {225.0f, 77.0f}, {70.0f, 0.0f});
    inner->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    item->addChild(inner);

    UIElement* button = ui_tools::createElem("Button", -2, nullptr, Align::CenterLeft, Align::CenterLeft);
    button->setPos({-42.0f, 0.0f}, true);
    UIPButton* prop = button->getProp<UIPButton>();
    prop->setStateInfo(UIPButton::State::Normal, "button_tab_hor_top_off", glm::vec2(0.0f), glm::vec2(1.0f),
                       0xFFFFFFFFu);
    for (int state :
         {int(UIPButton::State::Pressed), int(UIPButton::State::Selected), int(UIPButton::State::Disabled)})
        prop->setStateInfo(state, "button_tab_hor_top_on", {-15.0f, 0.0f}, glm::vec2(1.0f), 0xFFFFFFFFu);
    prop->setHighlight(true);
    prop->setTouchFlag(true);
    prop->setGroup(kTabsGroup);
    prop->setSelected(type == mCurrentType);
    prop->setClickCallback([alive = getLivenessToken(), this, type] {
        if (!alive.expired())
            _selectTop(type);
    });
    // 140 wide, so the label ends where the paper begins to cover the tab.
    UIElement* name = ui_lib::text::createLocalized(
        "Name", lib::getNameKey(type), {140.0f, -2.0f},
        ui_lib::text::style(Font::Name::PobedaBold, Font::Size::S20, 0xFF282014u), {46.0f, 3.0f}, false);
    name->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    button->addChild(name);
    UIElement* icon = ui_lib::image::create("Icon", lib::getIconName(type), {25.0f, 0.0f});
    icon->setAlign(Align::CenterLeft);
    icon->addChild(UIPNotification::createForPossibility(kRewardPossibility, static_cast<int>(type),
                                                         {-20.0f, 0.0f}, 0.6f));
    button->addChild(icon);
    inner->addChild(button);
    return item;
}

void TopsPopup::_selectTop(TopType type) {
    mCurrentType = type;
    Tops* tops = Tops::get();
    if (!tops)
        return;
    switch (tops->getTopState(type)) {
    case Tops::TopState::Loaded:
    case Tops::TopState::Failed:
        _recreateContent();
        updateQuestsMarkers();
        break;
    case Tops::TopState::Loading:
        _recreateLoading();
        break;
    case Tops::TopState::NotLoaded:
        _recreateLoading();
        tops->updateTop(type);
        break;
    case Tops::TopState::NotInited:
        break;
    }
}

UIElement* TopsPopup::_content() const {
    UIElement* root = getRoot();
    return root ? root->getChildByPath(kContentPath) : nullptr;
}

void TopsPopup::_recreateLoading() {
    requests_ui_indicator::stop();
    UIElement* content = _content();
    if (!content)
        return;
    destroyChildren(content);
    requests_ui_indicator::start(content, 0.0f, false, true);
    // A cached answer arrives inside updateTop, while this handler runs and
    // drops its own registration.
    regEvent(topStateEvent(), [this](void* param) {
        const auto type = static_cast<TopType>(static_cast<int>(reinterpret_cast<intptr_t>(param)));
        Tops* tops = Tops::get();
        if (type != mCurrentType || !tops)
            return;
        const Tops::TopState state = tops->getTopState(mCurrentType);
        if (state == Tops::TopState::Loaded || state == Tops::TopState::Failed) {
            _recreateContent();
            updateQuestsMarkers();
        }
    });
}

void TopsPopup::_addHeader(UIElement* content) {
    UIElement* header = ui_lib::header::create(content, lib::getNameKey(mCurrentType));
    UIElement* info = ui_lib::button::info2(
        [] {
            HelpPopup::PopupParam help;
            help.title = "IDS_TOPS_HELP_TITLE";
            help.text = "IDS_TOPS_HELP_DESC";
            PopupPage::show(HelpPopup::getPageName(), Page::Params(help), nullptr);
        },
        glm::vec2(0.0f));
    info->getProp<UIPButton>()->setTouchPadding(glm::vec2(10.0f));
    // 10 past the title's end, within the header.
    const UIPText* title = header->getChild("Text") ? header->getChild("Text")->findProp<UIPText>() : nullptr;
    const Sprite* glyphs = title ? title->getTextSprite() : nullptr;
    const float halfInfo = info->getSize().x * 0.5f;
    const float titleEnd = glyphs ? glyphs->getSize().x * 0.5f : 0.0f;
    info->setPos({std::min(titleEnd + 10.0f + halfInfo, header->getSize().x * 0.5f - halfInfo), 0.0f}, true);
    header->addChild(info);
    content->addChild(header);
}

void TopsPopup::_recreateContent() {
    requests_ui_indicator::stop();
    UIElement* content = _content();
    if (!content)
        return;
    destroyChildren(content);
    regEvent(topStateEvent(), {});
    Tops* tops = Tops::get();
    if (!tops)
        return;
    const Tops::TopState state = tops->getTopState(mCurrentType);
    if (state == Tops::TopState::Failed) {
        _addHeader(content);
        UIElement* column = ui_lib::empty::create("Failed", glm::vec2(10.0f), glm::vec2(0.0f));
        UIPLayout* layout = column->getProp<UIPLayout>();
        layout->setMode(3);
        layout->setFitToContent(true);
        column->addChild(ui_lib::text::createLocalized(
            "Message", "IDS_TOPS_MAIN_REQUEST_FAILED", {300.0f, -2.0f},
            ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S20, 0xFF000000u), glm::vec2(0.0f),
            true));
        column->addChild(ui_lib::empty::create(glm::vec2(20.0f), glm::vec2(0.0f)));
        column->addChild(ui_lib::button::createColor1(
            "IDS_COMMON_BUTTON_REQUEST",
            [alive = getLivenessToken(), this] {
                if (alive.expired())
                    return;
                _recreateLoading();
                if (Tops* live = Tops::get())
                    live->updateTop(mCurrentType);
            },
            glm::vec2(0.0f)));
        content->addChild(column);
        return;
    }
    if (state != Tops::TopState::Loaded)
        return;
    mTop = tops->getTopData(mCurrentType).top;
    const auto& members = mTop.members;

    // The own entry and the appended row are known before the list builds its rows.
    mOwnEntry = {};
    mOwnEntry.profile.fillFromOwnProfile();
    mOwnEntry.place = mTop.ownPlace;
    mOwnEntry.value = mTop.ownValue;
    mOwnEntry.isOwn = true;
    for (const Tops::PlayerInfo& member : members)
        if (member.place == mTop.ownPlace) {
            mOwnEntry.profile = member.profile;
            break;
        }
    mOwnRowAppended = mTop.ownPlace > kListedPlaces;

    UIElement* podium = ui_lib::empty::create("Top", {676.0f, 499.0f}, glm::vec2(0.0f));
    content->addChild(podium);
    for (size_t i = 0; i < std::min<size_t>(kPodiumPlaces, members.size()); ++i) {
        const Tops::PlayerInfo& member = members[i];
        UIElement* item = _createTopItem(member, member.place, member.place == mTop.ownPlace,
                                         static_cast<int64_t>(mTop.firstPlaceSince));
        item->setPos(member.place == 1   ? glm::vec2(0.0f, -125.0f)
                     : member.place == 2 ? glm::vec2(-180.0f, -117.0f)
                                         : glm::vec2(180.0f, -117.0f),
                     true);
        podium->addChild(item);
    }
    _addHeader(content);
    UIElement* reward = ui_lib::button::createIcon(
        "RewardBtn", ui_lib::button::Color::Color5, "button_icon_reward",
        [type = mCurrentType] {
            PopupPage::show(TopsRewardsPopup::getPageName(), Page::Params(type), nullptr);
        },
        {295.0f, -161.0f}, false);
    reward->addChild(UIPNotification::createForPossibility(kRewardPossibility, static_cast<int>(mCurrentType),
                                                           {23.0f, 0.0f}, 0.6f));
    content->addChild(reward);
    content->addChild(ui_lib::line::createHorizontal({0.0f, -20.0f}, 628.0f, 0xFFE6D0ACu, 1.0f));

    // With the own row pinned the list ends above its bottom panel, so no row
    // scrolls under it.
    const bool pinned = mTop.ownPlace == 0 || mTop.ownPlace > kPodiumPlaces;
    const float listBottom = pinned ? kContentHeight - panelBottomHeight() : kListTop + kListHeight;
    UIElement* list = ui_lib::empty::create("Scroller", {668.0f, listBottom - kListTop},
                                            {0.0f, (kListTop + listBottom - kContentHeight) * 0.5f});
    list->setZOrder(200);
    content->addChild(list);
    UIPDynamicScroller* dynamic = list->getProp<UIPDynamicScroller>();
    dynamic->setScrollType(UIPDynamicScroller::Vertical, 10);
    list->setEventHandler([alive = getLivenessToken(), this, list](unsigned propType, unsigned code,
                                                                   uint64_t) {
        if (!alive.expired() && propType == UIPDynamicScroller::kType && code == UIPDynamicScroller::Scrolled)
            _updateOwnPanels(list);
        return true;
    });
    dynamic->setup(
        [this](unsigned index) -> UIElement* {
            const size_t listed = static_cast<size_t>(index) + kPodiumPlaces;
            if (listed < mTop.members.size()) {
                const Tops::PlayerInfo& member = mTop.members[listed];
                const bool own = member.place == mTop.ownPlace;
                UIElement* row = _createScrollItem(member, own, mTop);
                if (own)
                    row->setTag(kOwnRowTag);
                return row;
            }
            return _createScrollItem(mOwnEntry, false, mTop);
        },
        [alive = getLivenessToken(), this](unsigned index) {
            Tops* live = Tops::get();
            if (alive.expired() || !live || live->getTopState(mCurrentType) != Tops::TopState::Loaded)
                return false;
            return static_cast<size_t>(index) + kPodiumPlaces <
                   mTop.members.size() + (mOwnRowAppended ? 1 : 0);
        },
        0, false);

    if (pinned) {
        for (const bool top : {true, false}) {
            UIElement* panel =
                ui_lib::image::create(top ? "PanelTop" : "PanelBottom", top ? "panel_top" : "panel_bottom",
                                      {0.0f, top ? 200.0f : 0.0f});
            panel->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
            panel->setZOrder(250);
            UIElement* row = _createScrollItem(mOwnEntry, true, mTop);
            row->setAlignAndAnchor(Align::BottomCenter, Align::BottomCenter);
            row->setPos({0.0f, top ? 0.0f : 16.0f}, true);
            panel->addChild(row);
            panel->setVisible(!top);
            content->addChild(panel);
        }
    }
    _updateOwnPanels(list);
}

void TopsPopup::_updateOwnPanels(UIElement* list) {
    UIPDynamicScroller* dynamic = list ? list->findProp<UIPDynamicScroller>() : nullptr;
    if (!dynamic)
        return;
    // Rows scrolled out are gone, so the walk covers the created ones only.
    for (int index = dynamic->getFirstIndex(); index <= dynamic->getLastIndex(); ++index) {
        UIElement* row = dynamic->findItem(index);
        if (!row || row->getTag() != kOwnRowTag)
            continue;
        const float rowY = row->getAbsCenter().y;
        for (const char* name : {"PanelTop", "PanelBottom"}) {
            UIElement* panel = getRoot()->getChildByPath((std::string(kContentPath) + "." + name).c_str());
            UIElement* pinned = panel ? panel->getChild("Empty") : nullptr;
            if (!pinned)
                continue;
            const float pinnedY = pinned->getAbsCenter().y;
            panel->setVisible(name[5] == 'T' ? rowY < pinnedY : rowY > pinnedY);
        }
        return;
    }
}

UIElement* TopsPopup::_createTopItem(const Tops::PlayerInfo& player, uint32_t place, bool own,
                                     int64_t firstPlaceSince) {
    const PlaceLook look = placeLook(place);
    const lib::PlaceColors colors = lib::placeColors(place);
    UIElement* item = ui_lib::empty::create("Empty", glm::vec2(0.0f), glm::vec2(0.0f));
    const lib::WreathInfo wreath{colors.wreathBackground, colors.wreath, look.wreathScale};
    UIElement* avatar =
        lib::createAvatar(avatarOf(player, own, 1.8f * look.wreathScale, {0.0f, 3.0f}), &wreath);
    avatar->getProp<UIPButton>()->setClickCallback([profile = player.profile] { showProfile(profile); });
    item->addChild(avatar);
    if (own) {
        UIElement* badge = ui_lib::image::create("player_badge", "player_badge", {7.0f, 11.0f});
        badge->setAlign(Align::TopRight);
        avatar->addChild(badge);
    }
    const ui_lib::text::Info style =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u | colors.name);
    if (place == 1) {
        const uint32_t days = api_tools::getSecondsSinceRecorded(firstPlaceSince) / kSecondsPerDay;
        if (static_cast<int64_t>(days) >= badgeDays()) {
            UIElement* badge = ui_lib::image::create("tops_badge", "tops_badge", {7.0f, 11.0f});
            badge->setAlign(Align::TopLeft);
            UIElement* text = ui_lib::empty::create("Days", glm::vec2(10.0f), {0.0f, -3.0f});
            text->setZOrder(1);
            const char* unit = localization::getString("IDS_COMMON_DAYS_SHORT", "");
            ui_tools::createTextWithShadow(text, String("%u%s", days, unit).data(), 12, {100.0f, 100.0f},
                                           0xFFFFF38Du, 1, "Tahoma-Bold", 1);
            badge->addChild(text);
            avatar->addChild(badge);
        }
    }
    UIElement* value = ui_lib::empty::create("Value", glm::vec2(10.0f), {0.0f, look.textY + 23.0f});
    UIElement* score = ui_lib::image::create("icon_score", "icon_score", glm::vec2(0.0f), 0.8f);
    score->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    value->addChild(score);
    UIElement* number = ui_lib::text::create("Text", lib::getValueText(player.value, mCurrentType).data(),
                                             {100.0f, -1.0f}, style, glm::vec2(0.0f), false);
    number->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    value->addChild(number);
    value->setSize({score->getSize().x + 5.0f + number->getSize().x, value->getSize().y});
    item->addChild(value);
    UIElement* name = nameText(player, 100.0f, style, {0.0f, look.textY});
    name->setAlignAndAnchor(Align::Center, Align::Center);
    item->addChild(name);
    return item;
}

UIElement* TopsPopup::_createScrollItem(const Tops::PlayerInfo& player, bool own, const Tops::TopInfo& top) {
    UIElement* row = ui_lib::empty::create("Empty", {668.0f, 68.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    UIElement* area = ui_lib::text_area::create2({586.0f, 62.0f}, {8.0f, 0.0f});
    area->setAlignAndAnchor(Align::CenterRight, Align::CenterRight);
    if (own)
        if (UIPImage* image = area->findProp<UIPImage>())
            image->setColor(0xFFE4FFEEu);
    row->addChild(area);
    UIElement* avatar = lib::createAvatar(avatarOf(player, own, 0.6f, {20.0f, 0.0f}), nullptr);
    avatar->getProp<UIPButton>()->setClickCallback([profile = player.profile] { showProfile(profile); });
    area->addChild(avatar);

    const ui_lib::text::Info placeStyle =
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF564E43u);
    UIElement* place = ui_lib::text::create("Place", player.place ? String("%u", player.place).data() : "",
                                            {100.0f, -1.0f}, placeStyle, {32.0f, 0.0f}, true);
    place->setAlign(Align::CenterLeft);
    for (const bool left : {true, false}) {
        UIElement* star = ui_lib::image::create("Star", "icon_text_star_white", {-8.0f, 0.0f});
        star->setAlign(left ? Align::CenterLeft : Align::CenterRight);
        place->addChild(star);
    }
    // On the row, left of the text area: the avatar begins the text area.
    row->addChild(place);

    UIElement* score = ui_lib::image::create("icon_score", "icon_score", {130.0f, 0.0f});
    score->setAlign(Align::CenterRight);
    UIElement* value = ui_lib::text::create(
        "Value", lib::getValueText(player.value, mCurrentType).data(), {100.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF282014u), {-7.0f, 0.0f}, false);
    value->setAnchor(Align::CenterLeft);
    value->setAlign(Align::CenterRight);
    score->addChild(value);
    if (own && top.ownYesterdayPlace != 0 && top.ownPlace != top.ownYesterdayPlace) {
        UIElement* arrow = ui_lib::image::create(
            "Arrow", top.ownPlace < top.ownYesterdayPlace ? "icon_arrow_up" : "icon_arrow_down",
            {-10.0f, 0.0f});
        arrow->setAnchor(Align::CenterRight);
        arrow->setAlign(Align::CenterLeft);
        score->addChild(arrow);
    }
    area->addChild(score);
    UIElement* name =
        nameText(player, 350.0f, ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF282014u),
                 {70.0f, 0.0f});
    name->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    area->addChild(name);
    if (own) {
        UIElement* badge = ui_lib::image::create("player_badge", "player_badge", {19.0f, 19.0f});
        badge->setAlign(Align::TopRight);
        row->addChild(badge);
    }
    return row;
}

bool TopsPopup::_updateQuestsMarkers() {
    Tops* tops = Tops::get();
    UIElement* root = getRoot();
    if (!tops || !root)
        return PopupPage::_updateQuestsMarkers();
    const bool shownHasReward = tops->hasReward(mCurrentType);
    // A tab with a reward, when the shown kind has none.
    const auto rewardTab = [&]() -> UIElement* {
        if (shownHasReward)
            return nullptr;
        for (int kind = 0; kind < static_cast<int>(TopType::Num); ++kind)
            if (tops->hasReward(TopType(kind)))
                if (UIElement* tab = root->findChild(_getTabName(TopType(kind))))
                    return tab;
        return nullptr;
    };
    bool handled = false;
    for (const ui_quests_markers::Info& info : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        if (info.kind != kRewardMarkerKind)
            continue;
        if (info.objectKey.first == kMarkRewardButton) {
            if (UIElement* button = shownHasReward ? root->findChild("RewardBtn") : nullptr) {
                ui_quests_markers::createMarkerElem(info.id, root, button, kMarkerDrawOrder,
                                                    ui_quests_markers::ClickNone);
                return true;
            }
        } else if (info.objectKey.first == kMarkRewardTab) {
            if (UIElement* tab = rewardTab()) {
                ui_quests_markers::createMarkerElem(info.id, root, tab, kMarkerDrawOrder,
                                                    ui_quests_markers::ClickOnce);
                handled = true;
            }
        }
    }
    return handled || PopupPage::_updateQuestsMarkers();
}

void TopsPopup::_initShowUIEffect() {
    _createUIEffect(
        "OpenPopup",
        {{"Screen.HaveResourcesPanel", {0.0f, 50.0f}},
         {"Screen.CloseBtn", {0.0f, 50.0f}},
         {"Screen.Skin", {-100.0f, 0.0f}, true}},
        [] {}, 0.0f);
}

void TopsPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {{"Screen.HaveResourcesPanel", {0.0f, -50.0f}},
                                  {"Screen.CloseBtn", {0.0f, -50.0f}},
                                  {"Screen.Skin", {0.0f, 0.0f}}});
}

void registerPopups() {
    static PopupCreator<TopsPopup> tops(TopsPopup::getPageName(), {2, 2});
    static PopupCreator<TopsRewardsPopup> rewards(TopsRewardsPopup::getPageName(), {0, 0});
    static PopupCreator<TopsUnitsPopup> units(TopsUnitsPopup::getPageName(), {0, 0});
}

} // namespace tops::ui
