#include "TolmarEngine/native/graphics/Material.h"

#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/materials_auto_loader.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/graphics/text/TextRenderParams.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/tools.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/TolmarEngine/native/graphics/texture_fixtures.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

std::vector<std::pair<int, std::string>> gAtlasErrors;

void recordAtlasError(unsigned short, void* param) {
    const auto* error = static_cast<const AtlasLoadError*>(param);
    gAtlasErrors.emplace_back(error->code, error->text.data());
}

class Materials : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        task::init();
        resource_loader::init();
        // With a renderer, background runs load in a loading context of the shell's.
        platform::install::createLoadingContext([] { return true; });
        platform::install::releaseLoadingContext([] {});
        file::setStorageRoot(file::stData, texture_fixtures::kDir.c_str());
        gAtlasErrors.clear();
        event::regHandler(event::Id::AtlasLoadFailed, recordAtlasError);
    }
    void TearDown() override {
        event::unregHandler(event::Id::AtlasLoadFailed, recordAtlasError);
        resource_loader::shutdown();
        platform::install::createLoadingContext(nullptr);
        platform::install::releaseLoadingContext(nullptr);
        task::shutdown();
        RenderFixture::TearDown();
    }

    // The bundle-style atlases information of the fixtures.
    static void startAutoLoader(int placeholderMode) {
        plist::Element* info = tools::loadPlist("atlases/atlasses_info.plist", file::stData);
        ASSERT_TRUE(info);
        materials_auto_loader::init(info, placeholderMode);
        plist::destroyElement(info);
    }

    // Frames of queue 0 until `done`, at most 10 s of real time.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            vary::update(0.02f);
            task::sleep(1);
        }
        return true;
    }
};

TEST_F(Materials, AtlasRectanglesAndOffsetsEqualPlistlibs) {
    ASSERT_TRUE(Material::loadAtlas("wide", "atlases", file::stData));
    ASSERT_TRUE(Material::loadAtlas("meta.png", "atlases", file::stData));
    std::ifstream expected(texture_fixtures::kDir + "/atlases.expected");
    std::string line;
    int checked = 0;
    while (std::getline(expected, line)) {
        std::istringstream fields(line);
        std::string atlas, name;
        float left, top, right, bottom, offsetX, offsetY;
        fields >> atlas >> name >> left >> top >> right >> bottom >> offsetX >> offsetY;
        SCOPED_TRACE(name);
        Material* m = Material::findLoaded(name.c_str());
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->isAtlas());
        EXPECT_EQ(m->getTexture(), Texture::find(atlas.c_str()));
        EXPECT_FLOAT_EQ(m->getRect().x, left);
        EXPECT_FLOAT_EQ(m->getRect().y, top);
        EXPECT_FLOAT_EQ(m->getRect().z, right);
        EXPECT_FLOAT_EQ(m->getRect().w, bottom);
        EXPECT_FLOAT_EQ(m->getOffset().x, offsetX);
        EXPECT_FLOAT_EQ(m->getOffset().y, offsetY);
        ++checked;
    }
    EXPECT_EQ(checked, 6);
    EXPECT_TRUE(gAtlasErrors.empty());
    EXPECT_TRUE(Material::unloadAtlas("wide"));
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    EXPECT_EQ(Material::findLoaded("icon_a"), nullptr);
    EXPECT_EQ(Texture::find("wide"), nullptr);
}

TEST_F(Materials, AtlasFailuresAreReportedThroughTheEvent) {
    logs().expectLog("Plist info file for atlas 'bad_meta' has wrong format!\n");
    EXPECT_FALSE(Material::loadAtlas("bad_meta", "atlases", file::stData));
    logs().expectLog("Couldn't load atlas texture:'name:missing, error:File not found'.");
    EXPECT_FALSE(Material::loadAtlas("missing", "atlases", file::stData));
    const std::vector<std::pair<int, std::string>> expected = {
        {AtlasLoadError::InfoWrongFormat, "bad_meta"},
        {AtlasLoadError::ImageNotLoaded, "name:missing, error:File not found"},
    };
    EXPECT_EQ(gAtlasErrors, expected);
    EXPECT_EQ(Texture::find("bad_meta"), nullptr) << "a failed atlas keeps no texture";
}

