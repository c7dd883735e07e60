#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>
#include <utility>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

constexpr const char* kEnemyUnitPopup = "UnitEnemyInfoPopup";
constexpr const char* kEnemyCommanderPopup = "CommanderEnemyInfoPopup";
constexpr unsigned kCentre = 4;
constexpr float kCommanderXs[] = {-133.0f, -44.0f, 45.0f, 134.0f};
constexpr float kCommanderRowY = 170.0f;
constexpr float kCompactCommanderRowY = 130.0f;
constexpr float kSlotScale = 0.8625f;
constexpr float kCompactSlotScale = 0.8f;
constexpr float kSquadCommanderScale = 0.28f;
constexpr float kFormationCommanderScale = 0.3f;
constexpr unsigned kFirstStarTier = 9;
constexpr unsigned kAscendedPlus = static_cast<unsigned>(Unit::Tier::AscendedPlus);
constexpr uint32_t kLevelGreen = 0xff43ff55u;
constexpr uint32_t kBlack = 0xff000000u;

SquadUnitPositions makePositions() {
    SquadUnitPositions tables;
    for (const glm::vec2& pos : {glm::vec2(-156.0f, -94.0f), glm::vec2(-156.0f, 19.0f),
                                 glm::vec2(0.0f, -142.0f), glm::vec2(0.0f, -37.0f), glm::vec2(0.0f, 67.0f),
                                 glm::vec2(156.0f, -94.0f), glm::vec2(156.0f, 19.0f)})
        tables.normal.add(pos);
    for (const glm::vec2& pos : {glm::vec2(-131.0f, -74.0f), glm::vec2(-131.0f, 9.0f),
                                 glm::vec2(0.0f, -116.0f), glm::vec2(0.0f, -31.0f), glm::vec2(0.0f, 50.0f),
                                 glm::vec2(131.0f, -74.0f), glm::vec2(131.0f, 9.0f)})
        tables.compact.add(pos);
    return tables;
}

ui_lib::text::Info boldText(Font::Size size, uint32_t color, float shadowY) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    style.shadow = true;
    style.shadowOffset = glm::vec2(0.0f, shadowY);
    return style;
}

void onClick(UIElement* elem, std::function<void()> action) {
    elem->getProp<UIPButton>()->setClickCallback(std::move(action));
}

// "Stars": only the lit stars of the tier, grade stars past ascended plus.
UIElement* stars(unsigned tier) {
    UIElement* row = ui_lib::empty::create("Stars", glm::vec2(10.0f), glm::vec2(6.0f, 6.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    const bool grade = tier > kAscendedPlus;
    const unsigned count = grade ? tier - kAscendedPlus : (tier == kAscendedPlus ? 0 : tier - kFirstStarTier);
    for (unsigned i = 0; i < count; ++i)
        row->addChild(
            ui_lib::image::create(grade ? "star_level_grade" : "star_level_yellow", glm::vec2(0.0f), 0.2f));
    return row;
}

// The faction badge, the level strip, the full health line and the stars
// above a unit's figures.
UIElement* levelHolder(const UnitInfo& info) {
    UIElement* holder = ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f, -65.0f));
    UIElement* badge = ui_lib::image::create(getFactionBadgeImage(Unit::getFactionByName(info.name)),
                                             glm::vec2(-54.0f, 0.0f), 0.3f);
    badge->setZOrder(6);
    holder->addChild(badge);
    UIElement* strip = ui_lib::line::create(glm::vec2(120.0f, 13.0f), glm::vec2(6.0f, -5.0f), kBlack, 0.5f);
    const std::vector<UIPLocalizable::FormatParam> level = {
        UIPLocalizable::FormatParam{"&level", std::to_string(info.level), nullptr, false}};
    strip->addChild(ui_lib::text::createLocalized("IDS_COMMON_LEVEL", level, glm::vec2(100.0f, 30.0f),
                                                  boldText(Font::Size::S14, 0xffffffffu, 1.0f),
                                                  glm::vec2(0.0f, 1.0f), true));
    holder->addChild(strip);
    UIElement* bar = ui_lib::line::create(glm::vec2(120.0f, 6.0f), glm::vec2(6.0f, 6.0f), kBlack, 0.5f);
    bar->addChild(ui_lib::line::create(glm::vec2(119.0f, 4.0f), glm::vec2(0.0f), kLevelGreen, 1.0f));
    holder->addChild(bar);
    if (static_cast<unsigned>(info.tier) >= kFirstStarTier)
        holder->addChild(stars(static_cast<unsigned>(info.tier)));
    return holder;
}

