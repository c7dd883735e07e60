// Frames of the shared popups over the UI library's atlas and the game
// fonts, compared with committed goldens: a help text of two paragraphs, the
// first slide of a story, a tall reference image fitted to the screen, and an
// inventory of eight items. The pictures the popups take from the story and
// reference packs are painted by the test; pixels worked out from them keep
// the goldens honest.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/CommonUI/SlidesPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/InventoryPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Features/UnitsLogic/IRI/UI/IRIPopup.h"
#include "tests/TolmarEngine/native/common/config_harness.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/engine/golden.h"
#include "tests/support/game/config_plists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shared_popups_frames {
namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// Pictures painted texel by texel, 0xAARRGGBB, registered as materials of
// their own so the UI library's atlas stays as it is.
class PaintedPictures {
public:
    ~PaintedPictures() {
        for (Material* material : mMaterials)
            material->release();
    }
    void add(const char* name, unsigned width, unsigned height,
             const std::function<uint32_t(unsigned, unsigned)>& argb) {
        std::vector<uint8_t> texels;
        texels.reserve(size_t(width) * height * 4);
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) {
                const uint32_t c = argb(x, y);
                texels.insert(texels.end(),
                              {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
            }
        Texture* texture =
            Texture::create(TF_RGBA8888, width, height, texels.data(), unsigned(texels.size()), name);
        ASSERT_NE(texture, nullptr) << name;
        mMaterials.push_back(Material::create(texture, name));
        texture->release();
    }

private:
    std::vector<Material*> mMaterials;
};

void expectColourAt(const png_io::Image& image, glm::vec2 at, uint32_t argb) {
    const uint8_t* pixel = image.pixel(uint32_t(at.x), uint32_t(at.y));
    EXPECT_EQ(pixel[0], (argb >> 16) & 0xFF) << at.x << "," << at.y;
    EXPECT_EQ(pixel[1], (argb >> 8) & 0xFF) << at.x << "," << at.y;
    EXPECT_EQ(pixel[2], argb & 0xFF) << at.x << "," << at.y;
}

// The placeholder paper's centre.
constexpr uint32_t kPaper = 0xFFF5EBCD;

// A story of one slide: a title, a picture and a text.
class FirstSlideStory : public iri::SlidesPopup {
public:
    static const char* getPageName() { return "FirstSlideStory"; }
    std::string _getSlideTitle(unsigned int) override { return "The Crossing"; }
    std::string _getSlideText(unsigned int) override {
        return "At dawn the column reached the river. The bridge was gone, and the engineers went to work.";
    }
    String _getSlideImage(unsigned int) override { return String("story_picture"); }
    bool _isContentReady() override { return true; }
    bool _hasNextStep(unsigned int, bool&) override { return false; }
};
PopupCreator<FirstSlideStory> gFirstSlideStoryCreator{"FirstSlideStory", {0, 0}};

constexpr uint32_t kSlideBackground = 0xFFD9C9A3;
constexpr uint32_t kMaskBorder = 0xFF1E1E1E;
constexpr uint32_t kStoryPicture[2] = {0xFF3C6E91, 0xFF91553C};
// Four bands, top to bottom.
constexpr uint32_t kTallBands[4] = {0xFFC83232, 0xFF32A050, 0xFF3250C8, 0xFFD2B432};

class PopupFrames : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        // Sprites keep the buffers of the view that first drew them.
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        frames.frame();
        ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(kWidth, kHeight));
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        pictures.reset();
        PageEngine::TearDown();
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }
    // Only the last frame of a run is drawn: the frames compare only that one.
    void run(int frameCount) {
        test_support::runShadingLast(*view.device(), frameCount, [this] { frames.frame(); });
    }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), kWidth, kHeight};
    std::unique_ptr<PaintedPictures> pictures = std::make_unique<PaintedPictures>();
};

TEST_F(PopupFrames, HelpWithTwoParagraphs) {
    HelpPopup::PopupParam param;
    param.title = "IDS_COMMON_ATTENTION";
    param.text = "IDS_DOWNLOAD_NOT_ENOUGH_SPACE_DESC,IDS_DOWNLOAD_ERROR_DESC";
    param.parameters = {{"&need_size", "120 MB", nullptr, false}, {"&has_size", "45 MB", nullptr, false}};
    ASSERT_TRUE(PopupPage::show(HelpPopup::getPageName(), Page::Params(param), nullptr));
    run(20);
    HelpPopup* popup = topPopup<HelpPopup>();
    ASSERT_NE(popup, nullptr);
    const png_io::Image image = lastFrame();
    // Two short paragraphs leave the paper's middle plain.
    const UIElement* paper = popup->getRoot()->getChildByPath("Skin.Paper");
    ASSERT_NE(paper, nullptr);
    expectColourAt(image, paper->getAbsCenter() + glm::vec2(0.0f, 60.0f), kPaper);
    test_support::expectMatchesGolden(image, "common_ui", "help_popup_two_paragraphs");
}