TEST_F(Materials, TwoLoadsAndOneUnloadKeepEverything) {
    ASSERT_TRUE(Material::loadAtlas("meta", "atlases", file::stData));
    ASSERT_TRUE(Material::loadAtlas("meta", "atlases", file::stData));
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    Material* icon = Material::findLoaded("icon_a");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getRefCount(), 1);
    EXPECT_TRUE(Texture::find("meta"));
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    EXPECT_EQ(Material::findLoaded("icon_a"), nullptr);
    EXPECT_EQ(Texture::find("meta"), nullptr);
    logs().expectLog("Couldn't find atlas for unload with name meta\n");
    EXPECT_FALSE(Material::unloadAtlas("meta"));
}

TEST_F(Materials, ForgottenMaterialsReportNamesAtMostEight) {
    ASSERT_TRUE(Material::loadAtlas("meta", "atlases", file::stData));
    std::vector<Material*> clones;
    for (int i = 0; i < 10; ++i)
        clones.push_back(
            Material::clone(Material::findLoaded("icon_a"), ("clone" + std::to_string(i)).c_str()));
    logs().expectLog(checkReport("!\"Forgotten materials found!\""));
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    const std::vector<std::string> lines = logs().texts();
    const std::string names =
        "forgotten materials for 'meta': clone0, clone1, clone2, clone3, clone4, clone5, "
        "clone6, clone7, ";
    bool found = false;
    for (const std::string& text : lines)
        found = found || text.find(names) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_FALSE(logs().contains("clone8"));
    for (Material* clone : clones)
        clone->release();
    EXPECT_EQ(Texture::find("meta"), nullptr);
}

TEST_F(Materials, AnUnloadWouldForgetMaterialsExactlyWhenSomeFramesOutliveIt) {
    EXPECT_FALSE(Material::wouldForgetMaterials("meta")) << "not loaded";
    ASSERT_TRUE(Material::loadAtlas("meta", "atlases", file::stData));
    EXPECT_FALSE(Material::wouldForgetMaterials("meta.png"));
    Material* held = Material::findLoaded("icon_a");
    held->addRef();
    EXPECT_TRUE(Material::wouldForgetMaterials("meta"));
    ASSERT_TRUE(Material::loadAtlas("meta", "atlases", file::stData));
    EXPECT_FALSE(Material::wouldForgetMaterials("meta")) << "an unload of two loads destroys no frame";
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    held->release();
    EXPECT_FALSE(Material::wouldForgetMaterials("meta"));
    Material* clone = Material::clone(Material::findLoaded("icon_a"), "clone");
    EXPECT_TRUE(Material::wouldForgetMaterials("meta")) << "a clone holds the texture";
    clone->release();
    EXPECT_FALSE(Material::wouldForgetMaterials("meta"));
    EXPECT_TRUE(Material::unloadAtlas("meta"));
    EXPECT_EQ(Texture::find("meta"), nullptr);
}

TEST_F(Materials, LookUpCreateAndClone) {
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, 0u, "tex");
    Texture* other = Texture::create(TF_RGBA8888, 4, 4, 0u, "other");
    Material* icon = Material::create(texture, "ui/icon");
    EXPECT_EQ(Material::get("ui/icon.png"), icon);
    EXPECT_EQ(Material::get(""), nullptr);

    logs().expectLog("Material with name 'ui/icon' already exists!\nCurrent texture for material is 'tex'\n"
                     "Required texture for material is 'other'\n");
    EXPECT_EQ(Material::create(other, "ui/icon"), icon);
    EXPECT_EQ(icon->getTexture(), texture);
    EXPECT_EQ(icon->getRefCount(), 1);

    logs().expectLog(checkReport("0"));
    EXPECT_EQ(Material::clone(icon, "ui/icon"), nullptr);
    Material* copy = Material::clone(icon, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::string(copy->getName().data()).rfind("_mat_", 0), 0u);

    logs().expectLog("Fail to create material with name 'x'! Texture was not specified!\n");
    EXPECT_EQ(Material::create(static_cast<Texture*>(nullptr), "x"), nullptr);
    for (RefCount* r : std::initializer_list<RefCount*>{copy, icon, texture, other})
        r->release();
}

