// The field of cells: its build from the event's current level, each cell's
// contents, taps on cells, the marker's drop and move, and the quest marker
// on the next step.
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventPage.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/ui_anim.h"
#include "sources/Tools/UI/ui_quests_markers.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace periodic_event::ui {

int sLastShownCell = -1;

namespace {

using api::CellInfo;
using api::CellObjectType;
using Affectors = std::vector<UIAffectorsWrapper::UIAffector*>;

constexpr unsigned kLeftMiddle = 3;
constexpr unsigned kCentre = 4;
constexpr unsigned kBottomCentre = 7;
constexpr float kFirstColumnX = 56.0f;
constexpr uint32_t kEnemyTint = 0xFFFF0000u;
constexpr uint32_t kMarkerTint = 0xFF00FF00u;
constexpr uint32_t kVictoryGlow = 0xFFD38909u;

bool isEnemy(CellObjectType type) {
    return type == CellObjectType::Enemy || type == CellObjectType::MiniBoss || type == CellObjectType::Boss;
}

UIElement* addImage(UIElement* parent, const char* name, const char* image, const glm::vec2& pos, int z,
                    unsigned anchor = kCentre) {
    UIElement* elem = ui_lib::image::create(name, image, pos);
    elem->setZOrder(z);
    elem->setAlignAndAnchor(kCentre, anchor);
    parent->addChild(elem);
    return elem;
}

UIElement* addEmpty(UIElement* parent, const char* name, const glm::vec2& size, const glm::vec2& pos, int z) {
    UIElement* elem = ui_lib::empty::create(name, size, pos);
    elem->setZOrder(z);
    parent->addChild(elem);
    return elem;
}

} // namespace

bool attachFrameAnim(UIElement* elem, ui_anim::AnimType type, float spriteScale) {
    const int animId = ui_anim::load(type);
    if (animId < 0)
        return false;
    // Attached before the frames, so the frames are let go before the use.
    elem->getProp<UIPDestroyCallback>()->setCallback([animId](UIElement*) { ui_anim::unload(animId); });
    UIPImageAnim* anim = elem->getProp<UIPImageAnim>();
    anim->play(animId, false);
    anim->setPaused(true);
    if (spriteScale != 1.0f)
        elem->setScale(glm::vec2(spriteScale), false);
    return true;
}

namespace {

UIAffectorsWrapper::UIAffector* fade(bool tree, int interp, float start, float end, float from, float to) {
    return new AlphaUIAffector(tree, true, interp, start, end, from, to);
}
UIAffectorsWrapper::UIAffector* alpha(int interp, float start, float end, float from, float to) {
    return new AlphaUIAffector(false, false, interp, start, end, from, to);
}
UIAffectorsWrapper::UIAffector* move(const glm::vec2& offset, int interp, float start, float end) {
    return new PositionUIAffector(offset, true, interp, start, end);
}
UIAffectorsWrapper::UIAffector* scale(int interp, float start, float end, float from, float to) {
    return new ScaleUIAffector(true, interp, false, start, end, from, to);
}

ui_effects::Step step(std::string path, Affectors affectors) {
    ui_effects::Step result;
    result.elementPath = std::move(path);
    result.affectors = std::move(affectors);
    return result;
}

// The marker's drop with its bounces: `lift` is how far it starts above its
// place; the bounces are 3/10 and 1/10 of it.
Affectors dropAffectors(const glm::vec2& lift, float d, bool fadeIn) {
    Affectors out;
    if (fadeIn)
        out.push_back(fade(true, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f));
    out.push_back(move(-lift, TimeRange::Linear, 0.0f, 0.0f));
    if (fadeIn)
        out.push_back(fade(true, TimeRange::SineIn, d, d + 0.3f, 0.0f, 1.0f));
    out.push_back(move(lift, TimeRange::SineIn, d, d + 0.3f));
    out.push_back(move(-lift * 0.3f, TimeRange::SineOut, d + 0.3f, d + 0.39f));
    out.push_back(move(lift * 0.3f, TimeRange::SineIn, d + 0.39f, d + 0.48f));
    out.push_back(move(-lift * 0.1f, TimeRange::SineOut, d + 0.48f, d + 0.51f));
    out.push_back(move(lift * 0.1f, TimeRange::SineIn, d + 0.51f, d + 0.54f));
    return out;
}

} // namespace

