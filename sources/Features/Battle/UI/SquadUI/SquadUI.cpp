#include "sources/Features/Battle/UI/SquadUI/SquadUI.h"

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battle::ui {

namespace {

using Name = gameAPI::Unit::Name;
namespace progress_bar = ui_lib::progress_bar;

constexpr float u = SquadUI::kUnit;
// The centre of the 9-way grid.
constexpr unsigned kCentre = 4;
constexpr int kViewQueue = 19;
constexpr int kTextLayer = 9022;
constexpr unsigned kBattleConfig = 10;
constexpr unsigned kExperimentsConfig = 27;
constexpr float kDefaultBarLength = 168.0f;
constexpr float kIconsAboveBar = 45.0f;
constexpr uint32_t kLeftColour = 0xff43ff55u;
constexpr uint32_t kRightColour = 0xffff4343u;
constexpr int kPreciseShot = 2;

// Event payload offsets.
constexpr unsigned kFirstValue = 16;
constexpr unsigned kHealSilent = 20;
constexpr unsigned kDamageCritical = 20;
constexpr unsigned kDamageAbility = 28;

// Built in world units about the centre, as the battle views build.
class ViewElementScope {
public:
    ViewElementScope() : mAlign(kCentre, kCentre), mSaved(ui_tools::getNewElemFlag()) {
        ui_tools::setNewElemFlag(false);
    }
    ~ViewElementScope() { ui_tools::setNewElemFlag(mSaved); }
    ViewElementScope(const ViewElementScope&) = delete;
    ViewElementScope& operator=(const ViewElementScope&) = delete;

private:
    ui_tools::AlignScope mAlign;
    bool mSaved;
};

UIElement* add(UIElement* parent, UIElement* child) {
    if (child)
        parent->addChild(child);
    return child;
}

UIElement* empty(UIElement* parent, glm::vec2 size, glm::vec2 pos) {
    UIElement* elem = ui_tools::createElem("Empty", 0, parent, kCentre, kCentre);
    elem->setSize(size);
    elem->setPos(pos, false);
    return elem;
}

float barLength(Name name, SquadUI::Mode mode) {
    float length = kDefaultBarLength;
    if (mode != SquadUI::Mode::Other) {
        const char* path = mode == SquadUI::Mode::QOR ? "trench_assault.hp_bar_length" : "vyx.hp_bar_length";
        length = api::remoteConfig(kExperimentsConfig).getElemByPath(path).getFloat(kDefaultBarLength);
    }
    if (name == Name::Barricade)
        length *= 80.0f / kDefaultBarLength;
    return length * u;
}

// The star count and image of a tier; no stars below tier 10 and at tier 15.
struct Stars {
    int count = 0;
    const char* image = nullptr;
};

Stars starsOf(unsigned tier) {
    if (tier >= 10 && tier <= 14)
        return {int(tier) - 9, "star_level_yellow"};
    if (tier > 15)
        return {int(tier) - 15, "star_level_grade"};
    return {};
}

// An event's amount rounded up into the counter's range; NaN counts as 0.
unsigned roundedUp(float value) {
    return api::clampedTrunc<unsigned>(std::ceil(double(value)));
}

struct Motion {
    float fadeIn;
    float moveStart, moveEnd;
    int ease;
    float fadeOutStart, fadeOutEnd;
};

Motion motionOf(SquadUI::TextKind kind) {
    switch (kind) {
    case SquadUI::TextKind::Critical:
        return {0.2f, 0.8f, 2.0f, TimeRange::SineIn, 1.6f, 2.0f};
    case SquadUI::TextKind::Heal:
        return {0.6f, 0.4f, 2.0f, TimeRange::SineOut, 1.4f, 2.0f};
    default:
        return {0.2f, 0.0f, 1.0f, TimeRange::Linear, 0.8f, 1.0f};
    }
}

// Drives a floating sprite on the battle view queue; the game sprite and the
// sprite end with the last fade.
void animate(Sprite* sprite, glm::vec2 from, glm::vec2 offset, const Motion& motion) {
    sprite->setAlpha(0.0f);
    GameSprite* game = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, nullptr, kViewQueue);
    if (!game)
        return;
    game->addAffector(new AlphaAffector(0.0f, motion.fadeIn, 0.0f, 1.0f));
    game->addAffector(
        (new PositionAffector(from, from + offset, motion.moveStart, motion.moveEnd))->eased(motion.ease));
    game->addAffector(new AlphaAffector(motion.fadeOutStart, motion.fadeOutEnd, 1.0f, 0.0f));
}

} // namespace

