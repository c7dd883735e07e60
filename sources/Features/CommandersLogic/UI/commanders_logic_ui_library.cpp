#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"

#include <algorithm>
#include <string>
#include <utility>

namespace commanders_logic::ui::lib {
namespace {

using gameAPI::Commander;
using Name = Commander::Name;
using Tier = Commander::Tier;

constexpr int kCommanderKind = 2;
constexpr float kHintScale = 0.75f;
constexpr float kHalfPortraitScale = 0.5f;
constexpr uint32_t kBlackRgb = 0x000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOwnTeamBack = 0xFF00FF78u;
constexpr uint32_t kEnemyTeamBack = 0xFFFF0000u;
constexpr int kFirstStarTier = 10;
constexpr int kAscendedPlus = 15;
constexpr int kNumberedStarTier = 21;
constexpr float kStarsX[] = {-96.0f, -66.0f, -36.0f, -6.0f, 24.0f};
// The empty slot's layout, drawn at 7/10 of a 350-point design.
constexpr float kSlotGlowY = -225.0f / 7.0f;

Name clampName(Name name) {
    return static_cast<int>(name) >= 0 && name < Name::Num ? name : Name(0);
}

Tier clampTier(Tier tier) {
    return static_cast<int>(tier) >= 0 && tier < Tier::Num ? tier : Tier::Common;
}

uint32_t tierNumber(Tier tier) {
    return static_cast<uint32_t>(tier);
}

ui_lib::text::Info textStyle(Font::Name font, Font::Size size, uint32_t color, bool shadow) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

UIElement* addImage(UIElement* parent, const char* name, const std::string& image, const glm::vec2& pos,
                    float scale, int zOrder) {
    UIElement* elem = ui_lib::image::create(name, image.c_str(), pos, scale);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

void tint(UIElement* elem, uint32_t rgb, float alpha = 1.0f) {
    elem->getProp<UIPImage>()->setColor(0xFF000000u | rgb);
    if (alpha != 1.0f)
        elem->setAlpha(alpha, true);
}

// The badge's hint, only on cards large enough to be touched.
void addHint(UIElement* badge, float scale, const std::string& title, const std::string& text) {
    if (scale < kHintScale)
        return;
    badge->getProp<UIPHint>()->setContent(ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {}), 1,
                                          glm::vec2(0.0f, 8.0f), glm::vec2(0.0f));
}

UIElement* container(const char* name, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* elem = ui_lib::empty::create(name, size, pos);
    elem->setZOrder(3);
    return elem;
}

UIElement* scaled(UIElement* elem, float scale) {
    elem->scaleToSize(elem->getSize() * scale, true);
    return elem;
}

void addPlusBadges(UIElement* card, Tier tier) {
    const char* badge = units_logic::ui::lib::getPlusBadgeImage(tierNumber(tier));
    if (!badge)
        return;
    const std::string plus = badge;
    addImage(card, "PlusTop", plus, glm::vec2(91.0f, -150.0f), 1.0f, 2);
    UIElement* bottom = addImage(card, "PlusBottom", plus, glm::vec2(-92.0f, 149.0f), 1.0f, 2);
    bottom->getProp<UIPImage>()->setFlipX(true);
    bottom->getProp<UIPImage>()->setFlipY(true);
}

void addStars(UIElement* card, Tier tier) {
    const int number = static_cast<int>(tier);
    if (number < kFirstStarTier)
        return;
    if (number >= kNumberedStarTier) {
        UIElement* star = addImage(card, "Star", "star_rate_us", glm::vec2(-100.0f, 95.0f), 0.85f, 3);
        UIElement* shadow = addImage(star, "Shadow", "star_rate_us", glm::vec2(0.0f, 2.0f), 0.85f, -1);
        tint(shadow, kBlackRgb, 0.5f);
        const std::string count = std::to_string(number - kAscendedPlus);
        star->addChild(ui_lib::text::create(count.c_str(), glm::vec2(100.0f, -1.0f),
                                            textStyle(Font::Name::TahomaBold, Font::Size::S35, kWhite, true),
                                            glm::vec2(0.0f, 5.0f), true));
        return;
    }
    UIElement* stars = ui_lib::empty::create("Stars", glm::vec2(10.0f), glm::vec2(0.0f, 114.0f));
    card->addChild(stars);
    const bool grade = number > kAscendedPlus;
    const int lit = grade ? number - kAscendedPlus : number == kAscendedPlus ? 0 : number - 9;
    for (int i = 0; i < 5; ++i) {
        UIElement* star = addImage(stars, "Star", grade ? "star_level_grade" : "star_level_yellow",
                                   glm::vec2(kStarsX[i], 0.0f), 0.65f, 2);
        if (i >= lit)
            tint(star, kBlackRgb, 0.5f);
    }
}

void addLevelPlate(UIElement* card, uint32_t level) {
    UIPLocalizable::FormatParam levelParam;
    levelParam.tag = "&level";
    levelParam.value = std::to_string(level);
    UIElement* plate = addImage(card, "LevelBkg", "card_level_bkg", glm::vec2(1.0f, 156.0f), 1.0f, 1);
    plate->addChild(ui_lib::text::createLocalized(
        "IDS_COMMON_LEVEL", {levelParam}, glm::vec2(115.0f, -1.0f),
        textStyle(Font::Name::TahomaBold, Font::Size::S35, kWhite, true), glm::vec2(-11.0f, -2.0f), true));
}

void addFrontBadges(UIElement* card, const CommanderInfo& info, float scale) {
    const gameAPI::Unit::Type type = Commander::getSpecialization(info.name);
    UIElement* typeBadge = addImage(card, "Type", units_logic::ui::lib::getTypeBadgeImage(type),
                                    glm::vec2(-99.0f, -83.0f), 1.0f, 2);
    addHint(typeBadge, scale, localization_tool::getLocalizedName(type, kCommanderKind),
            localization_tool::getLocalizedHint(type, kCommanderKind));
    if (Commander::isSpecialCommander(info.name)) {
        UIElement* special =
            addImage(card, "Special", "badge_special_unit", glm::vec2(-99.0f, -18.0f), 0.6f, 2);
        addHint(special, scale, "IDS_COMMANDERS_SPECIAL_BADGE", "IDS_UNITS_SPECIAL_BADGE_HINT");
    }
    card->addChild(orderCard(Commander::getAbilityType(info.name), glm::vec2(69.0f, 128.0f), 1.0f));
}

bool isOwnTeamAbility(gameAPI::AbilityType ability) {
    return gameAPI::AbilityCommon::isPositive(ability);
}

} // namespace

const glm::vec2 CARD_SIZE{240.0f, 358.0f};

CommanderInfo::CommanderInfo(Name name_, Tier tier_, uint32_t level_)
    : name(clampName(name_)), tier(clampTier(tier_)), level(std::min(level_, Commander::cfg_MaxLevel(tier))) {
}

CommanderInfo::CommanderInfo(Name name_, KindTier kindTier) : name(clampName(name_)) {
    if (kindTier == KindTier::Highest) {
        tier = clampTier(Commander::getMaxTier(name));
        level = Commander::cfg_MaxLevel(tier);
    }
}

CommanderInfo::CommanderInfo(const gameAPI::RewardItem::CommanderInfo& reward)
    : name(clampName(reward.name)), tier(clampTier(reward.tier)) {}

CommanderInfo::CommanderInfo(const Commander* _commander) {
    if (!TOLMAR_SOFT_ASSERT(_commander && "WTF!? _commander is nullptr!"))
        return;
    name = _commander->getName();
    tier = _commander->getTier();
    level = _commander->getLevel();
    commander = std::make_shared<Commander>(*_commander);
}

UIElement* card(const std::shared_ptr<Commander>& commander, bool showLevel, const glm::vec2& pos,
                float scale) {
    return card(commander.get(), showLevel, pos, scale);
}

UIElement* card(const Commander* commander, bool showLevel, const glm::vec2& pos, float scale) {
    return _card(CommanderInfo(commander), showLevel, pos, scale);
}

UIElement* _card(const CommanderInfo& info, bool showLevel, const glm::vec2& pos, float scale) {
    UIElement* root = container("CommanderCard", CARD_SIZE, pos);
    const bool halfPortrait = !info.isBack && scale <= kHalfPortraitScale;
    const std::string portrait =
        info.isBack
            ? std::string("icon_commander_card_back_blue")
            : std::string("icon_card_") + Commander::nameToString(info.name) + (halfPortrait ? "_05x" : "");
    UIElement* face = addImage(root, "Card", portrait, glm::vec2(0.0f), 1.0f, 0);
    if (halfPortrait)
        face->setSize(face->getSize() * 2.0f);
    addImage(face, "Bkg", units_logic::ui::lib::getCardBkgImage(tierNumber(info.tier)), glm::vec2(0.0f), 1.0f,
             -1);
    addPlusBadges(root, info.tier);
    const gameAPI::Unit::Faction faction = Commander::getFactionByName(info.name);
    UIElement* badge = addImage(root, "Faction", units_logic::ui::lib::getFactionBadgeImage(faction),
                                glm::vec2(-99.0f, -155.0f), 0.92f, 2);
    addHint(badge, scale, localization_tool::getLocalizedName(faction, kCommanderKind),
            localization_tool::getLocalizedHint(faction, kCommanderKind));
    if (!info.isBack)
        addFrontBadges(root, info, scale);
    addStars(root, info.tier);
    if (showLevel)
        addLevelPlate(root, info.level);
    return scaled(root, scale);
}

UIElement* cardShirt(Tier tier, const glm::vec2& pos, float scale, float rotation) {
    UIElement* shirt = ui_lib::image::create("commander_card_shirt", pos, scale);
    UIPImage* image = shirt->getProp<UIPImage>();
    image->setRotation(rotation);
    image->setColor(units_logic::ui::lib::getRarityColor(tierNumber(tier), false));
    return shirt;
}

UIElement* cardBack(Tier tier, const glm::vec2& pos, gameAPI::Unit::Faction faction, float scale) {
    UIElement* root = container("UnitCardShirt", CARD_SIZE, pos);
    root->getProp<UIPImage>()->setMaterial("icon_commander_card_back_blue", false);
    addImage(root, "Bkg", units_logic::ui::lib::getCardBkgImage(tierNumber(tier)), glm::vec2(0.0f), 1.0f, -1);
    if (static_cast<int>(faction) >= 0 && faction <= gameAPI::Unit::Faction::Random)
        addImage(root, "Faction", units_logic::ui::lib::getFactionBadgeImage(faction),
                 glm::vec2(-100.0f, -156.0f), 0.5f, 1);
    return scaled(root, scale);
}

UIElement* emptySlotCard(unsigned slot, const glm::vec2& pos, float scale) {
    UIElement* root = ui_lib::image::create("icon_card_bkg_crude", pos, 1.0f);
    tint(root, kBlackRgb, 0.5f);
    UIElement* glow = ui_lib::glow::create(glm::vec2(0.0f, kSlotGlowY), 0xFF00DEFFu, 4000.0f / 7.0f, 0.3f);
    glow->setAlpha(0.5f, true);
    glow->setZOrder(1);
    root->addChild(glow);
    UIElement* stripe =
        addImage(root, "Image", "stripe_commanders_white", glm::vec2(0.0f, kSlotGlowY), 10.0f / 7.0f, 2);
    stripe->setAlpha(0.3f, true);
    const std::string number = std::to_string(slot);
    UIElement* text = ui_lib::text::create(number.c_str(), glm::vec2(250.0f, -1.0f),
                                           textStyle(Font::Name::TahomaBold, Font::Size::S55, kWhite, false),
                                           glm::vec2(0.0f, 575.0f / 7.0f), true);
    text->setAlpha(0.3f, true);
    root->addChild(text);
    return scaled(root, scale);
}

UIElement* orderCard(gameAPI::AbilityType ability, const glm::vec2& pos, float scale) {
    UIElement* root = ui_lib::empty::create("OrderCard", glm::vec2(98.5f, 96.5f), pos);
    root->setZOrder(2);
    addImage(root, "Icon", getOrderIcon(ability), glm::vec2(13.0f, 6.0f), 0.6f, 0);
    UIElement* back = addImage(root, "Back", "commander_order_card_back", glm::vec2(0.0f), 1.0f, -1);
    tint(back, (isOwnTeamAbility(ability) ? kOwnTeamBack : kEnemyTeamBack) & 0xFFFFFFu);
    return scaled(root, scale);
}

UIElement* orderCardLarge(gameAPI::AbilityType ability, const glm::vec2& pos, float scale) {
    UIElement* root = ui_lib::empty::create("OrderCard", glm::vec2(141.0f), pos);
    root->setZOrder(2);
    addImage(root, "Icon", getOrderIcon(ability), glm::vec2(0.0f), 1.0f, 0);
    addImage(root, "Back",
             isOwnTeamAbility(ability) ? "commander_order_back_green" : "commander_order_back_red",
             glm::vec2(0.0f), 1.0f, -1);
    return scaled(root, scale);
}

std::string getOrderIcon(gameAPI::AbilityType ability) {
    return std::string("icon_order_") + gameAPI::AbilityCommon::abilityTypeToString(ability) + "_05x";
}

UIElement* tierChevron(Tier tier) {
    struct Chevron {
        bool plus;
        uint32_t color;
    };
    static constexpr Chevron kChevrons[] = {
        {false, 0x56EB72u}, {false, 0x5AD6FFu}, {true, 0x5AD6FFu},  {false, 0xF095FFu}, {true, 0xF095FFu},
        {false, 0xFFD24Au}, {true, 0xFFD24Au},  {false, 0xFF6969u}, {true, 0xFF6969u},  {false, 0xD0F0FFu},
        {true, 0xD0F0FFu},  {true, 0xD0F0FFu},  {true, 0xD0F0FFu},  {true, 0xD0F0FFu},  {true, 0xD0F0FFu},
    };
    const uint32_t number = tierNumber(tier);
    const Chevron chevron = number < std::size(kChevrons) ? kChevrons[number] : Chevron{false, 0xFFFFFFu};
    UIElement* image =
        ui_lib::image::create(chevron.plus ? "chevron_tier_plus" : "chevron_tier", glm::vec2(0.0f));
    tint(image, chevron.color);
    return image;
}

uint32_t getTierTextColor(Tier tier) {
    return units_logic::ui::lib::getRarityBrightColor(tierNumber(tier));
}

uint32_t getTierDarkColor(Tier tier) {
    return units_logic::ui::lib::getRarityDarkColor(tierNumber(tier));
}

std::string getTierColorHex(Tier tier) {
    return units_logic::ui::lib::getRarityColorTag(tierNumber(tier));
}

uint32_t getTierColor(Tier tier) {
    return units_logic::ui::lib::getRarityColor(tierNumber(tier), false);
}

void installRewardCards(bool installed) {
    ui_lib::reward::CardBuilders builders;
    if (installed) {
        builders.card = [](const gameAPI::RewardItem& item) {
            return _card(CommanderInfo(item.getCommander()), false, glm::vec2(0.0f), 1.0f);
        };
        builders.back = [](int colorTag, float scale, float angle) {
            return cardShirt(static_cast<gameAPI::Commander::Tier>(colorTag), glm::vec2(0.0f), scale, angle);
        };
    }
    ui_lib::reward::setCardBuilders(gameAPI::RewardItem::Type::Commander, std::move(builders));
}

} // namespace commanders_logic::ui::lib
