// A headless run through the host and the shell to a page with an image and
// a button: the scenario's touches reach the button through the engine's
// touch event, the page manager and the page's own dispatch.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"

#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct RunRecord {
    int clicks = 0;
    // The button's state at each frame's update.
    std::vector<int> states;
};
RunRecord gRun;

// The test's own page: an image and a button in its root element; touches go
// into the root, as the game's page base dispatches them.
class ButtonPage : public Page {
public:
    bool init(const Params& params) override {
        if (!Page::init(params))
            return false;
        mSheet = Texture::create(TF_RGBA8888, 64, 64, 0u, "run_sheet");
        for (const char* name : {"run_image", "run_normal", "run_pressed", "run_disabled"})
            mMaterials.push_back(Material::create(mSheet, name));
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
        if (mSheet)
            mSheet->release();
        mSheet = nullptr;
        Page::release();
    }
    void update(float dt) override {
        mRoot->updateProps(dt);
        gRun.states.push_back(mButton->getState());
    }
    void onTouch(InputEvent& touch) override { mRoot->dispatchTouch(touch); }

private:
    Texture* mSheet = nullptr;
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
    platform::testing::resetAll();
    gRun = RunRecord();
    root::Settings settings;
    settings.serverHost = "localhost/";
    root::configure(settings);
    char pattern[] = "/tmp/vantor-ui-run-XXXXXX";
    const std::string scratch = mkdtemp(pattern);

    host::Options options;
    options.headless = true;
    options.fixedStep = 0.05;
    options.frames = 200;
    options.profile = "phone";
    options.homeDir = scratch + "/home";
    options.bundleDir = scratch;
    std::filesystem::create_directory_symlink(test_support::sourceDir() + "/data", scratch + "/data");
    options.touchesFile = scratch + "/scenario.txt";
    // Points, times 2 / 1.171875 in UI units: (100, 50) lands inside the
    // button at (150, 70) of size (60, 40).
    std::ofstream(options.touchesFile) << "@f5  touch began 100 50\n"
                                          "@f8  touch ended 100 50\n"
                                          "@f12 terminate\n";

    test_support::logs().expectLog("Config update request was failed with error code '-101'");
    const int status = host::run(options, {"org.example.vantor", {}, {{"Loading", "Loading"}}},
                                 [] { return std::make_unique<VantorAppDelegate>(kGameHooks); });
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

    root::configure({});
    app::setServerSettingsHook(nullptr);
    platform::testing::resetAll();
    std::filesystem::remove_all(scratch);
}

} // namespace
