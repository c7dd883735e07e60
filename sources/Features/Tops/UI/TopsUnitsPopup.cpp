#include "sources/Features/Tops/UI/TopsUnitsPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Features/Tops/UI/tops_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace tops::ui {
namespace {

using Align = UIElement::Align;
using api::Tops;

constexpr size_t kShownMembers = 5;
constexpr uint32_t kWreathPlaces = 3;
constexpr float kFirstRowY = 78.0f;
constexpr float kRowStep = 82.0f;

} // namespace

bool TopsUnitsPopup::_validateCreationParam(Params& params) {
    if (!params.holds<PageInfo>())
        return false;
    mPageInfo = params.getValue<PageInfo>();
    return true;
}

void TopsUnitsPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(player_info::ui::lib::kAtlases);
    _addAtlases({"tops"});
}

void TopsUnitsPopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(ui_lib::skin::create({616.0f, 529.0f}, glm::vec2(0.0f), 2));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::create({587.0f, 491.0f}));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_TOPS_UNITS_POPUP_TITLE"));
    ui_tools::clearParents();

    const Tops* tops = Tops::get();
    if (!tops)
        return;
    const Tops::TopInfo& top = tops->getTopData(mPageInfo.type).top;
    if (mPageInfo.milestoneIndex >= top.milestones.size())
        return;
    const auto& members = top.milestones[mPageInfo.milestoneIndex].members;
    const size_t shown = std::min(members.size(), kShownMembers);
    for (size_t i = 0; i < shown; ++i) {
        const uint32_t place = static_cast<uint32_t>(i + 1);
        const float y = kFirstRowY + kRowStep * float(i);
        UIElement* row = _createScrollItem(members[i], place, place == top.ownPlace);
        row->setPos({0.0f, y}, true);
        paper->addChild(row);
        if (i + 1 == shown)
            continue;
        UIElement* line = ui_lib::image::create("Separator", "_white_4x4_", {0.0f, y + 70.0f});
        line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
        line->setSize({549.0f, 2.0f});
        line->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
        paper->addChild(line);
    }
}

UIElement* TopsUnitsPopup::_createScrollItem(const Tops::MilestoneMember& member, uint32_t place,
                                             bool highlighted) {
    UIElement* row = ui_lib::empty::create("Empty", {550.0f, 82.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    UIElement* area = ui_lib::text_area::create2({487.0f, 62.0f}, {35.0f, 0.0f});
    area->setAlignAndAnchor(Align::TopCenter, Align::TopCenter);
    if (highlighted)
        if (UIPImage* image = area->findProp<UIPImage>())
            image->setColor(0xFFE4FFEEu);
    row->addChild(area);

    const lib::PlaceColors colors = lib::placeColors(place);
    lib::AvatarInfo avatar;
    avatar.avatar = member.profile.getAvatar();
    avatar.frameKind =
        static_cast<uint32_t>(player_info::ui::lib::avatarFrameByStage(member.profile.getStageIndex()));
    avatar.level = member.profile.getLevel();
    avatar.scale = 0.6f;
    avatar.position = {20.0f, 0.0f};
    const lib::WreathInfo wreath{colors.wreathBackground, colors.wreath, 0.35f};
    UIElement* image = lib::createAvatar(avatar, place <= kWreathPlaces ? &wreath : nullptr);
    image->getProp<UIPButton>()->setClickCallback([profile = member.profile] {
        PopupPage::show("AnotherPlayerInfoPopup",
                        Page::Params(player_info::ui::lib::makeProfileInfo(profile)), nullptr);
    });
    area->addChild(image);

    UIElement* number = ui_lib::text::create(
        "Place", String("%u", place).data(), {100.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF564E43u), {22.0f, 0.0f}, true);
    number->setAlign(Align::CenterLeft);
    for (const bool left : {true, false}) {
        UIElement* star = ui_lib::image::create("Star", "icon_text_star_white", {-8.0f, 0.0f});
        star->setAlign(left ? Align::CenterLeft : Align::CenterRight);
        number->addChild(star);
    }
    // On the row, left of the text area the avatar begins.
    row->addChild(number);

    const uint32_t nameColor = place <= kWreathPlaces ? colors.name : 0x282014u;
    // Other players' names are shown as written.
    UIElement* name = ui_lib::text::create(
        "Name", "", {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaBold, Font::Size::S17, 0xFF000000u | nameColor),
        {80.0f, -10.0f}, false);
    name->getProp<UIPText>()->setPlainText(member.profile.getName().data());
    name->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    area->addChild(name);
    UIElement* date = ui_lib::text::create(
        "Date", ui_tools::dateToString(static_cast<int64_t>(member.timestamp), true).data(), {300.0f, -1.0f},
        ui_lib::text::style(Font::Name::TahomaRegular, Font::Size::S15, 0xFF006789u), {80.0f, 10.0f}, false);
    date->setAlignAndAnchor(Align::CenterLeft, Align::CenterLeft);
    area->addChild(date);
    return row;
}

} // namespace tops::ui
