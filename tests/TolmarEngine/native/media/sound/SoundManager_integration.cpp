// The sound manager's bookkeeping with a recording device, on WAV files in a
// data folder.
#include "TolmarEngine/native/media/sound/SoundManager.h"

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "tests/TolmarEngine/native/media/sound/fake_sound_device.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

using sound_test::FakeDevice;
using sound_test::FakeSource;
using test_support::logs;

namespace {

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(test_support::sourceDir() + "/tests/fixtures/sound/sfx/click.wav",
                                   dir.file("click.wav"));
        std::string bytes = oracle::readFile(dir.file("click.wav"));
        bytes.resize(44 + 100000, '\x10');
        bytes[40] = char(0xa0), bytes[41] = char(0x86), bytes[42] = 0x01, bytes[43] = 0; // data size 100000
        oracle::writeFile(dir.file("long.wav"), bytes);
        file::init();
        file::setStorageRoot(file::stData, dir.path().c_str());
    }
    void TearDown() override {
        for (SoundSource* source : sources)
            source->release();
        device.reset();
        SoundLoader::clearCache();
        file::shutdown();
    }

    FakeSource* create(const char* name, SoundGroup* group = nullptr, const glm::vec2* position = nullptr,
                       bool start = true, bool stream = false) {
        SoundSource* source = device->createSource(name, group, position, "", start, stream);
        if (source)
            sources.push_back(source);
        return static_cast<FakeSource*>(source);
    }

    oracle::TempDir dir;
    std::unique_ptr<FakeDevice> device = std::make_unique<FakeDevice>();
    std::vector<SoundSource*> sources;
    // Outlives the sources, which leave it as they go.
    SoundGroup group;
};

TEST_F(SoundManagerTest, PositionedSourcesInAGroupAreAttenuatedByDistance) {
    group.mRadius = 100.0f;
    device->setListener(10.0f, 0.0f);
    const glm::vec2 at(10.0f, 50.0f);
    FakeSource* source = create("click", &group, &at);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(group.getDistanceFactor(at), 0.8f);
    EXPECT_FLOAT_EQ(source->applied, 0.8f);
    EXPECT_EQ(source->states, std::vector<int>{SoundSource::kPlaying});
    // Beyond the radius no source is made; a zero radius gives factor 0.
    const glm::vec2 far(10.0f, 101.0f);
    EXPECT_FALSE(group.canCreate(&far));
    group.mRadius = 0.0f;
    EXPECT_EQ(group.getDistanceFactor(at), 0.0f);
}

TEST_F(SoundManagerTest, GroupsHoldBackAutostartAndRestartTheirInterval) {
    group.mNoAutostart = true;
    group.mInterval = 1.0f;
    group.mVolume = 0.5f;
    FakeSource* source = create("click", &group);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->states.empty());
    EXPECT_FLOAT_EQ(source->applied, 0.5f);
    EXPECT_EQ(create("click", &group), nullptr) << "the interval runs";
    EXPECT_EQ(group.mIntervalLeft, 1.0f);
}

TEST_F(SoundManagerTest, TheThirtyThirdSourceIsRefused) {
    for (int i = 0; i < 32; ++i)
        ASSERT_NE(create("click"), nullptr) << i;
    EXPECT_EQ(create("click"), nullptr);
    EXPECT_TRUE(logs().contains("Couldn't create SoundSource because limit was reached (32)!\n"));
    // The 32 share one buffer.
    EXPECT_EQ(device->madeBuffers.size(), 1u);
    sources.back()->release();
    sources.pop_back();
    EXPECT_EQ(device->getNumSources(), 31u);
    EXPECT_NE(create("click"), nullptr);
}

TEST_F(SoundManagerTest, StreamedSourcesGetBuffersOfTheirOwn) {
    FakeSource* first = create("long", nullptr, nullptr, false, true);
    FakeSource* second = create("long", nullptr, nullptr, false, true);
    ASSERT_TRUE(first && second);
    const std::string name = first->getBuffer()->getName();
    EXPECT_EQ(name.rfind("_stream_", 0), 0u) << name;
    EXPECT_NE(name, second->getBuffer()->getName());
    EXPECT_GT(std::stoi(name.substr(8)), 0);
}

TEST_F(SoundManagerTest, FailuresAreLoggedAndGiveNull) {
    logs().expectLog("Fail to load sound with name 'missing'. Error is 'File not found'.\n");
    logs().expectLog("Couldn't create SoundSource because couldn't create buffer with name 'missing'!\n");
    logs().expectLog("Couldn't create SoundSource, name is invalid!\n");
    logs().expectLog("Fail to unload buffer with name 'nothing', it's not found!\n");
    EXPECT_EQ(create("missing"), nullptr);
    EXPECT_TRUE(logs().contains("Fail to load sound with name 'missing'. Error is 'File not found'.\n"));
    EXPECT_EQ(create(""), nullptr);
    device->removeBuffer("nothing");
    device->available = false;
    EXPECT_EQ(create("click"), nullptr);
}

TEST_F(SoundManagerTest, PreloadedBuffersStayUntilRemoved) {
    SoundLoader* loader = SoundLoader::load("click", "", file::stData, false);
    ASSERT_TRUE(device->preloadBuffer("click", loader, true));
    ASSERT_TRUE(device->preloadBuffer("another", loader, false));
    loader->release();
    device->purgeBuffers(false);
    EXPECT_NE(device->findBuffer("click"), nullptr);
    EXPECT_EQ(device->findBuffer("another"), nullptr);
    device->removeBuffer("click");
    EXPECT_EQ(device->getNumBuffers(), 0u);
}

} // namespace