TEST_F(Materials, ImageFileMaterialLeavesThePaddingOutside) {
    // pngtest.png is 91 × 69 in a 128 × 128 texture.
    Material* m = Material::create("pngtest.png", "", file::stData);
    ASSERT_TRUE(m);
    EXPECT_STREQ(m->getName().data(), "pngtest");
    EXPECT_EQ(m->getRect(), glm::vec4(0.0f, 0.0f, 0.7109375f, 0.5390625f));
    EXPECT_EQ(m->getPixelSize(), glm::vec2(91.0f, 69.0f));
    EXPECT_EQ(m->getTexture()->getRefCount(), 1);
    m->release();
    EXPECT_EQ(Texture::find("pngtest"), nullptr);

    logs().expectLog(
        "Create material from filename 'grey.png' failed. Error is 'File has invalid format'.\n");
    EXPECT_EQ(Material::create("grey.png", "", file::stData), nullptr);
}

TEST_F(Materials, CreateTextNeedsATextAndAFont) {
    TextRenderParams params;
    EXPECT_EQ(Material::createText(params), nullptr);
    params.text = "";
    EXPECT_EQ(Material::createText(params), nullptr);
    params.text = "Hello";
    params.fontName = "DejaVuSans";
    params.size = 12;
    logs().expectLog("textRenderer: Couldn't find font 'DejaVuSans', must be loaded at first!\n");
    EXPECT_EQ(Material::createText(params), nullptr) << "no font is loaded";
}

TEST_F(Materials, AutoLoaderLoadsTheWholeAtlasOnTheFirstGet) {
    startAutoLoader(0);
    EXPECT_EQ(Material::get("unlisted"), nullptr);
    // icon_a is listed under both atlases: the later one ("wide") is loaded,
    // which has no such frame.
    EXPECT_EQ(Material::get("icon_a"), nullptr);
    EXPECT_TRUE(Texture::find("wide"));
    EXPECT_FALSE(Texture::find("meta"));
    EXPECT_TRUE(Material::findLoaded("trimmed")) << "the whole atlas came with the first request";
    Material* icon = Material::get("icon_b");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->isPlaceholder());
    ASSERT_TRUE(Material::get("btn_ok_pressed"));

    // A sprite holds icon_b: only "wide" goes at the sweep.
    icon->addRef();
    materials_auto_loader::update(materials_auto_loader::kSweepInterval + 0.1f);
    EXPECT_EQ(Texture::find("wide"), nullptr);
    EXPECT_EQ(Material::findLoaded("btn_ok_pressed"), nullptr);
    EXPECT_EQ(Material::findLoaded("icon_b"), icon);
    icon->release();
    materials_auto_loader::update(materials_auto_loader::kSweepInterval + 0.1f);
    EXPECT_EQ(Texture::find("meta"), nullptr);
}

TEST_F(Materials, AClonedFrameKeepsItsAtlasThroughTheSweep) {
    startAutoLoader(0);
    Material* icon = Material::get("icon_b");
    ASSERT_TRUE(icon);
    Material* copy = Material::clone(icon, nullptr);
    ASSERT_TRUE(copy);
    materials_auto_loader::update(materials_auto_loader::kSweepInterval + 0.1f);
    EXPECT_TRUE(Texture::find("meta")) << "the copy draws from it";
    EXPECT_EQ(Material::findLoaded("icon_b"), icon);
    copy->release();
    materials_auto_loader::update(materials_auto_loader::kSweepInterval + 0.1f);
    EXPECT_EQ(Texture::find("meta"), nullptr);
}

