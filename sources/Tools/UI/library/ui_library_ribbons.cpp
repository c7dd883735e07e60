#include "sources/Tools/UI/library/ui_library_ribbons.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace ui_lib {
namespace ui_library_ribbons {

UIElement* ribbonOf(const char* pattern, const glm::vec2& pos, float width, float minimum) {
    UIElement* ribbon = scaled_bg::create("Ribbon", pattern, {std::max(width, minimum), 94.0f}, pos);
    ribbon->setZOrder(2);
    return ribbon;
}

// The ribbon's title text: a key when it is one, else the text itself.
UIElement* titleText(const char* title, const glm::vec2& pos) {
    text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S45;
    const char* shown = title ? title : "";
    const bool isKey = std::string(ui_tools::localize(shown)) != shown;
    return isKey ? text::createLocalized("Text", shown, {500.0f, -1.0f}, style, pos, true)
                 : text::create("Text", shown, {500.0f, -1.0f}, style, pos, true);
}

void addStars(UIElement* text, bool grey) {
    const struct {
        const char* name;
        unsigned align, anchor;
    } stars[] = {{"LeftStar", 3, 5}, {"RightStar", 5, 3}};
    for (const auto& s : stars) {
        UIElement* star = image::create(s.name, "icon_text_star", {-10.0f, -5.0f});
        star->setAlign(s.align);
        star->setAnchor(s.anchor);
        if (grey)
            star->setSaturation(0.0f, false);
        text->addChild(star);
    }
}

} // namespace ui_library_ribbons

using namespace ui_library_ribbons;

UIElement* ribbon::create(const glm::vec2& pos, float width) {
    return ribbonOf("ribbon_%s", pos, width, 400.0f);
}

UIElement* ribbon::createTorn(const glm::vec2& pos, float width) {
    return ribbonOf("torn_ribbon_%s", pos, width, 500.0f);
}

UIElement* title::createWithStars(const char* title, bool withStars, const glm::vec2& pos) {
    UIElement* text = titleText(title, {0.0f, -10.0f});
    UIElement* holder = ribbon::create(pos, text->getSize().x + 140.0f + (withStars ? 60.0f : 0.0f));
    holder->addChild(text);
    if (withStars)
        addStars(text, false);
    return holder;
}

UIElement* ribbon::createWithText(const char* title, bool withStars, const glm::vec2& pos) {
    UIElement* text = titleText(title, {3.0f, -10.0f});
    UIElement* holder = createTorn(pos, text->getSize().x + 180.0f + (withStars ? 60.0f : 0.0f));
    holder->addChild(text);
    if (withStars)
        addStars(text, true);
    return holder;
}

bool fadeOut(UIElement* elem, float fromAlpha, float duration) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(elem, -1);
    if (!wrapper) {
        UIElement::destroyElement(elem);
        return false;
    }
    wrapper->setFlag(UIAffectorsWrapper::FLAG_DESTROY_ELEMENT, true);
    wrapper->addAffector(new AlphaUIAffector(false, true, 1, 0.0f, duration, fromAlpha, 0.0f));
    elem->getProp<UIPImage>()->setAdditive(true);
    return true;
}

float approach(float current, float target, float step) {
    if (current == target)
        return target;
    const float by = std::fabs(step);
    return current < target ? std::min(current + by, target) : std::max(current - by, target);
}

void notifyRequestError(int kind) {
    if (kind == 1)
        InGameNotification::show(ui_tools::localize("IDS_SHOPS_IS_BUSY"));
    else if (kind == 2)
        InGameNotification::show(ui_tools::localize("IDS_APP_BAD_CONNECTION_TEXT"));
}

} // namespace ui_lib

