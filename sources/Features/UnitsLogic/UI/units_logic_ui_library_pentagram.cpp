#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteMesh.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/Api/Units/battle_numbers.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_hints.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

#include <glm/geometric.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace units_logic::ui::lib {
namespace {

using gameAPI::Unit;

constexpr unsigned kExperimentsConfig = 27;
constexpr uint32_t kPentagramColor = 0xFF2FF470u;
constexpr glm::vec2 kMeshArea{312.5f, 297.0f};
constexpr int kAxes = 5;

// Axis order around the frame, from the top clockwise.
constexpr Unit::Role kAxisRoles[kAxes] = {Unit::Role::Damage, Unit::Role::Debuff, Unit::Role::Survive,
                                          Unit::Role::Range, Unit::Role::Movespeed};
constexpr const char* kAxisLabels[kAxes] = {
    "IDS_UNITS_PENTAGRAM_TOP_DAMAGE", "IDS_UNITS_PENTAGRAM_TOP_DEBUFF", "IDS_UNITS_PENTAGRAM_TOP_SURVIVE",
    "IDS_BATTLE_VYX_RANGE", "IDS_BATTLE_VYX_MOVESPEED"};
constexpr glm::vec2 kLabelPositions[kAxes] = {
    {0.0f, -159.0f}, {176.0f, -55.0f}, {172.0f, 140.0f}, {-172.0f, 140.0f}, {-176.0f, -55.0f}};

// The frame's centre and the axis ends of a full rating relative to it, in
// the frame image's own coordinates (origin top-left).
struct PentagramGeometry {
    glm::vec2 centre{156.5f, 162.5f};
    std::array<glm::vec2, kAxes> ends{};

    PentagramGeometry() {
        const glm::vec2 absoluteEnds[kAxes] = {
            {156.0f, 9.5f}, {304.0f, 116.5f}, {247.5f, 289.5f}, {65.0f, 289.5f}, {8.5f, 116.5f}};
        for (int k = 0; k < kAxes; ++k)
            ends[k] = absoluteEnds[k] - centre;
    }
};

const PentagramGeometry& geometry() {
    static const PentagramGeometry computed;
    return computed;
}

ui_lib::text::Info boldStyle(uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S20;
    style.color = color;
    return style;
}

UIElement* tinted(UIElement* image, uint32_t color) {
    image->getProp<UIPImage>()->setColor(color);
    return image;
}

// The flat pentagon: five triangles from the centre, every vertex sampling
// the middle of one white frame, in the frame image's coordinates.
MeshSprite* pentagonSprite(const std::array<glm::vec2, kAxes>& vertices, float scale) {
    Material* flat = Material::get("text_area_3_c");
    if (!flat)
        return nullptr;
    const glm::vec4& rect = flat->getRect();
    const glm::vec2 uv((rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f);
    // A sprite stands at its element's top-left corner, where the frame's is.
    const glm::vec2 origin = geometry().centre;
    struct Vertex {
        glm::vec2 position;
        glm::vec2 texCoord;
    };
    std::array<Vertex, kAxes * 3> mesh{};
    for (int k = 0; k < kAxes; ++k) {
        mesh[k * 3] = {origin * scale, uv};
        mesh[k * 3 + 1] = {(origin + vertices[k]) * scale, uv};
        mesh[k * 3 + 2] = {(origin + vertices[(k + 1) % kAxes]) * scale, uv};
    }
    static const VertexDecl kDecl = VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}});
    Mesh* created = mesh::create(mesh.data(), unsigned(mesh.size()), PK_TRIANGLES, kDecl);
    if (!created)
        return nullptr;
    if (created->getError() != ME_OK) {
        created->release();
        return nullptr;
    }
    MeshSprite* sprite = MeshSprite::create(created, flat->getTexture(), 0);
    created->release();
    if (SpriteShaderInfo* shader = SSISpriteMesh::obtain()) {
        sprite->setShaderInfo(shader);
        shader->release();
    }
    return sprite;
}

// A word of the targeting text: what the kind attacks first.
std::string targetWord(Unit::Type type, Unit::Name name) {
    const plist::Elem priority =
        battle::api::remoteConfig(kExperimentsConfig).getElemByPath("vyx.subtype_priority");
    const auto listed = [&priority, name](const char* list) {
        const plist::Elem names = priority.getElem(list);
        for (unsigned i = 0; i < names.getNumElems(); ++i) {
            const char* key = names.getElemAt(i).getString("");
            if (key && *key && Unit::nameFromString(key) == name)
                return true;
        }
        return false;
    };
    switch (type) {
    case Unit::Type::Infantry:
        return "artillery";
    case Unit::Type::Tank:
        return listed("light_tank_units") ? "light_tank" : "tank";
    case Unit::Type::Artillery:
        return listed("gun_units") ? "gun" : "tank";
    default:
        return "tank";
    }
}

} // namespace