TEST_F(PopupFrames, TheFirstSlideOfAStory) {
    // Twice their size the mask and the background are 1024 square over the
    // 768 high screen: the mask is a frame round the part in sight whose
    // inside lets the slide through.
    pictures->add("slides_mask", 512, 512, [](unsigned x, unsigned y) {
        return x < 12 || y < 76 || x >= 500 || y >= 436 ? kMaskBorder : 0x00000000u;
    });
    pictures->add("slides_bg", 512, 512, [](unsigned, unsigned) { return kSlideBackground; });
    pictures->add("slides_bg_color", 8, 8, [](unsigned, unsigned) { return 0xFF000000u; });
    pictures->add("slide_hand", 32, 32, [](unsigned, unsigned) { return 0xFFFFFFFFu; });
    pictures->add("story_picture", 256, 128,
                  [](unsigned x, unsigned) { return kStoryPicture[x < 128 ? 0 : 1]; });
    const std::string xml =
        config_test::xmlPlist("<key>slides</key><dict><key>slides_anim_duration</key><real>1.0</real>"
                              "<key>slides_autoskip_cd</key><real>0</real></dict>");
    ASSERT_TRUE(config::set(iri::SlidesPopup::kGameConfig,
                            plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr));
    ASSERT_TRUE(PopupPage::show(FirstSlideStory::getPageName(), nullptr));
    run(20);
    auto* popup = topPopup<FirstSlideStory>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getSlideIndex(), 1u);
    const png_io::Image image = lastFrame();
    // The picture's two halves either side of its centre, 64 above the
    // screen's; the background below it; the mask's border at the edge.
    const glm::vec2 picture(kWidth / 2 - 1, kHeight / 2 - 64);
    expectColourAt(image, picture + glm::vec2(-80.0f, 0.0f), kStoryPicture[0]);
    expectColourAt(image, picture + glm::vec2(80.0f, 0.0f), kStoryPicture[1]);
    expectColourAt(image, {40.0f, kHeight / 2.0f}, kSlideBackground);
    expectColourAt(image, {5.0f, kHeight / 2.0f}, kMaskBorder);
    expectColourAt(image, {kWidth / 2.0f, 5.0f}, kMaskBorder);
    test_support::expectMatchesGolden(image, "common_ui", "slides_popup_first_slide");
}

TEST_F(PopupFrames, ATallReferenceImageFittedToTheScreen) {
    constexpr unsigned kImageWidth = 256, kImageHeight = 1024;
    pictures->add("reference_tall", kImageWidth, kImageHeight,
                  [](unsigned, unsigned y) { return kTallBands[y * 4 / kImageHeight]; });
    iri::registerPopups();
    ASSERT_TRUE(
        PopupPage::show(iri::IRIFullImagePopup::getPageName(),
                        Page::Params(iri::IRIFullImagePopup::PopupParam{
                            "reference_tall", "A bridge of the engineers, as it stood the next morning"}),
                        nullptr));
    run(20);
    auto* popup = topPopup<iri::IRIFullImagePopup>();
    ASSERT_NE(popup, nullptr);
    const UIElement* picture = popup->getRoot()->getChildByPath("Content.Image");
    ASSERT_NE(picture, nullptr);
    // 80 % of the screen's height, the width in proportion.
    const float scale = 0.8f * kHeight / kImageHeight;
    EXPECT_FLOAT_EQ(picture->getSize().y, 0.8f * kHeight);
    EXPECT_FLOAT_EQ(picture->getSize().x, kImageWidth * scale);
    const png_io::Image image = lastFrame();
    const glm::vec2 top = picture->getAbsPos();
    const float bandHeight = picture->getSize().y / 4.0f;
    for (int band = 0; band < 4; ++band)
        expectColourAt(image, top + glm::vec2(picture->getSize().x / 2.0f, bandHeight * (float(band) + 0.5f)),
                       kTallBands[band]);
    test_support::expectMatchesGolden(image, "common_ui", "iri_full_image_tall");
}

class InventoryFrames : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        equip_logic::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        frames.setFrameBracket([this](const auto& updateAndDraw) { view.frame(updateAndDraw); });
        frame();
        ASSERT_EQ(render::get()->getScreenSize(), glm::vec2(kWidth, kHeight));
    }
    png_io::Image lastFrame() { return view.lastPresented()->toImage(false); }

    OffscreenMetalView view{std::make_shared<mtl::Device>(), kWidth, kHeight};
};

TEST_F(InventoryFrames, EightItems) {
    using Type = gameAPI::resource::Type;
    using gameAPI::Unit;
    for (const auto& [type, amount] :
         {std::pair{Type::Gold, 1500ull}, std::pair{Type::Oil, 320ull},
          std::pair{Type::EpicSummonVolume, 3ull}, std::pair{Type::RareDogTags, 12ull},
          std::pair{Type::FactionEmblemUssr, 7ull}, std::pair{Type::MedalTokenRare, 2ull}})
        PlayerProfile::get().setResourceAmount({type, amount});
    auto medal = std::make_shared<gameAPI::Medal>();
    ASSERT_TRUE(
        medal->init(gameAPI::Medal::Info(gameAPI::Medal::Type(3), gameAPI::Medal::Tier::Epic, 1, 0), 0, 21));
    PlayerProfile::getInventory().addMedal(medal);
    auto equip = std::make_shared<gameAPI::Equip>();
    ASSERT_TRUE(equip->init(Unit::Type::Tank, Unit::EquipSlot::Head, gameAPI::Equip::Tier::Epic, 0,
                            Unit::Faction::Germany, 0, 11));
    PlayerProfile::getInventory().addEquip(equip);

    InventoryPopup* popup = openPopup<InventoryPopup>();
    ASSERT_NE(popup, nullptr);
    runFrames(20);
    ASSERT_EQ(popup->getRowCount(), 2u);
    const png_io::Image image = lastFrame();
    // Below two rows of items the paper is plain.
    const UIElement* paper = popup->getRoot()->getChildByPath("Screen.Skin.Paper");
    ASSERT_NE(paper, nullptr);
    expectColourAt(image, paper->getAbsCenter() + glm::vec2(0.0f, 100.0f), kPaper);
    test_support::expectMatchesGolden(image, "common_ui", "inventory_popup_eight_items");
}

} // namespace
} // namespace shared_popups_frames
