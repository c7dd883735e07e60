#include "sources/Tools/UI/library/ui_library_hints.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/page_hooks.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/shop_links.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_quests.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstring>
#include <string>

namespace ui_lib {
namespace ui_library_hints {

constexpr uint32_t kTitleColor = 0xFFFFFF9Fu;
constexpr uint32_t kSeparatorColor = 0xFFE6D0ACu;
constexpr float kMaxTextLines = 8.0f;
constexpr uint32_t kLinkColor = 0xFF48C1FFu;
constexpr uint32_t kVipColor = 0xFF006789u;
// The summon popup's tab each link selects.
constexpr gameAPI::SummonFeatureType kSummonEquips = gameAPI::SummonFeatureType::Equips;
constexpr gameAPI::SummonFeatureType kSummonMedals = gameAPI::SummonFeatureType::Medals;
constexpr gameAPI::SummonFeatureType kSummonBoosts = gameAPI::SummonFeatureType::Amplifiers;

const char* localizedOrAsIs(const char* text) {
    return localization::hasString(text) ? ui_tools::localize(text) : text;
}

text::Info blockStyle(Font::Size size, uint32_t color) {
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    return style;
}

// The surrounding text's style: its font size and colour.
text::Info surroundingStyle(UIPText* around, Font::Size fallback) {
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = fallback;
    if (around) {
        const Font::Size size = text::toFontSize(around->getFontSize());
        if (size != Font::Size::Num)
            style.size = size;
        style.color = around->getColor();
    }
    return style;
}

// Every built-in template is made with the default align and anchor at 0.
struct ZeroDefaults {
    ZeroDefaults() : align(ui_tools::getDefaultAlign()), anchor(ui_tools::getDefaultAnchor()) {
        ui_tools::setDefaultAlign(0);
        ui_tools::setDefaultAnchor(0);
    }
    ~ZeroDefaults() {
        ui_tools::setDefaultAlign(align);
        ui_tools::setDefaultAnchor(anchor);
    }
    unsigned align;
    unsigned anchor;
};

UIElement* makeButton(UIElement* elem, std::function<void()> onClick) {
    if (elem)
        elem->getProp<UIPButton>()->setClickCallback(std::move(onClick));
    return elem;
}

UIElement* localizedLink(const char* key, const text::Info& style, const glm::vec2& area,
                         const glm::vec2& pos, bool centred, std::function<void()> onClick) {
    return makeButton(text::createLocalized(key, area, style, pos, centred), std::move(onClick));
}

std::function<void()> showPopupWith(const char* name, const UniParam<1024u>& param) {
    return [name, param] { pages::showPopup(name, param); };
}

using Ability = vip::api::VipFacts::LevelAbility;

struct VipLink {
    const char* name;
    Ability ability;
};

constexpr VipLink kVipLinks[] = {
    {"vip_link_daily", Ability::DailyQuestVipReward},
    {"vip_link_weekly", Ability::WeeklyQuestVipReward},
    {"vip_link_campaign", Ability::CampaignQuestVipReward},
    {"vip_link_bootcamp", Ability::BootcampVipReward},
    {"vip_link_daily_login", Ability::DailyLoginVipReward},
    {"vip_link_idle_quest", Ability::IdleQuestVipReward},
    {"vip_link_fast_reward", Ability::FastReward},
};

// The level the VIP popup opens at: the ability's first level when that is
// not below the player's; for fast rewards, the first level from the
// player's on that has them; else the player's.
unsigned vipLinkLevel(Ability ability) {
    using Vip = vip::api::VipFacts;
    const auto* vip = Vip::get();
    const unsigned current = vip ? vip->getLevel() : 0;
    if (ability == Ability::FastReward) {
        for (unsigned level = current; level <= Vip::getMaxLevel(); ++level)
            if (Vip::isAbilityAvailable(ability, level))
                return level;
        return current;
    }
    const unsigned start = Vip::getAbilityStartLevel(ability, 1);
    return start >= current ? start : current;
}

UIElement* vipLink(const char* name, UIPText*) {
    for (const VipLink& link : kVipLinks) {
        if (std::strcmp(link.name, name) != 0)
            continue;
        const Ability ability = link.ability;
        text::Info style = blockStyle(Font::Size::S17, kVipColor);
        style.underline = true;
        UIElement* elem =
            text::createLocalized("IDS_VIP_VIP", glm::vec2(200.0f, -1.0f), style, glm::vec2(0.0f), true);
        return makeButton(
            elem, [ability] { pages::showPopup("VipInfoPopup", UniParam<1024u>(vipLinkLevel(ability))); });
    }
    return nullptr;
}

unsigned tokenSeconds() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t tokens =
        profile ? profile->getResourceAmount(gameAPI::resource::Type::RatingArenaAttackToken) : 0;
    if (tokens >= neighbour_values::getAttackTokenLimit())
        return 0;
    return neighbour_values::getSecondsUntilNextAttackToken();
}

UIElement* tokenTimer(UIPText* around) {
    UIElement* elem = text::create("", glm::vec2(350.0f, -1.0f), surroundingStyle(around, Font::Size::S17),
                                   glm::vec2(0.0f), false);
    if (elem)
        elem->getProp<UIPTimer>()->start(tokenSeconds, nullptr);
    return elem;
}

UIElement* serviceLink(UIPText* around) {
    text::Info style = button::getLabelInfo();
    style.color = kLinkColor;
    if (around) {
        const Font::Size size = text::toFontSize(around->getFontSize());
        if (size != Font::Size::Num)
            style.size = size;
    }
    return button::createTextLink(pages::serviceNameKey(), {}, glm::vec2(350.0f, -1.0f), glm::vec2(0.0f),
                                  service_link::getAuthorizationCallback(), &style);
}

void pointAtMedalsBuilding() {
    if (!ui_lib::quests::gotoModeMapBuilding(campaign::api::CampaignFacts::get()))
        pages::updateActivePageQuestsMarkers();
}

UIElement* summonLink(const char* key, UIPText* around, gameAPI::SummonFeatureType value) {
    return localizedLink(key, surroundingStyle(around, Font::Size::S17), glm::vec2(350.0f, -1.0f),
                         glm::vec2(0.0f, 4.0f), false, showPopupWith("SummonPopup", UniParam<1024u>(value)));
}

} // namespace ui_library_hints