// ---- Geometry

CellGeometry CellGeometry::fromPixelSize(const glm::vec2& pixelSize) {
    CellGeometry g;
    g.width = int32_t(pixelSize.x) - 3;
    g.height = int32_t(pixelSize.y) - 2;
    g.valid = g.width >= 4 && g.height >= 4;
    if (!g.valid)
        return g;
    g.columnStep = g.width - g.width / 4;
    g.halfStep = g.height / 2;
    return g;
}

int chooseMarkerTarget(const MarkerNeighbour& upper, const MarkerNeighbour& lower) {
    const bool hasUpper = upper.exists && upper.cellIndex != 0;
    const bool hasLower = lower.exists && lower.cellIndex != 0;
    if (hasLower && (!hasUpper || lower.power <= upper.power - 1u))
        return int(lower.cellIndex);
    return hasUpper ? int(upper.cellIndex) : -1;
}

// ---- Field build

void PeriodicEventPage::_recreateFieldElem(bool scrollToMarker) {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    if (!root || !event)
        return;
    // The old marker's dust wave is the new one's: one more use across the
    // rebuild keeps its frames from being unloaded and read again.
    const int dustWave = ui_anim::load(ui_anim::DustWave);
    _buildField(scrollToMarker);
    ui_anim::unload(dustWave);
}