UIElement* numberedSlot(unsigned position, const glm::vec2& pos, float scale,
                        const std::function<void()>& onEmptySlot) {
    UIElement* slot = _squadSlot(UnitInfo(), pos, false, scale);
    const std::string number = std::to_string(position);
    slot->addChild(ui_lib::text::create(number.c_str(), glm::vec2(100.0f, 30.0f),
                                        boldText(Font::Size::S15, 0xffc6c6c6u, 2.0f), glm::vec2(0.0f), true));
    if (onEmptySlot)
        onClick(slot, onEmptySlot);
    return slot;
}

// The parts both forms share: where a unit is and how it opens, per position.
struct SquadLayout {
    SquadLayout(const glm::vec2& pos, float scale, bool mirrored, bool compact)
        : root(ui_lib::empty::create("UnitsSquad", glm::vec2(10.0f), pos)),
          table(compact ? &SQUAD_UNIT_POSITIONS.compact : &SQUAD_UNIT_POSITIONS.normal), scale(scale),
          slotScale((compact ? kCompactSlotScale : kSlotScale) * scale),
          commanderY((compact ? kCompactCommanderRowY : kCommanderRowY) * scale), mirrored(mirrored) {}

    glm::vec2 unitPos(unsigned position) const {
        glm::vec2 pos = (*table)[position - 1];
        if (mirrored)
            pos.x = -pos.x;
        return pos * scale;
    }
    glm::vec2 commanderPos(unsigned position) const {
        return glm::vec2(kCommanderXs[position - 1] * scale, commanderY);
    }

    // `shown` null: the numbered empty slot.
    void addUnit(unsigned position, std::shared_ptr<Unit> shown, const std::function<void()>& onEmptySlot) {
        if (!shown) {
            root->addChild(numberedSlot(position, unitPos(position), slotScale, onEmptySlot));
            return;
        }
        UIElement* slot = _squadSlot(shown, unitPos(position), mirrored, slotScale);
        if (UIElement* figures = slot->getChild("preview_unit"))
            onClick(figures, [shown] { ui_lib::pages::showPopup(kEnemyUnitPopup, UniParam<1024u>(shown)); });
        root->addChild(slot);
    }

    void addCommander(unsigned position, std::shared_ptr<gameAPI::Commander> commander, float cardScale,
                      const std::function<void()>& onEmptySlot) {
        if (!commander) {
            UIElement* empty = commanders_logic::ui::lib::emptySlotCard(position, commanderPos(position),
                                                                        kSquadCommanderScale * scale);
            if (onEmptySlot)
                onClick(empty, onEmptySlot);
            root->addChild(empty);
            return;
        }
        UIElement* card =
            commanders_logic::ui::lib::card(commander, true, commanderPos(position), cardScale * scale);
        card->setZOrder(10);
        onClick(card,
                [commander] { ui_lib::pages::showPopup(kEnemyCommanderPopup, UniParam<1024u>(commander)); });
        root->addChild(card);
    }

    UIElement* root;
    const SimpleArray<glm::vec2, 8>* table;
    float scale;
    float slotScale;
    float commanderY;
    bool mirrored;
};

constexpr unsigned kUnitPositions = 7;
constexpr unsigned kCommanderPositions = 4;

} // namespace

const SquadUnitPositions SQUAD_UNIT_POSITIONS = makePositions();

UIElement* previewUnitsSquad(const gameAPI::Squad* squad, std::function<void()> onEmptySlot,
                             const glm::vec2& pos, float scale, bool mirrored, bool compact) {
    SquadLayout layout(pos, scale, mirrored, compact);
    for (unsigned position = 1; position <= kUnitPositions; ++position) {
        const uint32_t uid = squad ? squad->getFormation().getUnitAt(position) : 0;
        const gameAPI::EquippedUnitWithState* record = uid ? squad->getUnit(uid) : nullptr;
        std::shared_ptr<Unit> copy;
        if (record) {
            // The popup keeps this copy: the squad may change or go while it is open.
            auto equipped = std::make_shared<gameAPI::EquippedUnit>(*record);
            copy = std::shared_ptr<Unit>(equipped, &equipped->getUnit());
        }
        layout.addUnit(position, std::move(copy), onEmptySlot);
    }
    for (unsigned position = 1; position <= kCommanderPositions; ++position) {
        std::shared_ptr<gameAPI::Commander> commander;
        if (squad)
            if (const uint32_t uid = squad->getFormation().getCommanderAt(position))
                commander = squad->getCommander(uid);
        layout.addCommander(position, std::move(commander), kSquadCommanderScale, onEmptySlot);
    }
    return layout.root;
}