TEST_F(Materials, PathResolverMovesAnAtlasOnce) {
    std::vector<std::string> asked;
    materials_auto_loader::setPathResolver(
        [&asked](const char* atlasName, String& folder, resource_loader::ResourceType type) {
            asked.push_back(std::string(atlasName) + ":" + std::to_string(type));
            if (std::string(atlasName) != "wide")
                return false;
            folder = "elsewhere";
            return true;
        });
    startAutoLoader(0);
    logs().expectLog("Couldn't load atlas texture:'name:wide, error:File not found'.");
    logs().expectLog("resource 'wide' on dir 'elsewhere' has processing error!\n");
    EXPECT_TRUE(Material::get("icon_b")) << "a refused resolve keeps the listed folder";
    EXPECT_EQ(Material::get("btn_ok_pressed"), nullptr) << "the atlas is looked for in the resolved folder";
    EXPECT_EQ(Material::get("btn_ok_pressed"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"meta:0", "wide:0"})) << "each atlas is resolved once";
    materials_auto_loader::setPathResolver(nullptr);
}

TEST_F(Materials, PlaceholdersStandInUntilTheAtlasArrives) {
    startAutoLoader(materials_auto_loader::kPlaceholdersForAtlases);
    Material* pressed = Material::get("btn_ok_pressed");
    Material* trimmed = Material::get("trimmed");
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(trimmed);
    EXPECT_TRUE(pressed->isPlaceholder());
    EXPECT_EQ(pressed->getTexture()->getWidth(), 128u);
    EXPECT_EQ(pressed->getRect(), glm::vec4(0.0f, 0.0f, 20.0f / 128, 10.0f / 128));
    EXPECT_EQ(trimmed->getPixelSize(), glm::vec2(16.0f, 12.0f));
    EXPECT_EQ(Texture::find("wide"), nullptr) << "nothing waits for the atlas";

    pressed->addRef(); // a holder of the placeholder
    materials_auto_loader::update(0.02f);
    EXPECT_TRUE(resource_loader::isAsyncLoading()) << "one pass for both frames";
    ASSERT_TRUE(pumpUntil([] { return !resource_loader::isAsyncLoading(); }));
    EXPECT_FALSE(pressed->isPlaceholder());
    EXPECT_EQ(pressed->getTexture(), Texture::find("wide"));
    EXPECT_FLOAT_EQ(pressed->getRect().z, 0.3125f);
    EXPECT_EQ(pressed->getOffset(), glm::vec2(3.0f, -2.0f));
    pressed->release();
    // The loader loaded it, so the loader unloads it.
    EXPECT_TRUE(resource_loader::unloadNow(resource_loader::rtAtlas, "wide", "atlases", file::stData));
    EXPECT_EQ(Texture::find("wide"), nullptr);
}