UIElement* _pentagramLabel(float scale, float labelAlpha, const char* key, const glm::vec2& pos) {
    const glm::vec2 size{137.0f, 28.0f};
    UIElement* label = ui_lib::text_area::createTinted(size, pos, 0xFF000000u, labelAlpha);
    ui_lib::text::Info style = boldStyle(0xFFFFFFFFu);
    style.shadow = true;
    style.shadowOffset = {0.0f, 1.0f};
    label->addChild(ui_lib::text::createLocalized(key, {120.0f, -1.0f}, style, {0.0f, -1.0f}, true));
    UIElement* touch = ui_lib::empty::create(size + glm::vec2(40.0f), glm::vec2(0.0f));
    touch->setZOrder(0);
    touch->getProp<UIPHint>()->setContent(
        ui_lib::hint::hintFactory(key, (std::string(key) + "_HINT").c_str(), {}), UIPHint::Below,
        {0.0f, 17.0f * scale}, glm::vec2(0.0f));
    label->addChild(touch);
    return label;
}

UIElement* unitPentagram(Unit::Name name, const glm::vec2& pos, float scale, float labelAlpha) {
    const PentagramGeometry& shape = geometry();
    std::array<glm::vec2, kAxes> vertices{};
    for (int k = 0; k < kAxes; ++k)
        vertices[k] = shape.ends[k] * float(Unit::getRoleValue(name, kAxisRoles[k]));

    UIElement* pentagram = ui_lib::image::create("UnitPentagram", "pentagram_frame", pos);

    UIElement* area = ui_lib::empty::create("Pentagon", kMeshArea, glm::vec2(0.0f));
    area->setZOrder(1);
    area->setAlpha(0.4f, false);
    if (MeshSprite* sprite = pentagonSprite(vertices, scale)) {
        UIPImage* image = area->getProp<UIPImage>();
        image->setSprite(sprite);
        image->setColor(kPentagramColor);
    }
    pentagram->addChild(area);

    for (int k = 0; k < kAxes; ++k) {
        UIElement* circle =
            tinted(ui_lib::image::create("pentagram_circle", glm::vec2(0.0f)), kPentagramColor);
        // Placed from the frame's top-left corner, in the image's coordinates.
        circle->setAlign(UIElement::Align::TopLeft);
        circle->setZOrder(3);
        circle->setPos(shape.centre + vertices[k], true);
        pentagram->addChild(circle);
    }
    for (int k = 0; k < kAxes; ++k) {
        const glm::vec2 from = vertices[k];
        const glm::vec2 to = vertices[(k + 1) % kAxes];
        const glm::vec2 d = to - from;
        float angle = std::atan2(d.y, d.x) / 3.14159f * 180.0f + 180.0f;
        if (angle > 360.0f)
            angle -= 360.0f;
        UIElement* line = tinted(ui_lib::image::create("pentagram_line", glm::vec2(0.0f)), kPentagramColor);
        line->setAlign(UIElement::Align::TopLeft);
        line->setSize({glm::length(d), 23.0f});
        line->setPos(shape.centre + (from + to) * 0.5f, true);
        line->getProp<UIPImage>()->setRotation(angle);
        pentagram->addChild(line);
    }
    for (int k = 0; k < kAxes; ++k)
        pentagram->addChild(_pentagramLabel(scale, labelAlpha, kAxisLabels[k], kLabelPositions[k]));
    pentagram->scaleToSize(pentagram->getSize() * scale, false);
    return pentagram;
}

UIElement* targetingInfo(Unit::Type type, Unit::Name name, const glm::vec2& pos, const glm::vec2& size) {
    const std::string word = targetWord(type, name);
    std::string key = "IDS_BATTLE_VYX_ENEMY_NO_DEBUFF";
    if (word != "gun" && word != "light_tank") {
        std::string upper = word;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        key = "IDS_UNITS_JOURNAL_" + upper;
    }
    UIElement* panel = ui_lib::text_area::create2("Targeting", size, pos);
    ui_tools::pushParent(panel);
    ui_tools::placeInParent(ui_lib::text::createLocalized("IDS_BATTLE_VYX_TARGETING", {size.x - 10.0f, -1.0f},
                                                          boldStyle(0xFF000000u), {0.0f, -13.0f}, true));
    ui_tools::placeInParent(ui_lib::text::createLocalized(key.c_str(), {size.x - 10.0f, -1.0f},
                                                          boldStyle(0xFF781106u), {0.0f, 13.0f}, true));
    ui_tools::popParent();
    return panel;
}

} // namespace units_logic::ui::lib
