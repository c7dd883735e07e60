#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"

#include <algorithm>
#include <string>
#include <utility>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

constexpr float kHintScale = 0.75f;
constexpr float kHalfArtScale = 0.5f;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kVyxGameplay = 3;
constexpr int kMaxTypeIcons = 5;
constexpr unsigned kAscendedPlus = static_cast<unsigned>(Unit::Tier::AscendedPlus);
constexpr unsigned kNumberedStarTier = 21;
constexpr float kStarsX[] = {-79.0f, -39.0f, 1.0f, 41.0f, 81.0f};

ui_lib::text::Info boldWhite(Font::Size size, bool shadow) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = kWhite;
    style.shadow = shadow;
    style.shadowOffset = shadow ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    return style;
}

UIElement* addImage(UIElement* parent, const char* name, const char* image, const glm::vec2& pos, float scale,
                    int zOrder) {
    UIElement* elem = ui_lib::image::create(name, image, pos, scale);
    elem->setZOrder(zOrder);
    parent->addChild(elem);
    return elem;
}

void shade(UIElement* elem) {
    elem->getProp<UIPImage>()->setColor(kBlack);
    elem->setAlpha(0.5f, true);
}

void addHint(UIElement* badge, float scale, ui_lib::hint::Factory factory) {
    if (scale >= kHintScale)
        badge->getProp<UIPHint>()->setContent(std::move(factory), 1, glm::vec2(0.0f, 8.0f), glm::vec2(0.0f));
}

ui_lib::hint::Factory textHint(const std::string& title, const std::string& text) {
    return ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {});
}

// The card art by name; a missing full-size portrait falls back to its
// half-size art. Returns whether the half-size art is in use.
Material* findArt(const std::string& key, bool closed, bool& halfArt) {
    const std::string name =
        closed ? std::string("icon_card_back_blue") : "icon_card_" + key + (halfArt ? "_05x" : "");
    Material* material = Material::get(name.c_str());
    if (!TOLMAR_SOFT_ASSERT_MSG(material && "Fail to get material", "Fail to get material '%s'!",
                                name.c_str()) &&
        !closed && !halfArt) {
        LOG_WARNING("Try to use 05x icon instead of failed fullsize: '%s'", name.c_str());
        halfArt = true;
        return findArt(key, closed, halfArt);
    }
    return material;
}

UIElement* cardFace(const UnitInfo& info, float scale, bool clickable, std::function<void()> onClick) {
    bool halfArt = !info.isClosed() && scale <= kHalfArtScale;
    Material* art = findArt(Unit::nameToString(info.name), info.isClosed(), halfArt);
    UIElement* face = ui_lib::empty::create("Card", glm::vec2(0.0f), glm::vec2(0.0f));
    face->setZOrder(0);
    const glm::vec2 artSize = art ? art->getPixelSize() : glm::vec2(0.0f);
    if (clickable) {
        UIPButton* button = face->getProp<UIPButton>();
        button->setStateMaterial(UIPButton::State::Normal, art);
        button->setStateMaterial(UIPButton::State::Pressed, art);
        button->setHighlight(true);
        button->setClickCallback(std::move(onClick));
    } else {
        face->getProp<UIPImage>()->setMaterial(art, false);
    }
    face->setSize(artSize * (halfArt && !info.isClosed() ? 2.0f : 1.0f));
    return face;
}

// A shadowed copy of the type badge, for the VYX mode.
void addShadow(UIElement* badge, const char* image) {
    UIElement* shadow = addImage(badge, "Shadow", image, glm::vec2(0.0f), 1.0f, -1);
    shade(shadow);
    shadow->setSize(badge->getSize() * 1.1f);
}

int typeIconsAmount(Unit::Name name) {
    const int amount = battle::api::vyx_current_battle_context::getUnitTypeIconsAmount(name);
    if (!TOLMAR_SOFT_ASSERT_MSG(amount >= 1 && amount <= kMaxTypeIcons &&
                                    "VYX type icons amount out of range",
                                "value '%d'", amount))
        return 1;
    return amount;
}

void addTypeBadges(UIElement* face, Unit::Name name, float scale) {
    const Unit::Type type = Unit::getTypeByName(name);
    const std::string image = getTypeBadgeImage(type);
    UIElement* badge = addImage(face, "Type", image.c_str(), glm::vec2(-99.0f, -83.0f), 1.0f, 10);
    addHint(badge, scale, typeHintFactory(type));
    addVyxTypeBadges(badge, name);
    if (Unit::isSpecialUnit(name)) {
        UIElement* special =
            addImage(face, "Special", "badge_special_unit", glm::vec2(-99.0f, -18.0f), 0.6f, 0);
        addHint(special, scale, textHint("IDS_UNITS_SPECIAL_BADGE", "IDS_UNITS_SPECIAL_BADGE_HINT"));
    }
}