const char* SquadUI::getIconMaterial(int effectKind, int abilityType) {
    constexpr int kDamageWeapon = 11;
    switch (effectKind) {
    case 1:
        return "assist_icon";
    case 3:
        return "demoralization_icon";
    case 4:
        return "morale_icon";
    case 6:
        return "repair_icon";
    case 7:
        return "medical_help_icon";
    case 9:
        return "propaganda_icon";
    case 10:
        return "pierce_armor_icon";
    case 12:
        return "damage_sight_icon";
    case 13:
        return abilityType == kDamageWeapon ? "damage_weapon_icon" : nullptr;
    case 14:
        return "frenzy_icon";
    case 15:
        return "contusion_icon";
    case 23:
        return "injury_commander_icon";
    case 24:
        return "stun_icon";
    case 25:
        return "incendiary_shell_icon";
    case 26:
        return "disorientation_icon";
    case 29:
        return "battle_excellence_gb_icon";
    case 30:
        return "battle_excellence_germany_icon";
    case 31:
        return "battle_excellence_usa_icon";
    case 32:
        return "battle_excellence_ussr_icon";
    case 33:
        return "sharpshooting_icon";
    case 34:
        return "fortify_icon";
    case 35:
        return "radio_interference_icon";
    default:
        return nullptr;
    }
}

bool SquadUI::areAbilityNamesShown() {
    static const bool shown =
        api::remoteConfig(kBattleConfig).getElem("show_ability_names_in_battle ").getBool(false);
    return shown;
}

SquadUI::SquadUI(Name name, Team team, gameAPI::Unit::Tier tier, unsigned level, unsigned mergeCount,
                 Mode mode)
    : mMode(mode), mTeam(team) {
    ViewElementScope scope;
    mRoot = ui_tools::createElem("SquadUIRoot", team == Team::Left ? 9004 : 9002, UIElement::getScreen(),
                                 kCentre, kCentre);
    if (name != Name::Headquarters)
        _buildContainer(name, tier, level, mergeCount);
    ui_tools::createElem("TankLandingContainer", 0, mRoot, kCentre, kCentre);
    mRoot->getProp<UIPScreenResizable>()->setCallback([this](UIElement*) { _placeRoot(); }, false);
}

SquadUI::~SquadUI() {
    release();
}

