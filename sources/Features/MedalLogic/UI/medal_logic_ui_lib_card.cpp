#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_item_stars.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace medal_logic::ui::lib {
namespace {

using Tier = gameAPI::Medal::Tier;

constexpr unsigned kMedalsConfig = 62;
constexpr int kAscendedStarsTier = 11;
constexpr int kLastGradeColumnTier = 10;
constexpr float kHalfArtScale = 0.5f;
constexpr float kHintScale = 0.75f;
constexpr unsigned kBottomLeft = 6;
// The flare loops: first run 2 s after the card is made, then every 4 s.
constexpr float kFlareFirstDelay = 2.0f;
constexpr float kFlarePeriod = 4.0f;

// (tier, grade) → star count, built against one tree of the medals config.
struct StarMemo {
    std::map<std::pair<int, uint32_t>, uint32_t> counts;
    const void* tree = nullptr;
};

StarMemo& starMemo() {
    static StarMemo memo;
    return memo;
}

void onConfigsApplied(unsigned short, void* param) {
    const config::ConfigMask* changed = event::payload<event::Id::ConfigsApplied>(param);
    if (!changed || changed->test(kMedalsConfig))
        starMemo().counts.clear();
}

int tierValue(Tier tier) {
    return static_cast<int>(tier);
}

bool isNumberedTier(Tier tier) {
    return tierValue(tier) > kLastGradeColumnTier;
}

void setHint(UIElement* elem, ui_lib::hint::Factory factory, uint32_t placement, const glm::vec2& offset) {
    elem->getProp<UIPHint>()->setContent(std::move(factory), placement, offset, glm::vec2(0.0f));
}

void addBadgeHint(UIElement* badge, const std::string& title, const std::string& text) {
    setHint(badge, ui_lib::hint::hintFactory(title.c_str(), text.c_str(), {}), 1, glm::vec2(0.0f, 8.0f));
}

UIElement* factionBadge(gameAPI::Unit::Faction faction, float scale, UIElement* parent) {
    UIElement* badge = ui_lib::image::create(units_logic::ui::lib::getFactionBadgeImage(faction),
                                             glm::vec2(-101.0f, -98.0f), 0.92f);
    parent->addChild(badge);
    if (scale >= kHintScale)
        addBadgeHint(badge, localization_tool::getLocalizedName(faction, 0),
                     localization_tool::getLocalizedHint(faction, 0));
    return badge;
}

// "PlusTop" and "PlusBottom" (mirrored) under `parent`; hidden, or left out,
// when the tier has no badge.
void plusBadges(Tier tier, UIElement* parent, int zOrder, bool keepHidden) {
    bool hasBadge = false;
    const std::string badge = getPlusBadgeImage(tier, hasBadge);
    if (!hasBadge && !keepHidden)
        return;
    UIElement* top = ui_lib::image::create("PlusTop", badge.c_str(), glm::vec2(91.0f, -92.0f));
    UIElement* bottom = ui_lib::image::create("PlusBottom", badge.c_str(), glm::vec2(-92.0f, 91.0f));
    bottom->getProp<UIPImage>()->setFlipX(true);
    bottom->getProp<UIPImage>()->setFlipY(true);
    for (UIElement* plus : {top, bottom}) {
        plus->setZOrder(zOrder);
        plus->setHidden(!hasBadge, 0);
        parent->addChild(plus);
    }
}

void countText(UIElement* parent, const char* text, const glm::vec2& pos, Font::Size size) {
    ui_tools::AlignScope scope(kBottomLeft, kBottomLeft);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 1.0f);
    if (UIElement* count = ui_lib::text::create("Count", text, glm::vec2(800.0f, -1.0f), style, pos, false)) {
        count->setZOrder(4);
        parent->addChild(count);
    }
}