void addPlusBadges(UIElement* face, unsigned tier) {
    const char* plus = getPlusBadgeImage(tier);
    if (!plus)
        return;
    const std::string image = plus;
    addImage(face, "PlusTop", image.c_str(), glm::vec2(91.0f, -150.0f), 1.0f, 2);
    UIElement* bottom = addImage(face, "PlusBottom", image.c_str(), glm::vec2(-92.0f, 149.0f), 1.0f, 2);
    bottom->getProp<UIPImage>()->setFlipX(true);
    bottom->getProp<UIPImage>()->setFlipY(true);
}

void addNumberedStar(UIElement* face, unsigned tier) {
    UIElement* star = addImage(face, "Star", "star_rate_us", glm::vec2(-100.0f, 95.0f), 0.85f, 3);
    shade(addImage(star, "Shadow", "star_rate_us", glm::vec2(0.0f, 2.0f), 0.85f, -1));
    const std::string number = std::to_string(tier - kAscendedPlus);
    star->addChild(ui_lib::text::create(number.c_str(), glm::vec2(100.0f, -1.0f),
                                        boldWhite(Font::Size::S35, true), glm::vec2(0.0f, 5.0f), true));
}

// Tier 115 (none) counts as tier 0, so no card shows a star numbered 100.
void addStars(UIElement* face, unsigned tier) {
    if (tier >= static_cast<unsigned>(Unit::Tier::Num))
        tier = 0;
    if (tier >= kNumberedStarTier)
        return addNumberedStar(face, tier);
    UIElement* stars = ui_lib::empty::create("Stars", glm::vec2(10.0f), glm::vec2(0.0f, 113.0f));
    face->addChild(stars);
    const bool grade = tier > kAscendedPlus;
    const unsigned lit = grade ? tier - kAscendedPlus : tier >= 10 && tier <= 14 ? tier - 9 : 0;
    for (unsigned i = 0; i < std::size(kStarsX); ++i) {
        UIElement* star = addImage(stars, "Star", grade ? "star_level_grade" : "star_level_yellow",
                                   glm::vec2(kStarsX[i], 0.0f), 0.875f, 0);
        if (i >= lit)
            shade(star);
    }
}

// Between a card's level and its plate's ends.
constexpr float kLevelMargin = 8.0f;

void addLevelPlate(UIElement* face, unsigned level) {
    UIElement* plate = addImage(face, "CardLevelBkg", "card_level_bkg", glm::vec2(1.0f, 156.0f), 1.0f, 1);
    UIPLocalizable::FormatParam param;
    param.tag = "&level";
    param.value = std::to_string(level);
    // One line as wide as its plate: a level of three digits is drawn smaller
    // rather than past the plate's ends.
    plate->addChild(ui_lib::text::createLocalized("IDS_COMMON_LEVEL", {param},
                                                  glm::vec2(plate->getSize().x - kLevelMargin, -1.0f),
                                                  boldWhite(Font::Size::S35, true), glm::vec2(0.0f, -2.0f),
                                                  true));
}

UIElement* scaled(UIElement* elem, float scale) {
    elem->scaleToSize(elem->getSize() * scale, true);
    return elem;
}

UIElement* cardContainer(const char* name, const glm::vec2& pos) {
    UIElement* root = ui_lib::empty::create(name, CARD_SIZE, glm::vec2(0.0f));
    root->setZOrder(3);
    root->setPos(pos, true);
    return root;
}

bool reachesAscended(const UnitInfo& info) {
    const unsigned tier = static_cast<unsigned>(info.tier);
    return (tier > 8 && tier < static_cast<unsigned>(Unit::Tier::Num)) ||
           static_cast<unsigned>(Unit::getMaxTier(info.name)) > 8;
}

} // namespace

ui_lib::hint::Factory typeHintFactory(Unit::Type type) {
    return [name = localization_tool::getLocalizedName(type, 0),
            role = localization_tool::getLocalizedHint(type, 1),
            description = localization_tool::getLocalizedHint(type, 0)] {
        UIElement* panel = ui_lib::title::create(name.c_str(), role.c_str(), {});
        const float width = panel->getSize().x;
        if (UIElement* body = panel->getChild("Text"))
            body->getProp<UIPText>()->setColor(0xffffff9fu);
        float y = panel->getSize().y + 10.0f;
        UIElement* line = ui_lib::image::create("Separator", "_white_4x4_", glm::vec2(0.0f, y), 1.0f);
        line->getProp<UIPImage>()->setColor(0xffe6d0acu);
        line->setAlpha(0.2f, false);
        line->setSize(glm::vec2(width, 2.0f));
        line->setAlignAndAnchor(0, 0);
        panel->addChild(line);
        y += 2.0f + 10.0f;
        UIElement* text = ui_lib::text::create("Description", description.c_str(), glm::vec2(width, 0.0f),
                                               boldWhite(Font::Size::S15, false), glm::vec2(0.0f), false);
        text->setAlignAndAnchor(0, 0);
        text->setPos(glm::vec2(0.0f, y), true);
        panel->addChild(text);
        panel->setSize(glm::vec2(width, y + text->getSize().y + 5.0f));
        return panel;
    };
}