namespace ui_tools {
namespace ui_library_opened_by_campaign {

constexpr unsigned kConfigCount = 71;
constexpr unsigned kParamCount = 31;

const char* const kCategoryKeys[3] = {"missions_for_unlock_rectuit_tabs", "missions_for_show_events_buttons",
                                      "missions_for_show_hud_buttons"};
const char* const kParamKeys[kParamCount] = {"recruit_unlock_heroes",
                                             "recruit_unlock_commanders",
                                             "recruit_unlock_equip",
                                             "recruit_unlock_medals",
                                             "recruit_unlock_emblems",
                                             "military_training",
                                             "recon_ops",
                                             "battle_pass_units",
                                             "battle_pass_oil",
                                             "battle_pass_vip",
                                             "battle_pass_gold",
                                             "summon_event",
                                             "activity_event",
                                             "activity_event_summon",
                                             "newbie_tournament",
                                             "hide_button_before_mission_profile",
                                             "hide_button_before_mission_gold",
                                             "hide_button_before_mission_money",
                                             "hide_button_before_mission_steel",
                                             "hide_button_before_mission_supply",
                                             "hide_button_before_mission_activity_reward",
                                             "hide_button_before_mission_fast_reward",
                                             "hide_button_before_mission_special_offer",
                                             "hide_button_before_mission_mail",
                                             "hide_button_before_mission_storage",
                                             "hide_button_before_mission_quests",
                                             "hide_button_before_mission_shop",
                                             "hide_button_before_mission_army",
                                             "hide_button_before_mission_battle",
                                             "hide_button_tapjoy",
                                             "hide_button_before_mission_vip"};

struct Setting {
    int stage = 0;
    int mission = 0;
    int order = 0;
    bool present = false;
};

std::map<unsigned, Setting>& cache() {
    static std::map<unsigned, Setting> settings;
    return settings;
}

const char* categoryKey(OpenedByCampaignCategory category) {
    if (int(category) < 0 || category >= OpenedByCampaignCategory::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "OpenedByCampaignCategory"
                                " enum value!!!",
                               "value '%d'", int(category));
        return "";
    }
    return kCategoryKeys[int(category)];
}

bool reached(const Setting& setting) {
    const auto* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionReached(uint32_t(setting.stage - 1), uint32_t(setting.mission));
}

} // namespace ui_library_opened_by_campaign

using namespace ui_library_opened_by_campaign;

unsigned getOpenedByCampaignIndex(int config, OpenedByCampaignParam param,
                                  OpenedByCampaignCategory category) {
    TOLMAR_SOFT_ASSERT((unsigned)config < kConfigCount);
    TOLMAR_SOFT_ASSERT((unsigned)param < kParamCount);
    TOLMAR_SOFT_ASSERT((unsigned)category < (unsigned)OpenedByCampaignCategory::Num);
    return unsigned(config) + unsigned(param) * kConfigCount +
           unsigned(category) * kConfigCount * kParamCount;
}

const char* getOpenedByCampaignParamName(OpenedByCampaignParam param) {
    if (int(param) < 0 || param >= OpenedByCampaignParam::Num) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "OpenedByCampaignParam"
                                " enum value!!!",
                               "value '%d'", int(param));
        return "";
    }
    return kParamKeys[int(param)];
}

OpenedByCampaignParam toOpenedByCampaignParam(int kind) {
    static const int kTable[11] = {5, 6, 7, 8, 9, 11, 12, 13, 14, 14, 10};
    return kind >= 0 && kind < 11 ? OpenedByCampaignParam(kTable[kind]) : OpenedByCampaignParam::Num;
}

bool getOpenedByCampaign(int config, OpenedByCampaignParam param, OpenedByCampaignCategory category,
                         int* order) {
    const unsigned index = getOpenedByCampaignIndex(config, param, category);
    const auto found = cache().find(index);
    if (found != cache().end()) {
        if (!found->second.present)
            return true;
        if (order)
            *order = found->second.order;
        return reached(found->second);
    }
    // An entry the config leaves out is open from the start, unordered.
    std::optional<config::OptionalKeys> optional(std::in_place);
    const plist::Elem entry = plist::Elem(config::get(unsigned(config)))
                                  .getElem(categoryKey(category))
                                  .getElem(getOpenedByCampaignParamName(param));
    if (!entry.isValid())
        return true;
    Setting setting;
    setting.order = entry.getElem("order").getInt(0);
    optional.reset();
    setting.stage = entry.getElem("stage").getInt(0);
    setting.mission = entry.getElem("mission").getInt(0);
    setting.present = true;
    cache()[index] = setting;
    if (order)
        *order = setting.order;
    return reached(setting);
}

namespace testing {

void forgetOpenedByCampaign() {
    cache().clear();
}

} // namespace testing

} // namespace ui_tools