void PeriodicEventPage::_buildField(bool scrollToMarker) {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    glm::vec2 offset(0.0f);
    if (UIElement* old = root->getChild("Field")) {
        offset = old->getProp<UIPScroller>()->getOffset();
        old->destroy();
    }
    const int current = event->getCurrentCellIndex();
    mTargetCell = -1;
    mShownCell = current;
    if (sLastShownCell >= 0 && sLastShownCell < current) {
        mShownCell = sLastShownCell;
        mTargetCell = current;
    }
    sLastShownCell = current;

    Material* polyMat = Material::get("field_poligon");
    if (!TOLMAR_SOFT_ASSERT(polyMat))
        return;
    const CellGeometry g = CellGeometry::fromPixelSize(polyMat->getPixelSize());
    if (!g.valid) {
        LOG_ERROR("The cell polygon of %d x %d px is too small for a field", g.width, g.height);
        return;
    }

    UIElement* field =
        ui_lib::scroller::create("Field", UIPScroller::Horz, true, glm::vec2(0.0f, 768.0f), glm::vec2(0.0f));
    field->setZOrder(-99);
    field->setAlignAndAnchor(kCentre, kCentre);
    root->addChild(field);
    UIPScroller* scroller = field->getProp<UIPScroller>();

    char name[64];
    const int map = event->getLevel() + 1;
    std::snprintf(name, sizeof(name), "event_map_%d_tile_1", map);
    // The tiles are the ground under the cells: below their z 1, not at an image's default.
    UIElement* tile1 = ui_lib::image::create("Tile1", name, glm::vec2(0.0f));
    tile1->setZOrder(0);
    tile1->setAlignAndAnchor(kLeftMiddle, kLeftMiddle);
    scroller->addElement(tile1);
    std::snprintf(name, sizeof(name), "event_map_%d_tile_2", map);
    UIElement* tile2 = ui_lib::image::create("Tile2", name, glm::vec2(tile1->getSize().x, 0.0f));
    tile2->setZOrder(0);
    tile2->setAlignAndAnchor(kLeftMiddle, kLeftMiddle);
    scroller->addElement(tile2);
    for (int tree = 1;; ++tree) {
        std::snprintf(name, sizeof(name), "event_map_%d_tree_%d", map, tree);
        if (!Material::findLoaded(name))
            break;
        char treeName[32];
        std::snprintf(treeName, sizeof(treeName), "tree_%d", tree);
        UIElement* elem = ui_lib::image::create(
            treeName, name, glm::vec2((tile1->getSize().x + tile2->getSize().x) / 2.0f, 0.0f));
        elem->setZOrder(19);
        elem->setAlignAndAnchor(kLeftMiddle, kCentre);
        scroller->addElement(elem);
    }

    // Columns left to right, each centred on the field's middle row.
    const uint32_t count = event->getCellsCount();
    int32_t x = int32_t(kFirstColumnX);
    uint32_t inColumn = 0;
    int32_t columnCells = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const CellInfo* info = event->getCell(i);
        if (!info)
            continue;
        if (inColumn == 0) {
            inColumn = 1;
            while (i + inColumn < count && event->getCell(i + inColumn) &&
                   event->getCell(i + inColumn)->x == info->x)
                ++inColumn;
            columnCells = int32_t(inColumn);
        }
        std::snprintf(name, sizeof(name), "cell_%u", i);
        UIElement* cell = ui_lib::image::create(name, "field_poligon", glm::vec2(0.0f));
        cell->setPos(glm::vec2(float(x), float((info->y - 1) * g.height - (columnCells - 1) * g.halfStep)));
        cell->setZOrder(1);
        cell->setAlignAndAnchor(kLeftMiddle, kLeftMiddle);
        cell->setTag(int(i));
        scroller->addElement(cell);
        _createCellState(cell, i, int(i) == mTargetCell);
        if (--inColumn == 0)
            x += g.columnStep;
    }
    _createLevelReward(field, glm::vec2(float(x + g.width / 4 - 10), -20.0f));
    UIElement* spacer = ui_lib::empty::create("_spacer_back", glm::vec2(56.0f, 1.0f),
                                              glm::vec2(float(x + g.width / 4 + 100), 0.0f));
    spacer->setAlignAndAnchor(kLeftMiddle, kLeftMiddle);
    scroller->addElement(spacer);
    scroller->updateContent();
    field->getProp<UIPScreenResizable>()->setCallback([](UIElement* elem) { _fitFieldWidth(elem); }, true);
    _fitFieldWidth(field);

    if (scrollToMarker) {
        const UIElement* marker =
            field->getChildByPath(("_container.cell_" + std::to_string(current)).c_str());
        scroller->scrollTo(marker ? glm::vec2(marker->getPos().x - 150.0f, marker->getPos().y)
                                  : glm::vec2(-150.0f, 0.0f));
    } else {
        scroller->scrollTo(offset);
    }
    if (UIElement* container = field->getChild("_container")) {
        UIElement* backing = ui_lib::text_area::create2("TextArea", container->getSize() + glm::vec2(10.0f),
                                                        glm::vec2(0.0f, 2.0f));
        backing->setZOrder(-1);
        field->addChild(backing);
    }
}

void PeriodicEventPage::_fitFieldWidth(UIElement* field) {
    const UIElement* container = field->getChild("_container");
    const float screen = render::get()->getScreenSize().x;
    const float content = container ? container->getSize().x : screen;
    field->setSize(glm::vec2(std::min(screen, content), field->getSize().y));
    field->getProp<UIPScroller>()->refreshKeepOffset();
}

// ---- Cell contents

void PeriodicEventPage::_createCellState(UIElement* cell, unsigned index, bool isTarget) {
    api::PeriodicEvent* event = _event();
    const CellInfo* cellInfo = event ? event->getCell(index) : nullptr;
    const CellInfo* curCellInfo = event && mShownCell >= 0 ? event->getCell(unsigned(mShownCell)) : nullptr;
    if (!VANTOR_CHECK(cellInfo != nullptr && curCellInfo != nullptr))
        return;
    if (cellInfo->x == curCellInfo->x && cellInfo->y == curCellInfo->y) {
        _createMarker(cell, index);
    } else if (cellInfo->x > curCellInfo->x) {
        _createObject(cell, index, isTarget);
    }
}