void addVyxTypeBadges(UIElement* badge, Unit::Name name) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (!profile || profile->getGameplayType() != kVyxGameplay)
        return;
    const std::string image = getTypeBadgeImage(Unit::getTypeByName(name));
    addShadow(badge, image.c_str());
    const int amount = typeIconsAmount(name);
    for (int i = 1; i < amount; ++i) {
        UIElement* add =
            addImage(badge, "Add", image.c_str(), glm::vec2(30.0f * float(i), 0.0f), 1.0f, -2 * i);
        addShadow(add, image.c_str());
    }
}

UIElement* card(const UnitInfo& info, bool showLevel, float scale, const glm::vec2& pos) {
    return _card(info, showLevel, scale, pos, false, nullptr);
}

UIElement* card(const Unit* unit, bool showLevel, float scale, const glm::vec2& pos) {
    return _card(UnitInfo(unit), showLevel, scale, pos, false, nullptr);
}

UIElement* card(const UnitInfo& info, bool showLevel, float scale, const glm::vec2& pos,
                std::function<void()> onClick) {
    return _card(info, showLevel, scale, pos, true, std::move(onClick));
}

UIElement* _card(UnitInfo info, bool showLevel, float scale, const glm::vec2& pos, bool clickable,
                 std::function<void()> onClick) {
    const unsigned tier = static_cast<unsigned>(info.tier);
    UIElement* root = cardContainer("UnitCard", pos);
    UIElement* face = cardFace(info, scale, clickable, std::move(onClick));
    root->addChild(face);
    addImage(face, "Bkg", getCardBkgImage(tier), glm::vec2(0.0f), 1.0f, -1);
    addPlusBadges(face, tier);
    const Unit::Faction faction = Unit::getFactionByName(info.name);
    UIElement* factionBadge =
        addImage(face, "Faction", getFactionBadgeImage(faction), glm::vec2(-99.0f, -155.0f), 0.92f, 0);
    addHint(factionBadge, scale,
            textHint(localization_tool::getLocalizedName(faction, 0),
                     localization_tool::getLocalizedHint(faction, 0)));
    if (!info.isClosed())
        addTypeBadges(face, info.name, scale);
    if (reachesAscended(info))
        addStars(face, tier);
    if (showLevel)
        addLevelPlate(face, info.level);
    return scaled(root, scale);
}

UIElement* cardShirt(Unit::Tier tier, const glm::vec2& pos, Unit::Faction faction, float scale) {
    UIElement* root = cardContainer("UnitCardShirt", pos);
    root->getProp<UIPImage>()->setMaterial("icon_card_back_blue", false);
    addImage(root, "Bkg", getCardBkgImage(static_cast<unsigned>(tier)), glm::vec2(0.0f), 1.0f, -1);
    if (static_cast<unsigned>(faction) <= static_cast<unsigned>(Unit::Faction::Random))
        addImage(root, "Faction", getFactionBadgeImage(faction), glm::vec2(-100.0f, -156.0f), 0.5f, 1);
    return scaled(root, scale);
}

UIElement* cardShirtImage(Unit::Tier tier, const glm::vec2& pos, float scale, float rotation) {
    UIElement* shirt = ui_lib::image::create("Image", "card_shirt", pos, scale);
    UIPImage* image = shirt->getProp<UIPImage>();
    image->setRotation(rotation);
    image->setColor(getRarityColor(static_cast<unsigned>(tier), false));
    return shirt;
}

void installRewardCards(bool installed) {
    ui_lib::reward::CardBuilders builders;
    if (installed) {
        builders.card = [](const gameAPI::RewardItem& item) {
            return card(UnitInfo(item.getUnit()), false, 1.0f, glm::vec2(0.0f));
        };
        builders.back = [](int colorTag, float scale, float angle) {
            return cardShirtImage(static_cast<gameAPI::Unit::Tier>(colorTag), glm::vec2(0.0f), scale, angle);
        };
    }
    ui_lib::reward::setCardBuilders(gameAPI::RewardItem::Type::Unit, std::move(builders));
}

} // namespace units_logic::ui::lib