void SquadUI::_buildContainer(Name name, gameAPI::Unit::Tier tier, unsigned level, unsigned mergeCount) {
    const float length = barLength(name, mMode);
    const bool left = mTeam == Team::Left;
    mBarOffset = glm::vec2(0.0f, (left ? -94.0f : -104.0f) + (name == Name::Barricade ? 16.0f : 0.0f)) * u;
    mContainer = empty(mRoot, {100.0f, 100.0f}, {0.0f, 0.0f});

    const glm::vec2 barSize(length, 8.0f * u);
    UIElement* trailing =
        add(mContainer, progress_bar::create(progress_bar::Color::Color3, progress_bar::Type::Type2, barSize,
                                             {0.0f, 0.0f}, true, false));
    UIElement* front = progress_bar::create(left ? progress_bar::Color::Color1 : progress_bar::Color::Color0,
                                            progress_bar::Type::Type2, barSize, {0.0f, 0.0f}, false, false);
    if (trailing)
        add(trailing, front);
    mHealthBar = std::make_unique<BattleHealthBar>(front, trailing);
    mHealthBar->setPercent(100);
    if (mMode == Mode::VYX)
        mHealthBar->setVisible(false);

    if (UIElement* attention =
            add(mContainer, ui_lib::image::create("Attention", "hp_bar_glow", {0.0f, 0.0f}))) {
        attention->setSize({length + 5.0f, 15.0f * u});
        attention->getProp<UIPImage>()->setColor(left ? 0xff00da57u : 0xffff0000u);
        add(attention, ui_lib::image::create("o", left ? "battle_attention_green" : "battle_attention_red",
                                             {0.0f, 0.0f}, 1.2f));
        attention->setAlpha(0.0f, true);
    }

    if (mergeCount != 0) {
        if (UIElement* star =
                add(mContainer, ui_lib::image::create("Image", "unit_merge_star", {-52.0f, -4.0f}))) {
            star->setZOrder(5);
            ui_lib::text::Info style;
            style.font = Font::Name::TahomaBold;
            style.size = Font::Size::S17;
            style.shadow = true;
            style.shadowOffset = {0.0f, 2.0f};
            add(star, ui_lib::text::create("Text", std::to_string(mergeCount).c_str(), {40.0f, -1.0f}, style,
                                           {0.0f, 1.0f}, true));
        }
    }

    const api::Battlefield* field = api::Battlefield::findDefaultInstance();
    const api::BattleState state = field ? field->getState() : api::BattleState::None;
    if ((state == api::BattleState::None || state == api::BattleState::Inited) && mMode != Mode::VYX)
        _buildInfoPanel(name, tier, level);
}

void SquadUI::_buildInfoPanel(Name name, gameAPI::Unit::Tier tier, unsigned level) {
    UIElement* panel = add(mContainer, ui_lib::image::create("InfoPanel", "_white_4x4_", {0.0f, -16.0f * u}));
    if (!panel)
        return;
    panel->setSize({168.0f * u, 20.0f * u});
    panel->getProp<UIPImage>()->setColor(0u);
    panel->setAlpha(0.5f, false);
    panel->setZOrder(6);

    if (UIElement* badge =
            add(panel, ui_lib::image::create("FactionIcon", "_white_4x4_", {-74.0f * u, 7.0f * u}))) {
        badge->setZOrder(5);
        const char* image = units_logic::ui::lib::getFactionBadgeImage(gameAPI::Unit::getFactionByName(name));
        if (Material* material = Material::get(image)) {
            badge->getProp<UIPImage>()->setMaterial(material);
            badge->setSize(material->getPixelSize() * u * 0.4f);
        }
    }

    UIElement* row = empty(panel, {10.0f, 10.0f}, {8.0f, -1.0f});
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(UIPLayout::Row);

    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.color = units_logic::ui::lib::getRarityColor(unsigned(tier), true);
    style.shadow = true;
    style.shadowOffset = {0.0f, 2.0f};
    auto text = [&](UIElement* made) {
        if (add(row, made))
            made->scaleToSize(made->getSize() * u, true);
    };
    if (const Stars stars = starsOf(unsigned(tier)); stars.count > 0) {
        if (UIElement* image = ui_lib::image::create("Star", stars.image, {0.0f, 1.0f}, 0.35f * u)) {
            add(empty(row, image->getSize(), {0.0f, 0.0f}), image);
        }
        empty(row, {3.0f, 3.0f}, {0.0f, 0.0f});
        text(ui_lib::text::create("Stars", String("%d / ", stars.count).data(), {100.0f, -1.0f}, style,
                                  {0.0f, 0.0f}, true));
    }
    UIPLocalizable::FormatParam levelParam;
    levelParam.tag = "&level";
    levelParam.value = std::to_string(level);
    text(ui_lib::text::createLocalized("Level", "IDS_COMMON_LEVEL", {levelParam}, {100.0f, -1.0f}, style,
                                       {0.0f, 0.0f}, true));
}