TEST_F(Materials, AStartReadsTheAtlasesInformationAgainOnceItChanged) {
    const std::filesystem::path root = test_support::makeTempDir("tolmar_materials_");
    std::filesystem::copy(texture_fixtures::kDir + "/atlases", root / "atlases");
    std::filesystem::create_directories(root / "textures");
    const auto restartWith = [&root](const std::string& info) {
        std::ofstream(root / "textures/atlasses_info.plist", std::ios::binary | std::ios::trunc) << info;
        resource_loader::shutdown();
        render::shutdown();
        file::setStorageRoot(file::stData, root.c_str());
        ASSERT_TRUE(render::init(kRenderBackendMetal));
        resource_loader::init();
    };
    const auto fixtureInfo = [] {
        std::ifstream file(texture_fixtures::kDir + "/atlases/atlasses_info.plist", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    const std::string noAtlases = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n";
    for (const std::string* info : {&fixtureInfo, &noAtlases, &fixtureInfo}) {
        ASSERT_NO_FATAL_FAILURE(restartWith(*info));
        const bool listed = info == &fixtureInfo;
        EXPECT_EQ(Material::get("icon_b") != nullptr, listed);
        if (listed) {
            EXPECT_TRUE(resource_loader::unloadNow(resource_loader::rtAtlas, "meta", "atlases", file::stData));
        }
    }
    std::filesystem::remove_all(root);
}

// The atlas processor of these tests: `gBeforeAtlas` runs on the loading
// thread, holding the atlas's resource, before the atlas is made as usual.
std::function<void()> gBeforeAtlas;

bool loadAtlasAfterHook(const char* name, const char* directory, int storage, void**) {
    if (gBeforeAtlas)
        gBeforeAtlas();
    return Material::loadAtlas(name, directory, storage);
}

bool unloadAtlas(const char* name, void*) {
    return Material::unloadAtlas(name);
}

constexpr resource_loader::TypeProcessor kHookedAtlases{loadAtlasAfterHook, unloadAtlas};

class MaterialsLoadedMeanwhile : public Materials {
protected:
    void SetUp() override {
        Materials::SetUp();
        resource_loader::setTypeProcessor(resource_loader::rtAtlas, &kHookedAtlases);
    }
    void TearDown() override {
        gBeforeAtlas = nullptr;
        Materials::TearDown();
    }
};

// A loading thread that makes an atlas's materials takes the materials' lock
// while it holds the atlas: a request that waits for that atlas must not hold
// the lock, or the two wait for each other.
TEST_F(MaterialsLoadedMeanwhile, ARequestWaitingForItsAtlasLeavesTheMaterialsFree) {
    startAutoLoader(0);
    bool lookedUpMeanwhile = false;
    // Outlives the request: a look-up left waiting ends once the request lets go.
    std::future<Material*> lookUp;
    gBeforeAtlas = [&lookedUpMeanwhile, &lookUp] {
        lookUp = std::async(std::launch::async, [] { return Material::findLoaded("icon_b"); });
        lookedUpMeanwhile = lookUp.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    EXPECT_TRUE(Material::get("icon_b"));
    EXPECT_TRUE(lookedUpMeanwhile) << "another thread waited for the materials' lock";
    EXPECT_TRUE(resource_loader::unloadNow(resource_loader::rtAtlas, "meta", "atlases", file::stData));
}

// The loading thread names the atlas's texture before it makes the frames: a
// request in between waits for the frames instead of finding none.
TEST_F(MaterialsLoadedMeanwhile, ARequestWhileTheAtlasIsMadeWaitsForItsFrames) {
    startAutoLoader(0);
    std::promise<void> textureNamed;
    std::promise<void> goOn;
    std::shared_future<void> goOnSeen = goOn.get_future().share();
    gBeforeAtlas = [&textureNamed, goOnSeen] {
        Texture* early = Texture::create(TF_RGBA8888, 4, 4, 0xFFFFFFFFu, "wide");
        textureNamed.set_value();
        goOnSeen.wait_for(std::chrono::seconds(10));
        early->release();
    };
    resource_loader::requestLoad(resource_loader::rtAtlas, "wide", "atlases", file::stData);
    resource_loader::processResourcesAsync();
    ASSERT_EQ(textureNamed.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    auto request = std::async(std::launch::async, [] { return Material::get("btn_ok_pressed"); });
    EXPECT_EQ(request.wait_for(std::chrono::seconds(1)), std::future_status::timeout)
        << "the request came back before the atlas was made";
    goOn.set_value();
    ASSERT_EQ(request.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(request.get());
    ASSERT_TRUE(pumpUntil([] { return !resource_loader::isAsyncLoading(); }));
    EXPECT_TRUE(resource_loader::unloadNow(resource_loader::rtAtlas, "wide", "atlases", file::stData));
}

} // namespace