void PeriodicEventPage::_createObject(UIElement* cell, unsigned index, bool isTarget) {
    const CellInfo* info = _event()->getCell(index);
    switch (info->objectType) {
    case CellObjectType::Reinforcement:
        addImage(cell, "icon", "object_landing_area", glm::vec2(20.0f, -8.0f), 0);
        break;
    case CellObjectType::Hospital:
        addImage(cell, "icon", "object_hospital", glm::vec2(10.0f, 0.0f), 0);
        break;
    case CellObjectType::RepairShop:
        addImage(cell, "icon", "object_repair_shop", glm::vec2(10.0f, 0.0f), 0);
        break;
    case CellObjectType::Enemy:
    case CellObjectType::MiniBoss:
        if (!isTarget && !_event()->canMoveTo(index, 2))
            return;
        _createEnemy(cell, index);
        break;
    case CellObjectType::Boss:
        _createEnemy(cell, index);
        break;
    default:
        TOLMAR_SOFT_ASSERT_MSG(!"Unknown cell object type!", nullptr);
        return;
    }
    _createTouchArea(cell, index);
}

void PeriodicEventPage::_createEnemy(UIElement* cell, unsigned index) {
    CellInfo* info = _event()->getCell(index);
    addImage(cell, "color", "field_poligon_color", glm::vec2(0.0f), 1)
        ->getProp<UIPImage>()
        ->setColor(kEnemyTint);

    UIElement* plate = addImage(cell, "power", "bg_force", glm::vec2(0.0f, 19.0f), 20);
    UIElement* icon = addImage(plate, "icon_force", "icon_force", glm::vec2(0.0f, 1.0f), 0, kLeftMiddle);
    icon->setAlignAndAnchor(kLeftMiddle, kLeftMiddle);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S17;
    style.color = 0xFFFFFFFFu;
    style.lineAlignment = 2;
    UIElement* text =
        ui_lib::text::create("Text", ui_tools::numberToString(info->enemyInfo.squad.getPower(), false).data(),
                             glm::vec2(60.0f, 25.0f), style, glm::vec2(-5.0f, 0.0f), false);
    if (text) {
        text->setAlignAndAnchor(5, kLeftMiddle);
        icon->addChild(text);
        const float together = icon->getSize().x + text->getSize().x - text->getPos().x;
        icon->setPos(glm::vec2(float((int(plate->getSize().x) - int(together)) / 2), icon->getPos().y));
    }

    const CellObjectType type = info->objectType;
    if (type == CellObjectType::Boss) {
        addImage(cell, "icon", "object_boss", glm::vec2(0.0f), 3, kBottomCentre);
        addImage(cell, "shadow", "campaign_icon_shadow", glm::vec2(-17.0f, 1.0f), 2, kBottomCentre);
    } else {
        UIElement* holder = addEmpty(cell, "icon", glm::vec2(10.0f), glm::vec2(0.0f), 0);
        holder->setAlignAndAnchor(kCentre, kCentre);
    }
    if (type == CellObjectType::MiniBoss || type == CellObjectType::Boss) {
        UIElement* square =
            ui_lib::line::createRect("Square", glm::vec2(25.0f), glm::vec2(65.0f, 0.0f), kEnemyTint, 0.5f);
        // Centred 65 right of the plate's centre, past its right end: the plate moves left to make room.
        square->setAlignAndAnchor(kCentre, kCentre);
        plate->addChild(square);
        addImage(square, "icon_skull", "icon_skull", glm::vec2(0.0f, 2.0f), 0);
        plate->setPos(glm::vec2(-11.0f, 19.0f));
    }
}

