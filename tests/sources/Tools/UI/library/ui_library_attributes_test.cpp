// Attribute rows and their lists (stacking, separators, sizes) and the
// overall-power row.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library_attributes.h"
#include "tests/sources/Tools/UI/library/ui_library_extras_engine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui_library_attributes_test {

namespace attribute = ui_lib::attribute;

class UILibraryAttributes : public ui_library_test::ExtrasEngine {
protected:
    static std::vector<std::string> names(UIElement* parent) {
        std::vector<std::string> out;
        for (UIElement* c = parent->getFirstChild(); c; c = c->getNext())
            out.emplace_back(c->getName().data());
        std::sort(out.begin(), out.end());
        return out;
    }
    static unsigned align(const UIElement* e) { return e->getAlignH() + 3 * e->getAlignV(); }
    static unsigned anchor(const UIElement* e) { return e->getAnchorH() + 3 * e->getAnchorV(); }
    static std::string font(UIElement* e) { return e->findProp<UIPText>()->getFontName().data(); }
};

TEST_F(UILibraryAttributes, RowsCarryTheTemplateChildrenAndTheArrowMovesTheAddedValue) {
    UIElement* plain = attribute::create(false, 300.0f);
    EXPECT_EQ(plain->getName(), String("Attribute"));
    EXPECT_EQ(plain->getSize(), glm::vec2(300.0f, 49.0f));
    EXPECT_EQ(plain->getZOrder(), 2);
    EXPECT_EQ(align(plain), 0u);
    EXPECT_EQ(anchor(plain), 0u);
    EXPECT_EQ(names(plain), (std::vector<std::string>{"Icon", "TextAddValue", "TextName", "TextValue"}));

    UIElement* icon = plain->getChild("Icon");
    EXPECT_EQ(icon->getPos(), glm::vec2(31.0f, 1.0f));
    EXPECT_EQ(align(icon), 3u);
    EXPECT_EQ(anchor(icon), 4u);
    EXPECT_EQ(icon->getSize(), glm::vec2(40.0f, 40.0f)); // "button_icon_close" at its own size
    const struct {
        const char* name;
        glm::vec2 pos;
        const char* font;
        uint32_t color;
        glm::vec2 area;
    } texts[] = {{"TextName", {74.0f, -9.0f}, "Tahoma-Regular", 0xFF282014u, {230.0f, 0.0f}},
                 {"TextValue", {74.0f, 9.0f}, "Tahoma-Bold", 0xFF282014u, {200.0f, 40.0f}},
                 {"TextAddValue", {125.0f, 9.0f}, "Tahoma-Bold", 0xFF114E00u, {200.0f, 40.0f}}};
    for (const auto& t : texts) {
        UIElement* text = plain->getChild(t.name);
        ASSERT_NE(text, nullptr) << t.name;
        EXPECT_EQ(text->getPos(), t.pos) << t.name;
        EXPECT_EQ(align(text), 3u) << t.name;
        EXPECT_EQ(anchor(text), 3u) << t.name;
        EXPECT_EQ(text->getZOrder(), 2) << t.name;
        EXPECT_EQ(font(text), t.font) << t.name;
        EXPECT_EQ(text->findProp<UIPText>()->getColor(), t.color) << t.name;
        EXPECT_EQ(text->findProp<UIPText>()->getArea(), t.area) << t.name;
        // 17 points, one above in the text prop.
        EXPECT_EQ(text->findProp<UIPText>()->getFontSize(), 18) << t.name;
    }

    UIElement* arrowed = attribute::create(true, 300.0f);
    UIElement* arrow = arrowed->getChild("ArrowAddValue");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getPos(), glm::vec2(152.0f, 9.0f));
    EXPECT_EQ(align(arrow), 3u);
    EXPECT_EQ(arrow->findProp<UIPImage>()->getMaterial()->getName(), String("change_param_arrow"));
    EXPECT_EQ(arrow->findProp<UIPImage>()->getSprite()->getColor(),
              glm::vec4(0x11 / 255.0f, 0x4E / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(arrowed->getChild("TextAddValue")->getPos(), glm::vec2(195.0f, 9.0f));

    // A bare row is filled later, at another width.
    UIElement* bare = attribute::createRow(500.0f);
    EXPECT_EQ(bare->getFirstChild(), nullptr);
    attribute::fillRow(bare, false, 500.0f);
    EXPECT_EQ(bare->getChild("TextName")->findProp<UIPText>()->getArea().x, 430.0f);
    for (UIElement* row : {plain, arrowed, bare})
        destroyNow(row);
}

TEST_F(UILibraryAttributes, ListsStackRowsWithTheirGapAndSeparators) {
    const struct {
        int rows;
        bool between;
        float gap;
        float height;
        int separators;
    } cases[] = {{3, true, 10.0f, 177.0f, 2},
                 {3, false, 10.0f, 177.0f, 3},
                 {1, true, 6.0f, 55.0f, 0},
                 {1, false, 0.0f, 49.0f, 1},
                 {0, true, 10.0f, 0.0f, 0}};
    for (const auto& c : cases) {
        std::vector<UIElement*> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(attribute::create(false, 200.0f + 50.0f * float(i % 2)));
        UIElement* list = attribute::createList(rows, c.between, c.gap);
        EXPECT_EQ(list->getName(), String("AttributesList"));
        EXPECT_EQ(align(list), 4u);
        EXPECT_EQ(anchor(list), 0u);
        EXPECT_EQ(list->getSize(), glm::vec2(c.rows > 1 ? 250.0f : c.rows * 200.0f, c.height))
            << c.rows << " rows, gap " << c.gap;
        int separators = 0;
        for (int i = 0; i < c.rows; ++i) {
            UIElement* row = rows[size_t(i)];
            EXPECT_EQ(row->getParent(), list);
            EXPECT_EQ(row->getPos(), glm::vec2(0.0f, float(i) * (49.0f + c.gap)));
            UIElement* line = row->getChild("Line");
            if (!line)
                continue;
            ++separators;
            const unsigned corner = c.between ? 1u : 7u;
            EXPECT_EQ(align(line), corner);
            EXPECT_EQ(anchor(line), corner);
            EXPECT_EQ(line->getPos(), c.between ? glm::vec2(0.0f, -c.gap / 2.0f) : glm::vec2(0.0f, -2.0f));
            EXPECT_EQ(line->getSize(), glm::vec2(row->getSize().x, 2.0f));
            EXPECT_EQ(line->getZOrder(), 0);
        }
        EXPECT_EQ(separators, c.separators) << c.rows << " rows, lines between " << c.between;
        if (c.between && c.rows > 0) {
            EXPECT_EQ(rows[0]->getChild("Line"), nullptr);
        }
        destroyNow(list);
    }
}

TEST_F(UILibraryAttributes, OverallPowerWithAndWithoutTheAddedValue) {
    for (bool added : {false, true}) {
        UIElement* power = attribute::createOverallPower(30, added, 150.0f);
        EXPECT_EQ(power->getName(), String("OverallPower"));
        EXPECT_EQ(power->findProp<UIPImage>()->getMaterial()->getName(), String("icon_power"));
        EXPECT_EQ(power->getSize(), glm::vec2(64.0f, 64.0f));
        EXPECT_EQ(names(power), (std::vector<std::string>{"TextName", "TextValue", "TouchCatcher"}));

        UIElement* name = power->getChild("TextName");
        EXPECT_EQ(name->getPos(), glm::vec2(43.0f, -22.0f));
        EXPECT_EQ(align(name), 4u);
        EXPECT_EQ(anchor(name), 3u);
        UIElement* value = power->getChild("TextValue");
        EXPECT_EQ(value->getPos(), glm::vec2(43.0f, 31.0f));
        EXPECT_EQ(anchor(value), 6u);
        EXPECT_EQ(value->findProp<UIPText>()->getFontSize(), 31);
        EXPECT_EQ(value->findProp<UIPText>()->getArea().x, 150.0f);
        EXPECT_EQ(value->findProp<UIPText>()->getColor(), 0xFF000000u);

        UIElement* addedValue = value->getChild("TextAddValue");
        EXPECT_EQ(addedValue != nullptr, added);
        if (addedValue) {
            EXPECT_EQ(addedValue->getPos(), glm::vec2(-10.0f, 0.0f));
            EXPECT_EQ(align(addedValue), 5u);
            EXPECT_EQ(anchor(addedValue), 3u);
            EXPECT_EQ(addedValue->getZOrder(), 0);
            EXPECT_EQ(addedValue->findProp<UIPText>()->getColor(), 0xFF114E00u);
            EXPECT_EQ(addedValue->findProp<UIPText>()->getFontSize(), 31);
        }

        UIElement* catcher = power->getChild("TouchCatcher");
        EXPECT_EQ(catcher->getSize(), glm::vec2(280.0f, 64.0f));
        EXPECT_EQ(catcher->getZOrder(), 0);
        EXPECT_EQ(align(catcher), 3u);
        destroyNow(power);
    }
}

} // namespace ui_library_attributes_test
