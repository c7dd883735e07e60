#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/PlayerInfo/alliance_player.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace player_info::ui::lib {
namespace {

using gameAPI::resource::Type;

constexpr uint32_t kGoldFrameStage = 48;
constexpr uint32_t kAvatarsCount = 28;
constexpr size_t kBestCommanders = 4;
constexpr size_t kBestUnits = 7;

constexpr std::array<const char*, 18> kLanguageCodes = {"EN", "RU", "GR", "FR", "IT", "SP", "PR", "JP", "KR",
                                                        "CH", "ML", "IN", "CZ", "IR", "PL", "TH", "DT", "TR"};

struct BadgeLook {
    Type type;
    const char* icon;
    bool counted;
};
constexpr BadgeLook kBadges[] = {
    {Type::RatingArenaFirstPlaceBadge, "badge_rating_arena_first_place", true},
    {Type::BadgeAscendedPlus5Units, "badge_ascended_plus_5_units", true},
    {Type::BadgeAscendedPlus5Commanders, "badge_ascended_plus_5_commanders", true},
    {Type::BadgeLoginDaysInRow, "badge_login_days_in_row", true},
    {Type::BadgeCampaignDiff1, "badge_campaign_diff_1", false},
    {Type::BadgeCampaignDiff2, "badge_campaign_diff_2", false},
    {Type::BadgeCampaignDiff3, "badge_campaign_diff_3", false},
    {Type::BadgeCampaignDiff4, "badge_campaign_diff_4", false},
    {Type::BadgeCampaignDiff5, "badge_campaign_diff_5", false},
};

const BadgeLook* findBadge(Type type) {
    if (!gameAPI::resource::isBadge(type))
        return nullptr;
    for (const BadgeLook& look : kBadges)
        if (look.type == type)
            return &look;
    return nullptr;
}

ui_lib::text::Info boldText(Font::Size size, uint32_t color = 0xFFFFFFFFu) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    return style;
}

// Children follow, so the whole stays in proportion around the anchor.
void scaleAroundAnchor(UIElement* elem, float scale) {
    if (scale != 1.0f)
        elem->scaleToSize(elem->getSize() * scale, true);
}

} // namespace

ProfileInfo makeOwnProfileInfo() {
    ProfileInfo info;
    info.isOwn = true;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile)
        return info;
    PlayerAccount& account = profile->getAccount();
    info.accountId = account.getAccountId().data();
    info.displayName = account.getDisplayName();
    info.server = account.getServer().data();
    info.languageCode = languageCode(localization::getLanguage());
    info.avatar = static_cast<uint32_t>(account.getAvatarNum());
    info.level = profile->getPlayerLevel().getLevel();
    const gameAPI::Resources& resources = PlayerProfile::getResources();
    info.experience = resources.getAmount(Type::PlayerExp);
    if (const vip::api::VipFacts* vip = vip::api::VipFacts::get())
        info.vipLevel = vip->getLevel();
    info.overallPower = profile->getPower();
    if (const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get())
        info.basePower = base->getPower();
    if (const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get()) {
        info.hasCampaignPlace = true;
        info.stageIndex = campaign->getCurrentStageIndex();
        info.mission = static_cast<uint32_t>(campaign->getCurrentMissionIndex() + 1);
    }
    info.badges = resources_logic::api::getOwnedBadges(resources);
    if (const auto commanders = PlayerProfile::getCommandersInventory())
        info.commanders = commanders->getStrongestCommanders(kBestCommanders);
    info.units = PlayerProfile::getUnitsInventory().getStrongestEquippedUnits(kBestUnits);
    if (const alliances::api::AlliancePlayer* member = alliances::api::getOwnMember())
        info.alliance = member->getAlliance();
    return info;
}

ProfileInfo makeProfileInfo(const gameAPI::AlienProfile& profile) {
    ProfileInfo info;
    info.accountId = profile.getAccountId().data();
    info.displayName = profile.getName().data();
    info.server = profile.getServer().data();
    // A language the profile does not name is left out, not shown as "ZZ".
    if (profile.getLanguage() != localization::kNoLanguage)
        info.languageCode = languageCode(profile.getLanguage());
    info.avatar = profile.getAvatar();
    info.level = profile.getLevel();
    info.overallPower = profile.getAllUnitsPower();
    info.basePower = profile.getWarBasePower();
    info.hasCampaignPlace = profile.hasCampaignProgress();
    info.stageIndex = profile.getStageIndex();
    info.mission = profile.getMission();
    info.badges = resources_logic::api::getOwnedBadges(profile.getResources());
    if (const auto& commanders = profile.getCommanders())
        info.commanders = commanders->getStrongestAsHeld(kBestCommanders);
    // A squad of more than a profile holds came with a report; the cards
    // show the squad's limit, which the profile's frame holds.
    const std::vector<gameAPI::EquippedUnit>& units = profile.getUnits();
    info.units.assign(units.begin(), units.begin() + std::min(units.size(), kBestUnits));
    info.alliance = profile.getAllianceMember().getAlliance();
    return info;
}

const char* languageCode(int language) {
    return language >= 0 && static_cast<size_t>(language) < kLanguageCodes.size() ? kLanguageCodes[language]
                                                                                  : "ZZ";
}

const char* badgeIconName(Type type) {
    const BadgeLook* look = findBadge(type);
    return look ? look->icon : "badge_unit_faction_random";
}

bool isCountedBadge(Type type) {
    const BadgeLook* look = findBadge(type);
    return look && look->counted;
}

std::string avatarIconName(uint32_t number) {
    if (number == 0 || number > kAvatarsCount)
        return "icon_avatar_empty_tops";
    char name[32];
    std::snprintf(name, sizeof(name), "icon_avatar_%02u", number - 1);
    return name;
}