UIElement* previewUnitsSquad(const gameAPI::Squad* squad, const glm::vec2& pos, float scale, bool mirrored,
                             bool compact) {
    return previewUnitsSquad(squad, nullptr, pos, scale, mirrored, compact);
}

UIElement* previewUnitsSquad(const gameAPI::Formation& formation, std::function<void()> onEmptySlot,
                             const glm::vec2& pos, float scale, bool mirrored, bool compact) {
    SquadLayout layout(pos, scale, mirrored, compact);
    for (unsigned position = 1; position <= kUnitPositions; ++position) {
        const uint32_t uid = formation.getUnitAt(position);
        layout.addUnit(position, uid ? PlayerProfile::getUnit(uid, false) : nullptr, onEmptySlot);
    }
    for (unsigned position = 1; position <= kCommanderPositions; ++position) {
        const uint32_t uid = formation.getCommanderAt(position);
        layout.addCommander(position, uid ? PlayerProfile::getCommander(uid, false) : nullptr,
                            kFormationCommanderScale, onEmptySlot);
    }
    return layout.root;
}

UIElement* previewUnitsSquad(const gameAPI::Formation& formation, const glm::vec2& pos, float scale,
                             bool mirrored, bool compact) {
    return previewUnitsSquad(formation, nullptr, pos, scale, mirrored, compact);
}

UIElement* _squadSlot(const UnitInfo& info, const glm::vec2& pos, bool mirrored, float scale) {
    const unsigned tier = static_cast<unsigned>(info.tier);
    UIElement* slot = ui_lib::image::create("Slot", "battle_unit_slot", pos, 0.7f);
    slot->getProp<UIPImage>()->setColor(tier <= 8 ? getRarityColor(tier, true) : 0xffffffffu);
    slot->setZOrder(6);
    const bool known = info.name < Unit::Name::Num;
    if (known)
        slot->addChild(previewUnit(info.name, glm::vec2(0.0f, 23.0f), mirrored, 0.8f));
    if (known && info.level != 0 && Unit::getFactionByName(info.name) != Unit::Faction::Num)
        slot->addChild(levelHolder(info));
    slot->scaleToSize(slot->getSize() * scale, true);
    return slot;
}

UIElement* _squadSlot(const gameAPI::Unit* unit, const glm::vec2& pos, bool mirrored, float scale) {
    return _squadSlot(unit ? UnitInfo(unit) : UnitInfo(), pos, mirrored, scale);
}

UIElement* _squadSlot(const std::shared_ptr<gameAPI::Unit>& unit, const glm::vec2& pos, bool mirrored,
                      float scale) {
    return _squadSlot(unit.get(), pos, mirrored, scale);
}

UIElement* previewUnit(gameAPI::Unit::Name name, const glm::vec2& pos, bool mirrored, float scale) {
    UIElement* group = ui_lib::empty::create("preview_unit", glm::vec2(100.0f), pos);
    const std::string image = std::string("preview_") + Unit::nameToString(name);
    const glm::vec2 offset = battle::view::UnitDescription::getPreviewOffset(name);
    std::vector<std::pair<float, float>> positions = Unit::getFormationPositions(name);
    if (positions.empty())
        positions.emplace_back(0.0f, 0.0f);
    float smallest = 0.0f;
    float largest = 0.0f;
    for (const auto& [x, y] : positions) {
        smallest = std::min(smallest, x);
        largest = std::max(largest, x);
    }
    const float centre = (smallest + largest) / 2.0f;
    {
        ui_tools::AlignScope centred(kCentre, kCentre);
        for (const auto& [x, y] : positions) {
            const float shownX = mirrored ? x - centre - offset.x : centre - x + offset.x;
            UIElement* figure = ui_lib::image::create(image.c_str(), glm::vec2(shownX, y + offset.y));
            if (mirrored)
                figure->getProp<UIPImage>()->setFlipX(true);
            group->addChild(figure);
        }
    }
    group->scaleToSize(group->getSize() * scale, true);
    return group;
}

} // namespace units_logic::ui::lib