void addFlareParts(UIElement* card, Tier tier) {
    UIElement* anim =
        ui_tools::createElem("Anim", 0, card, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    anim->setSize(glm::vec2(100.0f));
    UIElement* mask =
        ui_tools::createElem("Mask", 0, anim, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mask->setSize(glm::vec2(10.0f));
    mask->getProp<UIPMask>()->setMaterial("square_card_mask", true);
    mask->setSize(mask->getSize() * 2.0f);
    UIElement* flare = ui_lib::image::create("Flare", "square_card_flare", glm::vec2(0.0f), 2.0f);
    flare->getProp<UIPImage>()->setAdditive(true);
    flare->setAlpha(0.5f, true);
    flare->setZOrder(2);
    flare->setVisible(false);
    anim->addChild(flare);
    flare->setMask(mask, true);
    UIElement* glow = ui_lib::image::create("Glow", "glow", glm::vec2(0.0f), 12.0f);
    glow->getProp<UIPImage>()->setColor(getTierGlowColor(tier));
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setAlpha(0.0f, true);
    glow->setZOrder(3);
    anim->addChild(glow);
}

UIAffectorsWrapper::UIAffector* looped(UIAffectorsWrapper::UIAffector* affector) {
    return new LoopAnotherUIAffector(affector, kFlareFirstDelay, kFlarePeriod);
}

// The flare sweeps right to left between 1.0 and 1.5 s of each cycle while
// the glow pulses up to 0.75 and back.
void animateFlare(UIElement* card) {
    UIElement* flare = card->findChild("Flare");
    UIElement* glow = card->findChild("Glow");
    if (!flare || !glow)
        return;
    const float w = card->getSize().x + flare->getSize().x;
    const glm::vec2 start(w / 2.0f, 0.0f);
    const glm::vec2 end(-w / 2.0f, 0.0f);
    if (UIAffectorsWrapper* sweep = UIAffectorsWrapper::create(flare, -1)) {
        sweep->addAffector(looped(new PositionUIAffector(start, start, true, TimeRange::Linear, 0.0f, 0.0f)));
        sweep->addAffector(looped(new PositionUIAffector(start, end, true, TimeRange::Linear, 1.0f, 1.5f)));
        sweep->addAffector(looped(new VisibleUIAffector(true, 1.0f)));
        sweep->addAffector(looped(new VisibleUIAffector(false, 1.5f)));
    }
    if (UIAffectorsWrapper* pulse = UIAffectorsWrapper::create(glow, -1)) {
        pulse->addAffector(
            looped(new AlphaUIAffector(false, false, TimeRange::Linear, 0.75f, 1.25f, 0.0f, 0.75f)));
        pulse->addAffector(
            looped(new AlphaUIAffector(false, false, TimeRange::Linear, 1.25f, 1.75f, 0.75f, 0.0f)));
    }
}

void scaleCard(UIElement* card, float scale) {
    card->scaleToSize(card->getSize() * scale, true);
}

UIElement* createCardRoot(const char* name, const glm::vec2& size) {
    UIElement* root =
        ui_tools::createElem(name, 3, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    root->setSize(size);
    return root;
}

void ascendedStar(UIElement* card, const MedalInfo& info, bool showAdd) {
    UIElement* star = ui_lib::image::create("Star", "star_rate_us", glm::vec2(95.0f, 90.0f), 0.85f);
    star->setZOrder(3);
    card->addChild(star);
    if (showAdd) {
        UIElement* add = ui_lib::image::create("Add", "star_rate_us_green", glm::vec2(0.0f), 0.85f);
        add->setZOrder(1);
        add->setHidden(true, 0);
        star->addChild(add);
    }
    UIElement* shadow = ui_lib::image::create("star_rate_us", glm::vec2(0.0f, 2.0f), 0.85f);
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setAlpha(0.5f, true);
    shadow->setZOrder(-1);
    star->addChild(shadow);
    const uint32_t count = getAscendedStarCount(info.tier, info.grade);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = static_cast<Font::Size>(11);
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, 2.0f);
    if (UIElement* number =
            ui_lib::text::create("NumStars", std::to_string(count).c_str(), glm::vec2(100.0f, -1.0f), style,
                                 glm::vec2(0.0f, 5.0f), true)) {
        number->setHidden(count == 0, 0);
        star->addChild(number);
    }
    star->setHidden(!isNumberedTier(info.tier), 0);
}

} // namespace

MedalInfo::MedalInfo(gameAPI::Medal::Type type_, Tier tier_, gameAPI::Unit::Faction faction_, uint32_t grade_)
    : type(type_), tier(tier_), faction(faction_), grade(grade_) {}

MedalInfo::MedalInfo(const gameAPI::Medal::Info& info)
    : MedalInfo(info.type, info.tier, gameAPI::Medal::getFaction(info.type), info.grade) {}

MedalInfo::MedalInfo(const gameAPI::Medal& medal) : MedalInfo(medal.getInfo()) {}

gameAPI::Equip::Tier toEquipTier(Tier tier) {
    return static_cast<gameAPI::Equip::Tier>(tierValue(tier) + 1);
}

uint32_t getTierTextColor(Tier tier) {
    return equip_logic::ui::lib::getTierColor(toEquipTier(tier));
}

uint32_t getTierDarkColor(Tier tier) {
    return equip_logic::ui::lib::getTierBackColor(toEquipTier(tier));
}

std::string getTierColorHex(Tier tier) {
    return equip_logic::ui::lib::getTierColorHex(toEquipTier(tier));
}

uint32_t getTierGlowColor(Tier tier) {
    return equip_logic::ui::lib::getTierTint(toEquipTier(tier));
}

std::string getCardBackgroundImage(Tier tier) {
    return equip_logic::ui::lib::getCardBackground(toEquipTier(tier));
}

std::string getPlusBadgeImage(Tier tier, bool& hasBadge) {
    return equip_logic::ui::lib::getPlusBadge(toEquipTier(tier), hasBadge);
}

Tier getAscendedStarsTier() {
    return static_cast<Tier>(kAscendedStarsTier);
}

uint32_t getAscendedStarCount(Tier tier, uint32_t grade) {
    const int value = tierValue(tier);
    if (value < kAscendedStarsTier || value >= tierValue(Tier::Num))
        return 0;
    StarMemo& memo = starMemo();
    // A tree replaced while the engine's events were not running is caught here.
    const void* tree = config::get(kMedalsConfig);
    if (memo.tree != tree) {
        memo.counts.clear();
        memo.tree = tree;
        event::unregHandler(event::Id::ConfigsApplied, onConfigsApplied);
        event::regHandler(event::Id::ConfigsApplied, onConfigsApplied);
    }
    const auto key = std::make_pair(value, grade);
    if (const auto found = memo.counts.find(key); found != memo.counts.end())
        return found->second;
    uint64_t count = grade;
    for (int t = kLastGradeColumnTier; t < value; ++t)
        count += uint64_t(gameAPI::Medal::getMaxGrade(static_cast<Tier>(t))) + 1;
    const uint32_t result = uint32_t(std::min<uint64_t>(count, UINT32_MAX));
    memo.counts.emplace(key, result);
    return result;
}

void toStarsTierAndGrade(Tier tier, uint32_t grade, Tier& outTier, uint32_t& outGrade) {
    outTier = tier;
    outGrade = grade;
    if (tierValue(tier) >= kAscendedStarsTier) {
        outTier = static_cast<Tier>(kLastGradeColumnTier);
        outGrade = getAscendedStarCount(tier, grade);
    }
}

UIElement* card(const MedalInfo& info, bool alwaysShowStars, bool animated, const glm::vec2& position,
                int count, float scale) {
    const bool halfArt = scale <= kHalfArtScale;
    UIElement* card = createCardRoot("MedalCard", glm::vec2(kCardSide));
    const std::string art =
        std::string("icon_medal_") + gameAPI::Medal::typeToString(info.type) + (halfArt ? "_05x" : "");
    card->getProp<UIPImage>()->setMaterial(art.c_str(), true);
    card->setPos(position, true);
    if (halfArt)
        card->setSize(card->getSize() * 2.0f);

    UIElement* bkg =
        ui_tools::createElem("Bkg", -2, card, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    bkg->getProp<UIPImage>()->setMaterial(getCardBackgroundImage(info.tier).c_str(), true);
    plusBadges(info.tier, bkg, 2, true);

    factionBadge(info.faction, scale, card);
    const bool attack = gameAPI::Medal::getSlot(info.type) == gameAPI::Unit::MedalSlot::Attack;
    UIElement* classBadge = ui_lib::image::create(
        "Class", attack ? "order_class_attack" : "order_class_defense", glm::vec2(-101.0f, -28.0f), 0.6f);
    card->addChild(classBadge);
    const gameAPI::Unit::Type unitType = gameAPI::Medal::getUnitType(info.type);
    UIElement* typeBadge =
        ui_tools::createElem("Type", 2, card, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    typeBadge->getProp<UIPImage>()->setMaterial(units_logic::ui::lib::getTypeBadgeImage(unitType), true);
    typeBadge->setPos(glm::vec2(-101.0f, 31.0f), true);
    if (scale >= kHintScale) {
        addBadgeHint(classBadge, attack ? "IDS_HINT_MEDAL_CLASS_ATTACK" : "IDS_HINT_MEDAL_CLASS_DEFENSE", "");
        addBadgeHint(typeBadge, localization_tool::getLocalizedName(unitType, 0),
                     localization_tool::getLocalizedHint(unitType, 0));
    }

    if (info.grade > 0 || isNumberedTier(info.tier) || alwaysShowStars)
        stars(card, info, false);
    if (count >= 2) {
        char text[16];
        std::snprintf(text, sizeof(text), "x%d", count);
        countText(card, text, glm::vec2(10.0f, 3.0f), static_cast<Font::Size>(12));
    }
    const bool flared = animated && tierValue(info.tier) >= tierValue(Tier::Ascended) &&
                        tierValue(info.tier) < tierValue(Tier::Num);
    if (flared)
        addFlareParts(card, info.tier);
    scaleCard(card, scale);
    if (flared)
        animateFlare(card);
    return card;
}

UIElement* card(const gameAPI::Medal::Info& info, bool alwaysShowStars, bool animated,
                const glm::vec2& position, int count, float scale) {
    return card(MedalInfo(info), alwaysShowStars, animated, position, count, scale);
}

UIElement* card(const gameAPI::Medal* medal, bool alwaysShowStars, bool animated, const glm::vec2& position,
                float scale) {
    if (!medal)
        return card(gameAPI::Medal::Info(static_cast<gameAPI::Medal::Type>(0), Tier::Rare, 0, 0),
                    alwaysShowStars, animated, position, 1, scale);
    return card(medal->getInfo(), alwaysShowStars, animated, position, int(medal->getCount()), scale);
}

void stars(UIElement* card, const MedalInfo& info, bool showAdd) {
    if (!card)
        return;
    for (const char* name : {"Star", "Stars"})
        while (UIElement* old = card->findChild(name))
            old->destroy();
    if (showAdd || isNumberedTier(info.tier)) {
        ascendedStar(card, info, showAdd);
        if (!showAdd)
            return;
    }
    ui_lib::item_stars::addGradeStars(card, info.grade, gameAPI::Medal::getMaxGrade(info.tier), showAdd,
                                      isNumberedTier(info.tier));
}

UIElement* cardBack(Tier tier, gameAPI::Unit::Faction faction, int have, int need, float scale) {
    UIElement* back = createCardRoot("MedalCardShirt", glm::vec2(kCardSide));
    back->getProp<UIPImage>()->setMaterial("icon_medal_card_back", false);
    UIElement* bkg =
        ui_tools::createElem("Bkg", -1, back, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    bkg->getProp<UIPImage>()->setMaterial(getCardBackgroundImage(tier).c_str(), true);
    plusBadges(tier, back, 2, false);
    if (static_cast<int>(faction) >= 0 && static_cast<int>(faction) <= 3)
        factionBadge(faction, scale, back);
    if (need != 0) {
        char text[32];
        std::snprintf(text, sizeof(text), "%d/%d", have, need);
        countText(back, text, glm::vec2(16.0f, 8.0f), static_cast<Font::Size>(14));
    }
    scaleCard(back, scale);
    return back;
}

UIElement* cardBack(Tier tier, gameAPI::Unit::Faction faction, float scale) {
    return cardBack(tier, faction, 0, 0, scale);
}

UIElement* cardShirt(Tier tier, const glm::vec2& position, float scale, float rotation) {
    UIElement* shirt = ui_lib::image::create("card_medal_shirt", position, scale);
    UIPImage* image = shirt->getProp<UIPImage>();
    image->setRotation(rotation);
    image->setColor(getTierGlowColor(tier));
    return shirt;
}

void installRewardCards(bool installed) {
    ui_lib::reward::CardBuilders builders;
    if (installed) {
        // Medals never pile up: no back.
        builders.card = [](const gameAPI::RewardItem& item) {
            return card(item.getMedal(), false, false, glm::vec2(0.0f), 1, 1.0f);
        };
    }
    ui_lib::reward::setCardBuilders(gameAPI::RewardItem::Type::Medal, std::move(builders));
}

} // namespace medal_logic::ui::lib