void PeriodicEventPage::_createMarker(UIElement* cell, unsigned index) {
    api::PeriodicEvent* event = _event();
    addImage(cell, "color", "field_poligon_color", glm::vec2(0.0f), 1)
        ->getProp<UIPImage>()
        ->setColor(kMarkerTint);
    UIElement* glow = addImage(cell, "glow", "glow", glm::vec2(0.0f), 2);
    glow->getProp<UIPImage>()->setColor(0xFF68BD00u);
    glow->getProp<UIPImage>()->setAdditive(true);
    glow->setSize(glm::vec2(231.0f, 156.0f));
    UIElement* dust = ui_lib::empty::create("dust_wave", glm::vec2(128.0f), glm::vec2(0.0f, -10.0f));
    if (attachFrameAnim(dust, ui_anim::DustWave, 1.0f)) {
        dust->setZOrder(3);
        dust->setVisible(false);
        cell->addChild(dust);
    } else {
        dust->destroy();
    }
    addImage(cell, "shadow", "campaign_icon_shadow", glm::vec2(-17.0f, 1.0f), 4, kBottomCentre);
    addImage(cell, "player", "campaign_icon_active", glm::vec2(0.0f), 5, kBottomCentre);

    if (!event->canClaimLevelReward()) {
        const CellInfo* info = event->getCell(index);
        const int32_t a = int32_t(event->getColumnSize(info->x));
        const int32_t b = int32_t(event->getColumnSize(info->x + 1));
        const int32_t y = info->y;
        if (!(y == 1 && a >= b))
            addImage(cell, "arrow_top", "pe_arrow_top", glm::vec2(68.0f, -21.0f), 120)->setAlpha(0.0f, false);
        if (!(y == a && a >= b && y != 1))
            addImage(cell, "arrow_bottom", "pe_arrow_bottom", glm::vec2(68.0f, 21.0f), 120)
                ->setAlpha(0.0f, false);
    }
    _createTouchArea(cell, index);
}

void PeriodicEventPage::_createTouchArea(UIElement* cell, unsigned index) {
    Material* own = cell->getProp<UIPImage>()->getMaterial();
    UIElement* highlight =
        ui_lib::image::create("hl_cell", own ? own->getName().data() : "field_poligon", glm::vec2(0.0f));
    highlight->setAlignAndAnchor(kCentre, kCentre);
    highlight->getProp<UIPImage>()->setAdditive(true);
    highlight->setFadeAlpha(0.5f, false);
    highlight->setVisible(false);
    cell->addChild(highlight);

    UIElement* area = ui_lib::empty::create("touch_area", glm::vec2(128.0f, 72.0f), glm::vec2(0.0f));
    area->setAlignAndAnchor(kCentre, kCentre);
    area->getProp<UIPButton>();
    cell->addChild(area);
    area->setEventHandler(
        [this, alive = getLivenessToken(), highlight, index](unsigned propType, unsigned code, uint64_t) {
            if (alive.expired() || propType != UIPButton::kType)
                return false;
            switch (code) {
            case UIPButton::Press:
                highlight->setVisible(true);
                return true;
            case UIPButton::Released:
                highlight->setVisible(false);
                return true;
            case UIPButton::Click:
                _onCellClicked(index);
                return true;
            default:
                return false;
            }
        });
}

// ---- Taps

