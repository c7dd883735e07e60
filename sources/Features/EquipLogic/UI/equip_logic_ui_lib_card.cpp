#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_item_stars.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/library/ui_library_wreaths.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_anim.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace equip_logic::ui::lib {
namespace {

using Tier = gameAPI::Equip::Tier;
using Faction = gameAPI::Unit::Faction;

constexpr int kLastGradeRowTier = 11;
constexpr float kHalfArtScale = 0.5f;
constexpr float kHintScale = 0.75f;
constexpr unsigned kBottomLeft = 6;
constexpr unsigned kTopCentre = 1;

bool isNumbered(Tier tier) {
    return static_cast<int>(tier) > kLastGradeRowTier;
}

bool hasBadge(Faction faction) {
    return static_cast<int>(faction) >= 0 && static_cast<int>(faction) <= static_cast<int>(Faction::Random);
}

bool isNation(Faction faction) {
    return static_cast<int>(faction) >= 0 && faction <= Faction::Germany;
}

UIElement* createElem(const char* name, int zOrder, UIElement* parent) {
    return ui_tools::createElem(name, zOrder, parent, ui_tools::getDefaultAlign(),
                                ui_tools::getDefaultAnchor());
}

// The texts are looked up when the hint opens: cards come by the dozen.
void setHint(UIElement* elem, std::function<std::pair<std::string, std::string>()> texts) {
    elem->getProp<UIPHint>()->setContent(
        [texts = std::move(texts)] {
            const auto [title, text] = texts();
            return ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {})();
        },
        kTopCentre, glm::vec2(0.0f, 8.0f), glm::vec2(0.0f));
}

ui_lib::text::Info boldWhite(int size, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = static_cast<Font::Size>(size);
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, shadowY);
    return style;
}

void plusBadges(Tier tier, UIElement* bkg) {
    bool isPlus = false;
    const std::string badge = getPlusBadge(tier, isPlus);
    UIElement* top = ui_lib::image::create("PlusTop", badge.c_str(), glm::vec2(91.0f, -92.0f));
    UIElement* bottom = ui_lib::image::create("PlusBottom", badge.c_str(), glm::vec2(-92.0f, 91.0f));
    bottom->getProp<UIPImage>()->setFlipX(true);
    bottom->getProp<UIPImage>()->setFlipY(true);
    for (UIElement* plus : {top, bottom}) {
        plus->setHidden(!isPlus, 0);
        bkg->addChild(plus);
    }
}

// The faction's flame, holding one use of the animation until it goes; none
// when the frames cannot be loaded.
void fireAnim(UIElement* faction) {
    const int animId = ui_anim::load(ui_anim::FactionFire);
    if (animId < 0)
        return;
    UIElement* fire = createElem("FireAnim", 0, faction);
    fire->setSize(glm::vec2(94.6f, 147.4f));
    fire->setPos(glm::vec2(3.0f, -75.0f), true);
    fire->getProp<UIPDestroyCallback>()->setCallback([animId](UIElement*) { ui_anim::unload(animId); });
    UIPImageAnim* anim = fire->getProp<UIPImageAnim>();
    anim->play(animId, false);
    anim->setLoop(true);
    // Neighbouring cards do not flicker in step.
    anim->gotoRandomFrame();
    anim->setAdditive(true);
}

void badges(UIElement* card, const EquipInfo& info, bool withHints) {
    UIElement* faction = createElem("Faction", 0, card);
    faction->setSize(glm::vec2(10.0f));
    faction->setPos(glm::vec2(-101.0f, -98.0f), true);
    if (hasBadge(info.faction)) {
        faction->getProp<UIPImage>()->setMaterial(units_logic::ui::lib::getFactionBadgeImage(info.faction),
                                                  true);
        faction->setSize(faction->getSize() * 0.92f);
        if (info.modifiedWithEmblem)
            fireAnim(faction);
        if (withHints && isNation(info.faction))
            setHint(faction, [record = info.toInfo()] {
                return std::pair(localization_tool::getLocalizedName(record, true),
                                 localization_tool::getLocalizedDesc(record, true));
            });
    }
    UIElement* type = createElem("Type", 1, card);
    type->getProp<UIPImage>()->setMaterial(units_logic::ui::lib::getTypeBadgeImage(info.type), true);
    type->setPos(hasBadge(info.faction) ? glm::vec2(-101.0f, -23.0f) : glm::vec2(-101.0f, -98.0f), true);
    if (withHints)
        setHint(type, [unitType = info.type] {
            return std::pair(localization_tool::getLocalizedName(unitType, 0),
                             localization_tool::getLocalizedHint(unitType, 0));
        });
}

void countText(UIElement* card, int count) {
    ui_tools::AlignScope scope(kBottomLeft, kBottomLeft);
    char text[16];
    std::snprintf(text, sizeof(text), "x%d", count);
    if (UIElement* elem = ui_lib::text::create("Count", text, glm::vec2(800.0f, -1.0f), boldWhite(12, 1.0f),
                                               glm::vec2(10.0f, 3.0f), false)) {
        elem->setZOrder(4);
        card->addChild(elem);
    }
}

void numberedStar(UIElement* card, const EquipInfo& info, bool preview) {
    UIElement* star = ui_lib::image::create("Star", "star_rate_us", glm::vec2(95.0f, 90.0f), 0.85f);
    star->setZOrder(3);
    card->addChild(star);
    if (preview) {
        UIElement* add = ui_lib::image::create("Add", "star_rate_us_green", glm::vec2(0.0f), 0.85f);
        add->setZOrder(1);
        add->setHidden(true, 0);
        star->addChild(add);
    }
    UIElement* shadow = ui_lib::image::create("Image", "star_rate_us", glm::vec2(0.0f, 2.0f), 0.85f);
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setAlpha(0.5f, true);
    shadow->setZOrder(-1);
    star->addChild(shadow);
    const uint32_t count = getAscendedStars(info.tier, info.grade);
    if (UIElement* number =
            ui_lib::text::create("NumStars", std::to_string(count).c_str(), glm::vec2(100.0f, -1.0f),
                                 boldWhite(11, 2.0f), glm::vec2(0.0f, 5.0f), true)) {
        number->setHidden(count == 0, 0);
        star->addChild(number);
    }
    star->setHidden(!isNumbered(info.tier), 0);
}

