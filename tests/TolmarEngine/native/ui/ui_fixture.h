// A started UI on a started renderer: the element system, a sheet texture
// with materials over it, touch records, a recording listener and a probe
// prop that records what its element tells it. Main thread only.
#pragma once

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

// A touch record with one changed touch.
inline InputEvent touchAt(uint32_t kind, glm::vec2 position, glm::vec2 previous) {
    InputEvent touch{};
    touch.kind = kind;
    touch.changed.count = 1;
    touch.changed.positions[0] = position;
    touch.changed.previousPositions[0] = previous;
    return touch;
}
inline InputEvent touchAt(uint32_t kind, glm::vec2 position) {
    return touchAt(kind, position, position);
}

// Records what its element tells it; takes touches when `takes` says so.
class ProbeProp : public UIProp {
public:
    static constexpr unsigned kType = 30;

    explicit ProbeProp(UIElement* owner) : UIProp(owner, true) {}
    ~ProbeProp() override = default;

    unsigned getType() const override { return kType; }
    void onVisibleChanged(bool visible) override { visibleCalls.push_back(visible); }
    void onZOrderChanged(int z) override { globalZ = z; }
    bool onTouch(InputEvent& touch) override {
        ++touches;
        return takes ? takes(touch) : false;
    }
    void onRelease() override { released = true; }

    std::vector<bool> visibleCalls;
    int globalZ = 0;
    int touches = 0;
    bool released = false;
    std::function<bool(InputEvent&)> takes;
};

// Records every UI event it hears as "type.code.param@path".
class RecordingListener : public UIElement::Listener {
public:
    bool onUIEvent(UIElement*, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override {
        events.push_back(std::to_string(propType) + "." + std::to_string(code) + "." + std::to_string(param) +
                         "@" + path.data());
        codes.push_back(code);
        return false;
    }
    std::vector<std::string> events;
    std::vector<unsigned> codes;
};

class UIFixture : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        UIElement::init();
        screen = UIElement::getScreen();
        sheet = Texture::create(TF_RGBA8888, 100, 60, 0u, "ui_sheet"); // 128 × 64
        for (const char* name : {"ui_normal", "ui_pressed", "ui_disabled", "ui_selected"})
            materials.push_back(frame(name, 40.0f, 20.0f));
    }
    void TearDown() override {
        UIElement::shutdown();
        for (Material* material : materials)
            material->release();
        sheet->release();
        RenderFixture::TearDown();
    }

    // A material over w × h pixels of the sheet.
    Material* frame(const char* name, float w, float h) {
        Material* material = Material::create(sheet, name);
        material->setRect(glm::vec4(0.0f, 0.0f, w / 128.0f, h / 64.0f));
        return material;
    }

    // An element under `parent` at `pos` (top-left aligned) of `size`.
    static UIElement* box(const char* name, UIElement* parent, glm::vec2 pos, glm::vec2 size, int z = 0) {
        UIElement* element = UIElement::createChild(name, parent, z, true);
        element->setPos(pos);
        element->setSize(size);
        return element;
    }

    // One step of frame queue 0: the UI's deletion step runs.
    static void frameStep() { vary::update(0.02f); }

    UIElement* screen = nullptr;
    Texture* sheet = nullptr;
    std::vector<Material*> materials;
};

} // namespace ui_test
