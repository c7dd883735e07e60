// A headless run through the host and the shell to a page with an image, a
// button with a localized caption, a text label and a list: the scenario's
// touches reach the button and drag the list through the engine's touch
// event, the page manager and the page's own dispatch, and a language switch
// mid-run renders the caption again.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/tolmar_freetype.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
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

constexpr int kRussian = 1;
// The page's update that switches the language.
constexpr size_t kSwitchAtUpdate = 10;

struct RunRecord {
    int clicks = 0;
    // The button's state at each frame's update.
    std::vector<int> states;
    // At each update: the language and the caption's and label's widths.
    std::vector<int> languages;
    std::vector<float> captionWidths;
    std::vector<float> labelWidths;
    int captionRefreshes = 0;
    int captionRefreshesBeforeSwitch = 0;
    glm::vec2 logicalScreen{0.0f};
    float listOffset = 0.0f;
};
RunRecord gRun;

// The list: a 200 × 200 view at (300, 100) over five 60-high items, 20 apart.
constexpr glm::vec2 kListPos{300, 100};
constexpr glm::vec2 kListSize{200, 200};
constexpr std::pair<const char*, uint32_t> kListItems[] = {{"run_item0", 0xFF00FFFFu},
                                                           {"run_item1", 0xFFFFFF00u},
                                                           {"run_item2", 0xFFFF00FFu},
                                                           {"run_item3", 0xFF0080FFu},
                                                           {"run_item4", 0xFFFF8000u}};

// The test's own page: an image, a button and a list in its root element;
// touches go into the root, as the game's page base dispatches them.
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
        for (const auto& [name, colour] : looks)
            addMaterial(name, colour);
        for (const auto& [name, colour] : kListItems)
            addMaterial(name, colour);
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

        // The list's clip covers the render layers from its z up by its span:
        // it lies above the button's caption, so it clips no other part.
        UIElement* list = UIElement::createChild("list", mRoot, 100, true);
        list->setPos(kListPos);
        list->setSize(kListSize);
        mList = list->getProp<UIPScroller>();
        mList->setup(UIPScroller::Vert, UIPScroller::kDefaultLayerSpan);
        for (const auto& [name, colour] : kListItems) {
            UIElement* item = UIElement::createChild(name, mList->getContainer(), 1, true);
            item->setSize({kListSize.x, 60});
            item->getProp<UIPImage>()->setMaterial(name);
        }
        mList->arrangeItems({0, 20}, false);

        // The run's data holds the face; "Bender" is the text prop's default font.
        if (!textRenderer::loadFont("Bender", "fonts/DejaVuSans.ttf"))
            return false;
        UIElement* caption = UIElement::createChild("caption", mButtonElement, 1, true);
        caption->setSize({60, 40});
        mCaption = caption->getProp<UIPText>();
        mCaption->setup("", "Bender", 16, 0xFF000000, {0, 0}, UIPText::Centred, 0);
        auto* localizable = caption->getProp<UIPLocalizable>();
        localizable->setCallback([](UIElement*) { ++gRun.captionRefreshes; });
        localizable->setKey("IDS_OK");
        UIElement* title = UIElement::createChild("title", mRoot, 0, true);
        title->setPos({20, 140});
        mLabel = title->getProp<UIPText>();
        mLabel->setup("Vantor", "Bender", 32, 0xFFFFFFFF, {0, 0}, UIPText::FitElement, 0);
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
        gRun.listOffset = mList->getOffset().y;
        gRun.logicalScreen = render::get()->getScreenSize();
        gRun.languages.push_back(localization::getLanguage());
        const auto width = [](const UIPText* text) {
            return text->getTextSprite() ? text->getTextSprite()->getSize().x : 0.0f;
        };
        gRun.captionWidths.push_back(width(mCaption));
        gRun.labelWidths.push_back(width(mLabel));
        if (gRun.states.size() == kSwitchAtUpdate) {
            gRun.captionRefreshesBeforeSwitch = gRun.captionRefreshes;
            localization::setLanguage(kRussian, true);
        }
    }
    void onTouch(InputEvent& touch) override { mRoot->dispatchTouch(touch); }