void SquadUI::release() {
    for (Icon* icon : mIcons)
        _destroyIcon(icon);
    mIcons.clear();
    mHealthBar.reset();
    if (mRoot)
        mRoot->destroy();
    mRoot = nullptr;
    mContainer = nullptr;
}

void SquadUI::_destroyIcon(Icon* icon) {
    Sprite::destroy(icon->sprite);
    delete icon;
}

void SquadUI::update(float dt) {
    if (mRoot)
        mRoot->updateProps(dt);
}

void SquadUI::setAlpha(float alpha) {
    if (mRoot)
        mRoot->setFadeAlpha(alpha, true);
}

void SquadUI::onMove(const Placement& placement) {
    if (!mRoot)
        return;
    mPosition = placement.position;
    mLayer = placement.layer;
    _placeRoot();
    mRoot->setGlobalZOrder(mLayer);
    _layoutIcons();
    if (mContainer && std::fabs(mLastScaleY - mPosition.y) >= 0.001f) {
        mLastScaleY = mPosition.y;
        const float scale = placement.depthScale > 0.0f ? placement.depthScale : 1.0f;
        mContainer->setPos(mBarOffset * scale);
    }
}

void SquadUI::_placeRoot() {
    if (mRoot)
        mRoot->setAbsPos(mPosition);
}

void SquadUI::resetHealth(const BattleEvent& event) {
    if (!mRoot)
        return;
    mRoot->setVisible(true);
    if (mContainer && mHealthBar)
        mHealthBar->setPercent(unsigned(std::clamp(event.get<int32_t>(kFirstValue), 0, 100)));
}

void SquadUI::onHealthChanged(const BattleEvent& event) {
    if (!mContainer || !mHealthBar)
        return;
    const unsigned percent = unsigned(std::clamp(event.get<int32_t>(kFirstValue), 0, 100));
    if (mMode == Mode::VYX)
        mHealthBar->setVisible(percent < 100);
    mHealthBar->setPercentAnimated(percent);
}

void SquadUI::onHeal(const BattleEvent& event) {
    const float amount = event.get<float>(kFirstValue);
    if (event.get<uint8_t>(kHealSilent) || std::isnan(amount))
        return;
    _showText(String("+%u", roundedUp(amount)).data(), 0xff86f95du, 20, {0.0f, -70.0f}, TextKind::Heal);
}

void SquadUI::onDamage(const BattleEvent& event) {
    const unsigned damage = roundedUp(event.get<float>(kFirstValue));
    if (damage == 0)
        return;
    const String text("-%u", damage);
    if (event.get<uint8_t>(kDamageCritical)) {
        const bool precise = event.get<int32_t>(kDamageAbility) == kPreciseShot;
        _showText(text.data(), precise ? 0xffffff9eu : 0xffff0000u, precise ? 30 : 25, {0.0f, -70.0f},
                  TextKind::Critical);
    } else if (mMode != Mode::VYX) {
        _showText(text.data(), 0xffffffffu, 20, {50.0f, -110.0f}, TextKind::Plain);
    }
}

void SquadUI::onMiss() {
    _showText(ui_tools::localize("IDS_BATTLE_MISS"), 0xffffffffu, 20, {0.0f, -70.0f}, TextKind::Miss);
}

void SquadUI::onSideChanged(const BattleEvent& event) {
    if (mHealthBar)
        mHealthBar->setColor(event.get<int32_t>(kFirstValue) == 1 ? kRightColour : kLeftColour);
}