void PeriodicEventPage::_onCellClicked(unsigned index) {
    api::PeriodicEvent* event = _event();
    if (!event)
        return;
    if (int(index) == event->getCurrentCellIndex()) {
        if (!event->isMissionFinished())
            InGameNotification::show(ui_tools::localize("IDS_PERIODIC_EVENT_MAP_PLAYER_PLACE_NOTIF"));
        return;
    }
    const CellInfo* info = event->getCell(index);
    if (!info)
        return;
    switch (info->objectType) {
    case CellObjectType::Reinforcement:
        PopupPage::show("PeriodicEventReinforcementsPopup", Params(index), this);
        break;
    case CellObjectType::Hospital:
    case CellObjectType::RepairShop:
        if (event->canMoveTo(index, 0))
            PopupPage::show("PeriodicEventHospitalPopup", Params(index), this);
        break;
    case CellObjectType::Enemy:
    case CellObjectType::MiniBoss:
    case CellObjectType::Boss:
        if (event->canMoveTo(index, 0))
            PopupPage::show("PeriodicEventBriefingPopup", Params(index), nullptr);
        break;
    default:
        break;
    }
}

// ---- Marker effects

std::string PeriodicEventPage::_cellPath(int index) const {
    return "Field._container.cell_" + std::to_string(index);
}

void PeriodicEventPage::_startInQueue(const char* effect, std::function<void()> onFinish) {
    _startUIEffect(
        effect,
        [alive = getLivenessToken(), onFinish = std::move(onFinish)] {
            if (!alive.expired())
                onFinish();
        },
        kAnimQueue);
    setInputBlocked(false);
}