private:
    // A material over a new 1 × 1 texture (bytes R, G, B, A from the least significant).
    void addMaterial(const char* name, uint32_t colour) {
        Texture* texture = Texture::create(TF_RGBA8888, 1, 1, colour, name);
        mMaterials.push_back(Material::create(texture, name));
        texture->release();
    }

    std::vector<Material*> mMaterials;
    UIElement* mRoot = nullptr;
    UIElement* mButtonElement = nullptr;
    UIPButton* mButton = nullptr;
    UIPScroller* mList = nullptr;
    UIPText* mCaption = nullptr;
    UIPText* mLabel = nullptr;
};

PageCreatorOf<ButtonPage> gCreatorButtonPage("button_page");

void onEngineInit() {
    page_manager::gotoPage("button_page");
}

constexpr VantorViewController::GameHooks kGameHooks{onEngineInit, nullptr};

// What the page's texts need: the font, the Russian strings and the bundled
// config with Russian supported next to English.
void writePageData(game_run::ScratchRun& run) {
    run.copyToData("fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    run.writeData("strings/strings_rus.txt", "IDS_OK;\xD0\xA5\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE\n");
    std::ifstream bundled(test_support::sourceDir() + "/data/configs/config.plist");
    std::string config{std::istreambuf_iterator<char>(bundled), {}};
    // The bundle names every language, the others off.
    const std::string russianOff = "<key>russian</key><false/>";
    ASSERT_NE(config.find(russianOff), std::string::npos);
    config.replace(config.find(russianOff), russianOff.size(), "<key>russian</key><true/>");
    run.writeData("configs/config.plist", config);
}

// Saved frame `frameNumber`; files count the shown frames from 1.
png_io::Image loadFrame(const host::Options& options, int frameNumber) {
    png_io::Image frame;
    char name[32];
    std::snprintf(name, sizeof(name), "/frame_%05d.png", frameNumber);
    EXPECT_TRUE(png_io::read(options.screenshotsDir + name, frame)) << name;
    return frame;
}

// A frame's pixel at a point in UI units.
std::array<int, 4> pixelOf(const png_io::Image& frame, float x, float y) {
    if (frame.width == 0)
        return {};
    const float scale = float(frame.width) / gRun.logicalScreen.x;
    const uint8_t* p = frame.pixel(uint32_t(x * scale), uint32_t(y * scale));
    return {p[0], p[1], p[2], p[3]};
}

std::array<int, 4> colourOf(uint32_t texel) {
    return {int(texel & 0xFF), int((texel >> 8) & 0xFF), int((texel >> 16) & 0xFF), int(texel >> 24)};
}

TEST(UIPageRun, TheScenarioPressesAndReleasesThePagesButton) {
    gRun = RunRecord();
    game_run::ScratchRun run(200, 1);
    host::Options& options = run.options;
    // Points, times 2 / 1.171875 in UI units: (100, 50) lands inside the
    // button at (150, 70) of size (60, 40).
    // The engine starts three frames in, after the consent step.
    run.writeScenario("@f5  touch began 100 50\n"
                      "@f8  touch ended 100 50\n"
                      "@f19 terminate\n");
    writePageData(run);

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
    const auto load = [&](int frameNumber) { return loadFrame(options, frameNumber); };
    const auto pixel = [&](int frameNumber, float x, float y) { return pixelOf(load(frameNumber), x, y); };
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Files count the shown frames from 1, and the engine shows its first
    // after the three frames of the consent step: scenario frame f is file f - 2.
    // The button's looks are read near its corner, clear of the centred caption.
    EXPECT_EQ(pixel(2, 70, 70), red) << "the image";
    EXPECT_EQ(pixel(2, 155, 75), green) << "normal before the touch";
    EXPECT_EQ(pixel(3, 155, 75), blue) << "pressed at the touch frame";
    EXPECT_EQ(pixel(5, 155, 75), blue) << "still pressed";
    EXPECT_EQ(pixel(6, 155, 75), green) << "normal at the release frame";

    // The label and the caption are drawn from the first update; the switch
    // to Russian renders the caption again, wider, and leaves the label.
    ASSERT_GT(gRun.states.size(), kSwitchAtUpdate + 2);
    EXPECT_EQ(gRun.languages.front(), localization::kEnglish);
    EXPECT_EQ(gRun.languages.back(), kRussian);
    EXPECT_GT(gRun.labelWidths.front(), 0.0f);
    EXPECT_EQ(gRun.labelWidths.front(), gRun.labelWidths.back());
    const float englishCaption = gRun.captionWidths[kSwitchAtUpdate - 1];
    EXPECT_GT(englishCaption, 0.0f);
    EXPECT_GT(gRun.captionWidths.back(), englishCaption) << "the Russian caption is longer";
    EXPECT_EQ(gRun.captionRefreshes, gRun.captionRefreshesBeforeSwitch + 1);

    // In the saved frames: white ink in the label; the caption's pixels
    // change between a frame before the switch and one after it.
    const png_io::Image before = load(3), after = load(15);
    int labelInk = 0, captionChanged = 0;
    for (float y = 140; y < 170; ++y)
        for (float x = 20; x < 120; ++x)
            labelInk += pixelOf(after, x, y)[0] > 200 && pixelOf(after, x, y)[2] > 200;
    for (float y = 70; y < 110; ++y)
        for (float x = 150; x < 210; ++x)
            captionChanged += pixelOf(before, x, y) != pixelOf(after, x, y);
    EXPECT_GT(labelInk, 20) << "the label's text";
    EXPECT_GT(captionChanged, 20) << "the caption drawn again";
}

TEST(UIPageRun, TheScenarioDragsThePagesListAndTheFramesShowItClipped) {
    gRun = RunRecord();
    game_run::ScratchRun run(200, 1);
    // Points, times 2 / 1.171875 in UI units: (234, 150) is (399.4, 256) in
    // the list; moving to (234, 75) drags it 128 up. The second move stays,
    // so the release leaves no speed to coast on. The engine starts three
    // frames in, after the consent step: scenario frame f is file f - 2.
    run.writeScenario("@f5  touch began 234 150\n"
                      "@f6  touch moved 234 75\n"
                      "@f7  touch moved 234 75\n"
                      "@f8  touch ended 234 75\n"
                      "@f15 terminate\n");
    writePageData(run);
    ASSERT_EQ(run.run(kGameHooks), 0);
    EXPECT_EQ(gRun.listOffset, 128.0f);
    ASSERT_GT(gRun.logicalScreen.y, kListPos.y + kListSize.y);

    // Items lie at 0, 80, 160, 240, 320 in the list; the view shows 100..300.
    const auto item = [](int i) { return colourOf(kListItems[i].second); };
    const auto pixel = [&](int frameNumber, float y) {
        return pixelOf(loadFrame(run.options, frameNumber), 400, y);
    };
    const std::array<int, 4> empty = pixelOf(loadFrame(run.options, 2), 560, 380);
    EXPECT_EQ(pixel(2, 105), item(0)) << "before: the first item at the view's top";
    EXPECT_EQ(pixel(2, 295), item(2)) << "before: the third item at its bottom";
    EXPECT_EQ(pixel(2, 305), empty) << "before: the third item is cut at the view's bottom";
    // After the drag the items lie at -28, 52, 132, 212 and 292.
    EXPECT_EQ(pixel(12, 105), item(1)) << "after: the second item's rest at the top";
    EXPECT_EQ(pixel(12, 95), empty) << "after: the second item is cut above the view";
    EXPECT_EQ(pixel(12, 295), item(4)) << "after: the last item at the bottom";
    EXPECT_EQ(pixel(12, 305), empty) << "after: the last item is cut below the view";
}

} // namespace ui_page_run