void scaleCard(UIElement* card, float scale) {
    card->scaleToSize(card->getSize() * scale, true);
}

} // namespace

UIElement* card(const EquipInfo& info, bool showGrade, float scale, const glm::vec2& pos, int count) {
    const bool halfArt = scale <= kHalfArtScale;
    UIElement* card = createElem("EquipCard", 3, nullptr);
    card->setSize(glm::vec2(kCardSide));
    const std::string art = std::string("icon_") + gameAPI::Unit::typeToString(info.type) + "_" +
                            gameAPI::Unit::equipSlotToString(info.slot) + "_rare" + (halfArt ? "_05x" : "");
    card->getProp<UIPImage>()->setMaterial(art.c_str(), true);
    if (halfArt)
        card->setSize(card->getSize() * 2.0f);
    card->setPos(pos, true);

    UIElement* bkg = createElem("Bkg", -1, card);
    bkg->getProp<UIPImage>()->setMaterial(getCardBackground(info.tier).c_str(), true);
    plusBadges(info.tier, bkg);
    badges(card, info, scale >= kHintScale);
    if (info.grade != 0 || isNumbered(info.tier) || showGrade)
        setStars(card, info, false);
    if (count >= 2)
        countText(card, count);
    scaleCard(card, scale);
    return card;
}

UIElement* card(const gameAPI::Equip* equip, bool showGrade, float scale, const glm::vec2& pos, int count) {
    return card(EquipInfo(equip), showGrade, scale, pos, count);
}

void setStars(UIElement* card, const EquipInfo& info, bool preview) {
    if (!card)
        return;
    for (const char* name : {"Star", "Stars"})
        if (UIElement* old = card->findChild(name))
            old->destroy();
    if (preview || isNumbered(info.tier)) {
        numberedStar(card, info, preview);
        if (!preview)
            return;
    }
    ui_lib::item_stars::addGradeStars(card, info.grade, gameAPI::Equip::cfg_getMaxGrade(info.tier), preview,
                                      isNumbered(info.tier));
}

UIElement* cardShirtImage(Tier tier, const glm::vec2& pos, float scale, float rotation) {
    UIElement* shirt = ui_lib::image::create("Image", "card_equip_shirt", pos, scale);
    UIPImage* image = shirt->getProp<UIPImage>();
    image->setRotation(rotation);
    image->setColor(getTierTint(tier));
    return shirt;
}

UIElement* cardShirt(Tier tier, const glm::vec2& pos, Faction faction, float scale) {
    UIElement* shirt = createElem("EquipCardShirt", 3, nullptr);
    shirt->setSize(glm::vec2(240.0f, 358.0f));
    shirt->setPos(pos, true);
    shirt->getProp<UIPImage>()->setMaterial("icon_equip_card_back", true);
    UIElement* bkg = createElem("Bkg", -1, shirt);
    bkg->getProp<UIPImage>()->setMaterial(getCardBackground(tier).c_str(), true);
    if (hasBadge(faction)) {
        UIElement* badge = createElem("Faction", 1, shirt);
        badge->getProp<UIPImage>()->setMaterial(units_logic::ui::lib::getFactionBadgeImage(faction), true);
        badge->setSize(badge->getSize() * 0.5f);
        badge->setPos(glm::vec2(-100.0f, -156.0f), true);
    }
    scaleCard(shirt, scale);
    return shirt;
}

UIElement* promoteCardItem(EquipInfo info, const glm::vec2& pos) {
    UIElement* wreath = ui_lib::wreath::create(pos, 0.9f);
    UIElement* holder = ui_lib::empty::create(glm::vec2(423.0f, 45.0f), glm::vec2(0.0f, -129.0f));
    // Over the card, whose badge's fire rises behind the title's band, not into its words.
    holder->setZOrder(4);
    wreath->addChild(holder);
    UIElement* header = ui_lib::header::create(holder, [info](UIElement* text) {
        char title[512];
        std::snprintf(title, sizeof(title), "%s <clr:%s>(%s)</clr>",
                      localization_tool::getLocalizedName(info.slot, info.type).c_str(),
                      getTierColorHex(info.tier).c_str(),
                      localization_tool::getLocalizedName(info.tier).c_str());
        ui_tools::changeText(text, title);
    });
    if (header) {
        ui_tools::setAlign(header, 4);
        header->setPos(glm::vec2(0.0f), true);
        holder->addChild(header);
    }
    wreath->addChild(card(info, true, 0.6f, glm::vec2(0.0f, -5.0f), 1));
    return wreath;
}

void installRewardCards(bool installed) {
    ui_lib::reward::CardBuilders builders;
    if (installed) {
        builders.card = [](const gameAPI::RewardItem& item) {
            return card(EquipInfo(item.getEquip()), false, 1.0f, glm::vec2(0.0f), 1);
        };
        builders.back = [](int colorTag, float scale, float angle) {
            return cardShirtImage(static_cast<gameAPI::Equip::Tier>(colorTag), glm::vec2(0.0f), scale, angle);
        };
    }
    ui_lib::reward::setCardBuilders(gameAPI::RewardItem::Type::Equipment, std::move(builders));
}

} // namespace equip_logic::ui::lib