using namespace ui_library_hints;

hint::Factory hint::hintFactory(const char* title, const char* text, const Params& params) {
    std::string titleCopy = title ? title : "";
    std::string textCopy = text ? text : "";
    return
        [titleCopy, textCopy, params] { return title::create(titleCopy.c_str(), textCopy.c_str(), params); };
}

UIElement* title::create(const char* title, const char* text, const Params& params, float width) {
    UIElement* holder = empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    fill(holder, title, text, params, Font::Size::S15, width);
    return holder;
}

void title::fill(UIElement* holder, const char* title, const char* text, const Params& params,
                 Font::Size textSize, float width) {
    if (!holder)
        return;
    const float w = width > 0.0f ? width : kDefaultWidth;
    const bool hasTitle = title && *title;
    const bool hasText = text && *text;
    float y = 0.0f;
    if (hasTitle) {
        UIElement* elem = text::create("Title", localizedOrAsIs(title), glm::vec2(w, -1.0f),
                                       blockStyle(Font::Size::S17, kTitleColor), glm::vec2(0.0f), false);
        if (elem) {
            holder->addChild(elem);
            elem->setAlignAndAnchor(0, 0);
            elem->setPos(glm::vec2(0.0f), true);
            y = elem->getSize().y;
        }
    }
    if (hasTitle && hasText) {
        UIElement* line = image::create("Image", "text_area_3_c", glm::vec2(0.0f, y + 10.0f), 1.0f);
        line->getProp<UIPImage>()->setColor(kSeparatorColor);
        line->setAlpha(0.2f, false);
        line->setSize(glm::vec2(w, 2.0f));
        line->setAlignAndAnchor(0, 0);
        holder->addChild(line);
        y += 22.0f;
    }
    if (hasText) {
        const bool known = localization::hasString(text);
        const std::string shown = !known           ? std::string(text)
                                  : params.empty() ? std::string(ui_tools::localize(text))
                                                   : ui_tools::localizeWithParams(text, params);
        text::Info style = blockStyle(textSize, 0xFFFFFFFFu);
        style.lineAlignment = 1;
        // A description wraps: on one line a long one would shrink past reading.
        UIElement* elem =
            text::create("Text", shown.c_str(), glm::vec2(w, -kMaxTextLines), style, glm::vec2(0.0f), false);
        if (elem) {
            holder->addChild(elem);
            elem->setAlignAndAnchor(0, 0);
            elem->setPos(glm::vec2(0.0f, y), true);
            y += elem->getSize().y + (hasTitle ? 5.0f : 0.0f);
        }
    }
    holder->setSize(glm::vec2(w, y));
}

std::function<void()> service_link::getAuthorizationCallback() {
    return [] {
        pages::authorize([](bool accountChanged, bool) {
            if (accountChanged)
                page_hooks::restartGame(gameAPI::context::Result::OK, nullptr, "");
        });
    };
}

UIElement* _createBuiltInTemplElem(const char* name, UIPText* around) {
    if (!name)
        return nullptr;
    const ZeroDefaults zeroDefaults;
    const std::string n = name;
    if (n == "service_link")
        return serviceLink(around);
    if (n == "get_medals_link")
        return localizedLink("IDS_MEDALS_UPGRADE_EMPTY_LINK", blockStyle(Font::Size::S17, 0xFFFFFFFFu),
                             glm::vec2(350.0f, -1.0f), glm::vec2(0.0f), true, pointAtMedalsBuilding);
    if (n.rfind("vip_link_", 0) == 0)
        return vipLink(name, around);
    if (n == "arena_shop_link")
        return localizedLink("IDS_SHOPS_TAB_ARENA", blockStyle(Font::Size::S20, 0xFFFFFFFFu),
                             glm::vec2(350.0f, -1.0f), glm::vec2(0.0f), true, &shop_links::openSoftArena);
    if (n == "summon_boosts_link")
        return summonLink("IDS_BUILDINGS_MODIFY_EQUIP_HELP_DESC_LINK", around, kSummonBoosts);
    if (n == "summon_medals_link")
        return summonLink("IDS_CAMPAIGN_FACTION_HELP_TEXT_LINK", around, kSummonMedals);
    if (n == "summon_equips_link")
        return summonLink("IDS_ARENA_SINGLE_LEAGUE_HELP_TEXT_LINK", around, kSummonEquips);
    if (n == "rating_arena_token_timer")
        return tokenTimer(around);
    if (n == "colorfull_tier")
        return empty::create("colorfull_tier", glm::vec2(10.0f), glm::vec2(0.0f));
    return nullptr;
}

} // namespace ui_lib
