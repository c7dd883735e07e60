// A headless run through the host and the shell to a page with an image and
// a button: the scenario's touches reach the button through the engine's
// touch event, the page manager and the page's own dispatch.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/metal/png_image.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"

#include "tests/VantorApp/game_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ui_page_run {

struct RunRecord {
    int clicks = 0;
    // The button's state at each frame's update.
    std::vector<int> states;
    glm::vec2 logicalScreen{0.0f};
};
RunRecord gRun;

// The test's own page: an image and a button in its root element; touches go
// into the root, as the game's page base dispatches them.
class ButtonPage : public Page {
public:
    bool init(const Params& params) override {
        if (!Page::init(params))
            return false;
        // One colour each (bytes R, G, B, A from the least significant).
        const std::pair<const char*, uint32_t> looks[] = {{"run_image", 0xFF0000FFu},
                                                          {"run_normal", 0xFF00FF00u},
                                                          {"run_pressed", 0xFFFF0000u},
                                                          {"run_disabled", 0xFF808080u}};
        for (const auto& [name, colour] : looks) {
            Texture* texture = Texture::create(TF_RGBA8888, 1, 1, colour, name);
            mMaterials.push_back(Material::create(texture, name));
            texture->release();
        }
        mRoot = UIElement::createChild("button_page", UIElement::getScreen(), 0, true);
        mRoot->setSize({600, 400});
        UIElement* picture = UIElement::createChild("picture", mRoot, 0, true);
        picture->setPos({20, 20});
        picture->setSize({100, 100});
        picture->getProp<UIPImage>()->setMaterial("run_image");
        mButtonElement = UIElement::createChild("button", mRoot, 1, true);
        mButtonElement->setPos({150, 70});
        mButtonElement->setSize({60, 40});
        mButton = mButtonElement->getProp<UIPButton>();
        mButton->setStateInfo(UIPButton::State::Normal, "run_normal");
        mButton->setStateInfo(UIPButton::State::Pressed, "run_pressed");
        mButton->setStateInfo(UIPButton::State::Disabled, "run_disabled");
        mButton->setClickCallback([] { ++gRun.clicks; });
        return true;
    }
    void release() override {
        UIElement::destroyElement(mRoot);
        mButton = nullptr;
        for (Material* material : mMaterials)
            material->release();
        mMaterials.clear();
        Page::release();
    }
    void update(float dt) override {
        mRoot->updateProps(dt);
        gRun.states.push_back(mButton->getState());
        gRun.logicalScreen = render::get()->getScreenSize();
    }
    void onTouch(InputEvent& touch) override { mRoot->dispatchTouch(touch); }

private:
    std::vector<Material*> mMaterials;
    UIElement* mRoot = nullptr;
    UIElement* mButtonElement = nullptr;
    UIPButton* mButton = nullptr;
};

PageCreatorOf<ButtonPage> gCreatorButtonPage("button_page");

void onEngineInit() {
    page_manager::gotoPage("button_page");
}

constexpr VantorViewController::GameHooks kGameHooks{onEngineInit, nullptr};

TEST(UIPageRun, TheScenarioPressesAndReleasesThePagesButton) {
    gRun = RunRecord();
    game_run::ScratchRun run(200, 1);
    host::Options& options = run.options;
    // Points, times 2 / 1.171875 in UI units: (100, 50) lands inside the
    // button at (150, 70) of size (60, 40).
    run.writeScenario("@f5  touch began 100 50\n"
                      "@f8  touch ended 100 50\n"
                      "@f12 terminate\n");

    const int status = run.run(kGameHooks);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gRun.clicks, 1);
    // Normal, pressed from the touch frame until the release, normal again.
    ASSERT_FALSE(gRun.states.empty());
    std::vector<int> looks{gRun.states.front()};
    for (int state : gRun.states)
        if (state != looks.back())
            looks.push_back(state);
    EXPECT_EQ(looks, (std::vector<int>{UIPButton::State::Normal, UIPButton::State::Pressed,
                                       UIPButton::State::Normal}));

    // The saved frames: the image, and the button's normal look, its pressed
    // look from the touch frame, and the normal look after the release.
    ASSERT_GT(gRun.logicalScreen.x, 0.0f);
    const auto pixel = [&](int frameNumber, float x, float y) {
        png_io::Image frame;
        char name[32];
        std::snprintf(name, sizeof(name), "/frame_%05d.png", frameNumber);
        EXPECT_TRUE(png_io::read(options.screenshotsDir + name, frame)) << name;
        if (frame.width == 0)
            return std::array<int, 4>{};
        const float scale = float(frame.width) / gRun.logicalScreen.x;
        const uint8_t* p = frame.pixel(uint32_t(x * scale), uint32_t(y * scale));
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Files count the shown frames from 1, and the engine shows its first
    // after the three frames of the consent step: scenario frame f is file f - 2.
    EXPECT_EQ(pixel(2, 70, 70), red) << "the image";
    EXPECT_EQ(pixel(2, 180, 90), green) << "normal before the touch";
    EXPECT_EQ(pixel(3, 180, 90), blue) << "pressed at the touch frame";
    EXPECT_EQ(pixel(5, 180, 90), blue) << "still pressed";
    EXPECT_EQ(pixel(6, 180, 90), green) << "normal at the release frame";
}

} // namespace ui_page_run