void PeriodicEventPage::_showPlayerAnim(float d, bool fadeIn) {
    UIElement* root = getRoot();
    const std::string p = _cellPath(mShownCell);
    if (mShownCell < 0 || !root || !root->getChildByPath(p.c_str()))
        return;
    const std::string label = getName();
    ui_effects::removePattern(label, "ShowPlayer");
    ui_effects::EffectInfo info(label, "ShowPlayer");
    Affectors player = dropAffectors(glm::vec2(0.0f, 100.0f), d, fadeIn);
    player.push_back(new PlaySFXUIAffector("Navy_Pin_Drop", d + 0.01f));
    info.steps.push_back(step(p + ".player", std::move(player)));
    info.steps.push_back(step(p + ".shadow", dropAffectors(glm::vec2(50.0f, 50.0f), d, fadeIn)));
    info.steps.push_back(step(p + ".color", {fade(false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                                             fade(false, TimeRange::SineIn, d, d + 0.3f, 0.0f, 1.0f)}));
    info.steps.push_back(step(p + ".glow", {fade(false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                                            fade(false, TimeRange::Linear, d + 0.3f, d + 1.3f, 1.0f, 0.0f),
                                            scale(TimeRange::Linear, d + 0.3f, d + 1.3f, 1.0f, 1.6f)}));
    ui_effects::Step dust =
        step(p + ".dust_wave",
             {new VisibleUIAffector(true, 0.0f), fade(false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
              fade(false, TimeRange::Linear, d + 0.3f, d + 0.5f, 0.0f, 1.0f),
              scale(TimeRange::Linear, d + 0.3f, d + 1.43f, 1.0f, 1.3f),
              fade(false, TimeRange::Linear, d + 1.33f, d + 1.43f, 1.0f, 0.0f),
              new VisibleUIAffector(false, d + 1.43f)});
    dust.callback = [this, alive = getLivenessToken()](const char* path) {
        if (alive.expired() || !getRoot())
            return;
        if (UIElement* elem = getRoot()->getChildByPath(path))
            elem->getProp<UIPImageAnim>()->setPaused(false);
    };
    dust.callbackDelay = d + 0.3f;
    if (root->getChildByPath((p + ".dust_wave").c_str()))
        info.steps.push_back(std::move(dust));
    else
        for (UIAffectorsWrapper::UIAffector* affector : dust.affectors)
            delete affector;
    if (mTargetCell < 1)
        for (const char* arrow : {".arrow_top", ".arrow_bottom"})
            info.steps.push_back(step(p + arrow, {alpha(TimeRange::SineIn, d + 0.3f, d + 0.6f, 0.0f, 1.0f)}));
    ui_effects::addPattern(info);
    _startInQueue("ShowPlayer", [this] {
        setInputBlocked(false);
        api::PeriodicEvent* event = _event();
        if (mTargetCell >= 1)
            _movePlayerAnim(0.0f);
        else if (event && event->canClaimLevelReward())
            _showLevelRewardAnim(0.0f);
    });
}

void PeriodicEventPage::_movePlayerAnim(float d) {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    if (!root || !event || mShownCell < 0 || mTargetCell < 0)
        return;
    const std::string f = _cellPath(mShownCell);
    const std::string t = _cellPath(mTargetCell);
    UIElement* from = root->getChildByPath(f.c_str());
    UIElement* to = root->getChildByPath(t.c_str());
    const CellInfo* target = event->getCell(unsigned(mTargetCell));
    if (!from || !to || !target)
        return;
    const glm::vec2 delta = to->getPos() - from->getPos();
    const std::string label = getName();
    ui_effects::removePattern(label, "MovePlayer");
    ui_effects::EffectInfo info(label, "MovePlayer");
    float s = d;
    if (isEnemy(target->objectType)) {
        UIElement* fx = addEmpty(to, "FX", glm::vec2(10.0f), glm::vec2(0.0f), 10);
        UIElement* explosion = addEmpty(fx, "explosion", glm::vec2(10.0f), glm::vec2(0.0f, -62.0f), 0);
        if (!attachFrameAnim(explosion, ui_anim::BigExplosion, 2.0f))
            explosion->destroy();
        UIElement* glow = addImage(fx, "glow", "glow", glm::vec2(0.0f), 3);
        glow->getProp<UIPImage>()->setColor(kVictoryGlow);
        glow->getProp<UIPImage>()->setAdditive(true);
        glow->setSize(glm::vec2(382.0f, 258.0f));
        UIElement* ribbon = addImage(fx, "ribbon", "icon_ribbon", glm::vec2(0.0f, -105.0f), 4);
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S25;
        style.color = 0xFFFFFF99u;
        style.shadow = true;
        if (UIElement* text = ui_lib::text::createWithUpdater(
                "Text",
                [](UIElement* elem) {
                    std::string title = ui_tools::localize("IDS_BATTLE_DEBRIEFING_VICTORY");
                    std::transform(title.begin(), title.end(), title.begin(),
                                   [](unsigned char c) { return char(std::toupper(c)); });
                    ui_tools::changeText(elem, title.c_str());
                },
                glm::vec2(200.0f, 40.0f), style, glm::vec2(0.0f, -5.0f), true))
            ribbon->addChild(text);
        ribbon->scaleToSize(ribbon->getSize() * 0.29f, true);

        if (fx->getChild("explosion")) {
            ui_effects::Step burst =
                step(t + ".FX.explosion", {fade(false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                                           fade(false, TimeRange::Linear, d, d + 4.0f, 0.0f, 1.0f)});
            burst.callback = [this, alive = getLivenessToken()](const char* path) {
                if (alive.expired() || !getRoot())
                    return;
                if (UIElement* elem = getRoot()->getChildByPath(path))
                    elem->getProp<UIPImageAnim>()->setPaused(false);
                tolmar_fmod::playEvent("Battle_Navy_Victory");
            };
            burst.callbackDelay = d;
            info.steps.push_back(std::move(burst));
        }
        info.steps.push_back(step(t + ".FX.glow", {fade(false, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                                                   fade(false, TimeRange::Linear, d, d + 1.0f, 1.0f, 0.0f)}));
        info.steps.push_back(
            step(t + ".FX.ribbon", {fade(true, TimeRange::Linear, 0.0f, 0.0f, 0.0f, 0.0f),
                                    fade(true, TimeRange::SineOut, d, d + 0.3f, 0.0f, 1.0f),
                                    new ScaleUIAffector(glm::vec2(0.61f, 0.89f), glm::vec2(1.0f), true,
                                                        TimeRange::SineOut, false, d, d + 0.3f),
                                    fade(true, TimeRange::SineIn, d + 3.0f, d + 3.3f, 1.0f, 0.0f)}));
        for (const char* part : {".icon", ".shadow", ".color"})
            info.steps.push_back(
                step(t + part, {fade(false, TimeRange::Linear, d - 0.7f, d + 0.3f, 1.0f, 0.0f),
                                new VisibleUIAffector(false, d + 0.3f)}));
        info.steps.push_back(
            step(t + ".power", {fade(true, TimeRange::Linear, d + 0.3f, d + 0.4f, 1.0f, 0.0f)}));
        s = d + 3.0f;
    } else {
        info.steps.push_back(step(t + ".icon", {fade(true, TimeRange::SineOut, d, d + 0.5f, 1.0f, 0.0f)}));
        info.steps.push_back(step(t + ".color", {fade(false, TimeRange::SineOut, d, d + 0.5f, 1.0f, 0.0f)}));
    }
    info.steps.push_back(step(f + ".player", {move(glm::vec2(0.0f, -100.0f), TimeRange::SineIn, s, s + 0.5f),
                                              move(delta, TimeRange::SineIn, s + 0.5f, s + 1.0f),
                                              new PlaySFXUIAffector("Navy_Pin_Move", s + 0.5f)}));
    info.steps.push_back(step(f + ".shadow", {move(glm::vec2(-50.0f, -50.0f), TimeRange::SineIn, s, s + 0.5f),
                                              move(delta, TimeRange::SineIn, s + 0.5f, s + 1.0f)}));
    for (const char* part : {".color", ".arrow_top", ".arrow_bottom"})
        info.steps.push_back(step(f + part, {fade(false, TimeRange::SineIn, s, s + 0.5f, 1.0f, 0.0f)}));
    ui_effects::addPattern(info);
    _startInQueue("MovePlayer", [this] {
        setInputBlocked(false);
        _recreateFieldElem(false);
        _showPlayerAnim(0.0f, false);
    });
}

// ---- Quest marker

bool PeriodicEventPage::_updateQuestsMarkers() {
    UIElement* root = getRoot();
    api::PeriodicEvent* event = _event();
    if (!root || !event)
        return BasePage::_updateQuestsMarkers();
    bool placed = false;
    for (const ui_quests_markers::Info& marker : ui_quests_markers::getMarkersForPage(getName().c_str())) {
        if (marker.kind != kQuestMarkerKind)
            continue;
        const CellInfo* cell = event->getCell(unsigned(std::max(0, event->getCurrentCellIndex())));
        if (!cell)
            continue;
        const int32_t a = int32_t(event->getColumnSize(cell->x));
        const int32_t b = int32_t(event->getColumnSize(cell->x + 1));
        const bool grow = a < b;
        auto neighbour = [&](int32_t y, bool exists) {
            MarkerNeighbour n;
            n.exists = exists && event->getCellAt(cell->x + 1, y) != nullptr;
            if (n.exists) {
                n.cellIndex = event->getCellIndex(cell->x + 1, y);
                CellInfo* info = event->getCell(n.cellIndex);
                n.power = info && isEnemy(info->objectType) ? info->enemyInfo.squad.getPower() : 0;
            }
            return n;
        };
        const MarkerNeighbour upper = neighbour(grow ? cell->y : cell->y - 1, grow || cell->y != 1);
        const MarkerNeighbour lower =
            neighbour(grow ? cell->y + 1 : cell->y, grow || cell->y != a || cell->y == 1);
        const int target = chooseMarkerTarget(upper, lower);
        if (target < 0)
            continue;
        if (UIElement* elem = root->getChildByPath(_cellPath(target).c_str())) {
            ui_quests_markers::createMarkerElem(marker.id, root, elem, 100, ui_quests_markers::ClickNone);
            placed = true;
        }
    }
    return BasePage::_updateQuestsMarkers() || placed;
}

} // namespace periodic_event::ui