void SquadUI::onModifiersChanged(const BattleEvent& event) {
    // The icons sit over the bar: a squad without one shows none.
    if (!mContainer)
        return;
    SimpleArray<Icon*, kMaxIcons> aside = mIcons;
    mIcons.clear();
    for (int32_t i = 0; i < event.getModifierGroupCount(); ++i) {
        const ModifierGroup group = event.getModifierGroup(i);
        const char* material = getIconMaterial(group.modifierType, group.abilityType);
        if (!material)
            continue;
        const auto kept = std::find_if(aside.begin(), aside.end(),
                                       [material](const Icon* icon) { return icon->name == material; });
        if (kept != aside.end()) {
            mIcons.add(*kept);
            aside.removeAt(unsigned(kept - aside.begin()), true);
        } else if (Sprite* sprite = tools::createSprite(material, mLayer, {0.0f, 0.0f}, 0, 0, true)) {
            mIcons.add(new Icon{material, sprite});
        }
    }
    for (Icon* icon : aside)
        _destroyIcon(icon);
    _layoutIcons();
}

void SquadUI::_layoutIcons() {
    if (!mContainer)
        return;
    const glm::vec2 container = mContainer->getPos();
    const float middle = (float(mIcons.size()) - 1.0f) / 2.0f;
    for (unsigned i = 0; i < mIcons.size(); ++i) {
        Sprite* sprite = mIcons[i]->sprite;
        const glm::vec2 centre = mPosition + glm::vec2((float(i) - middle) * mIconSpacing + container.x,
                                                       container.y - kIconsAboveBar);
        sprite->setPosition(centre - sprite->getSize() * 0.5f);
        sprite->setLayer(mLayer);
    }
}

void SquadUI::onAbilityUsed(const BattleEvent& event) {
    if (!areAbilityNamesShown())
        return;
    const std::string name =
        localization_tool::getLocalizedName(gameAPI::AbilityType(event.get<int32_t>(kFirstValue)));
    _showText(name.c_str(), 0xffffffffu, 20, {0.0f, -110.0f}, TextKind::Ability);
}

void SquadUI::onCommanderEnergy(const BattleEvent& event) {
    const float value = event.get<float>(kFirstValue);
    if (mMode == Mode::VYX || std::isnan(value))
        return;
    const unsigned energy = api::clampedTrunc<unsigned>(double(value));
    _showText(String("%u", energy).data(), 0xffffea00u, 20, {50.0f, -110.0f}, TextKind::Energy);
}

void SquadUI::setHighlighted(const BattleEvent& event) {
    if (!mContainer)
        return;
    const bool on = event.get<uint8_t>(kFirstValue) != 0;
    mContainer->setZOrder(on ? 1000 : 2);
    if (UIElement* attention = mContainer->getChild("Attention"))
        attention->setAlpha(on ? 1.0f : 0.0f, true);
}

void SquadUI::hideInfoPanel() {
    if (UIElement* panel = mContainer ? mContainer->getChild("InfoPanel") : nullptr)
        panel->setVisible(false);
}

void SquadUI::setTankLandingContent(UIElement* element) {
    UIElement* holder = mRoot ? mRoot->getChild("TankLandingContainer") : nullptr;
    if (!holder)
        return;
    holder->removeAllChildren(true);
    holder->addChild(element);
    _layoutIcons();
}

void SquadUI::_showText(const char* text, uint32_t colour, int size, glm::vec2 offset, TextKind kind) const {
    if (!text || !*text)
        return;
    TextRenderParams options;
    options.width = 200;
    options.height = size + 5;
    Sprite* sprite = tools::createText(text, kTextLayer, mPosition, 0, "Tahoma-Bold", size, colour,
                                       tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_VCENTER, options);
    if (!sprite)
        return;
    const Motion motion = motionOf(kind);
    if (kind == TextKind::Energy) {
        const glm::vec2 at = mPosition + glm::vec2(-sprite->getSize().x / 2.0f - 10.0f, 0.0f);
        if (Sprite* icon =
                tools::createSprite("commander_energy", kTextLayer, at, 0,
                                    tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_VCENTER, true))
            animate(icon, at, offset, motion);
    }
    animate(sprite, mPosition, offset, motion);
}

} // namespace battle::ui