Type avatarFrameByStage(uint32_t stageIndex) {
    return stageIndex >= kGoldFrameStage ? Type::AvatarFrameCampaignDiff1 : Type::Num;
}

const char* avatarFrameIconName(Type frame) {
    return frame == Type::AvatarFrameCampaignDiff1 ? "avatar_frame_gold" : "avatar_frame_default";
}

UIElement* separator(float y) {
    UIElement* line = ui_lib::image::create("Separator", "_white_4x4_", {0.0f, y});
    line->getProp<UIPImage>()->setColor(0xFFE4CEAAu);
    line->setSize({757.0f, 2.0f});
    return line;
}

UIElement* switcher(const glm::vec2& pos, const char* titleKey, std::function<void(bool)> callback,
                    bool initialValue) {
    UIElement* back = ui_lib::image::create("Switcher", "switch_rect_bg_406x111", pos);
    UIElement* on =
        ui_lib::button::create("On", ui_lib::button::Type::Switcher, ui_lib::button::Color::Color0,
                               "IDS_COMMON_SWITCH_ON", nullptr, {49.0f, 3.0f});
    UIElement* off =
        ui_lib::button::create("Off", ui_lib::button::Type::Switcher, ui_lib::button::Color::Color3,
                               "IDS_COMMON_SWITCH_OFF", nullptr, {-49.0f, 3.0f});
    on->setVisible(initialValue);
    off->setVisible(!initialValue);
    // Only the visible button takes a tap, so each tap flips the value.
    auto flip = [on, off, callback = std::move(callback)] {
        const bool wasOn = on->isVisible();
        on->setVisible(!wasOn);
        off->setVisible(wasOn);
        if (callback)
            callback(!wasOn);
    };
    for (UIElement* button : {on, off}) {
        UIPButton* prop = button->getProp<UIPButton>();
        prop->setClickSound("ui_tumbler_options");
        prop->setClickCallback(flip);
        back->addChild(button);
    }
    // The white title stands above the panel, on the paper: it needs a dark
    // plate under it.
    UIElement* plate =
        ui_lib::text_area::createTinted("TitlePlate", {203.0f, 26.0f}, {0.0f, -44.0f}, 0xFF000000u, 0.6f);
    back->addChild(plate);
    UIElement* title = ui_lib::text::createLocalized("Title", titleKey, {200.0f, 22.0f},
                                                     boldText(Font::Size::S17), {0.0f, -44.0f}, true);
    title->setZOrder(plate->getZOrder() + 1);
    back->addChild(title);
    return back;
}

UIElement* iconButton(const char* name, int color, const char* icon, const char* key,
                      const glm::vec2& labelArea, uint32_t labelSize, std::function<void()> onClick,
                      const glm::vec2& pos) {
    UIElement* button = ui_lib::button::create(name, ui_lib::button::Type::Normal,
                                               ui_lib::button::Color(color), std::move(onClick), pos);
    button->addChild(ui_lib::image::create("Icon", icon, {-71.0f, 2.0f}));
    button->addChild(ui_lib::text::createLocalized("Label", key, labelArea, boldText(Font::Size(labelSize)),
                                                   {21.0f, -2.0f}, true));
    return button;
}

UIElement* badge(Type type, uint64_t amount, bool withBackground, float scale) {
    UIElement* holder = withBackground
                            ? ui_lib::image::create("Badge", "icon_achievement_back", glm::vec2(0.0f))
                            : ui_lib::empty::create("Badge", {100.0f, 100.0f}, glm::vec2(0.0f));
    holder->setSize({100.0f, 100.0f});
    holder->getProp<UIPHint>()->setContent(ui_lib::resources::hintFactory(type), 3, glm::vec2(0.0f),
                                           glm::vec2(0.0f));
    UIElement* icon = ui_lib::image::create("Icon", badgeIconName(type), glm::vec2(0.0f));
    icon->setZOrder(1);
    holder->addChild(icon);
    if (amount > 1 && isCountedBadge(type)) {
        UIElement* numberBack = ui_lib::image::create("NumberBkg", "badge_numbers_bkg", {0.0f, 26.0f});
        numberBack->setZOrder(2);
        holder->addChild(numberBack);
        UIElement* number = ui_lib::text::create("Amount", std::to_string(amount).c_str(), {40.0f, -1.0f},
                                                 boldText(Font::Size::S15), {0.0f, 26.0f}, true);
        number->setZOrder(3);
        holder->addChild(number);
    }
    scaleAroundAnchor(holder, scale);
    return holder;
}

UIElement* avatar(uint32_t number, Type frame, uint32_t level, const glm::vec2& pos, float scale) {
    UIElement* picture = ui_lib::image::create("Avatar", avatarIconName(number).c_str(), pos);
    UIElement* frameImage = ui_lib::image::create("Frame", avatarFrameIconName(frame), glm::vec2(0.0f));
    frameImage->setZOrder(1);
    picture->addChild(frameImage);
    UIElement* levelBack = ui_lib::image::create("LevelBg", "player_level_bg", {-22.0f, 36.0f});
    levelBack->setZOrder(2);
    levelBack->addChild(ui_lib::text::create("Value", std::to_string(level).c_str(), {46.0f, -1.0f},
                                             boldText(Font::Size::S15), glm::vec2(0.0f), true));
    picture->addChild(levelBack);
    scaleAroundAnchor(picture, scale * 0.8f);
    return picture;
}

UIElement* avatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale) {
    return avatar(profile.getAvatar(), avatarFrameByStage(profile.getStageIndex()), profile.getLevel(), pos,
                  scale);
}

} // namespace player_info::ui::lib
