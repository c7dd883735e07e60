#include "platform/fmod/fmod.h"
#include "platform/testing/reset_all.h"

#include <gtest/gtest.h>

namespace {

using namespace audio;

class FmodStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::resetAll();
        ASSERT_EQ(studio::System::create(&mSystem, kHeaderVersion), kOk);
        ASSERT_EQ(mSystem->initialize(128, studio::kInitNormal, studio::kCoreInitNormal, nullptr), kOk);
    }
    void TearDown() override { platform::testing::resetAll(); }

    studio::Bank* load(bool strings, const std::vector<std::string>& paths) {
        const std::string bytes = audio::testing::makeBank(strings, paths);
        studio::Bank* bank = nullptr;
        EXPECT_EQ(mSystem->loadBankMemory(bytes.data(), int(bytes.size()), studio::kLoadMemory,
                                          studio::kLoadBankNormal, &bank),
                  kOk);
        return bank;
    }

    studio::System* mSystem = nullptr;
};

TEST_F(FmodStandIn, CreateRefusesOtherHeaderVersions) {
    studio::System* other = nullptr;
    EXPECT_EQ(studio::System::create(&other, 0x00020211), kErrHeaderMismatch);
    EXPECT_EQ(other, nullptr);
    audio::testing::setCreateResult(kErrNotReady);
    EXPECT_EQ(studio::System::create(&other, kHeaderVersion), kErrNotReady);
    EXPECT_EQ(audio::testing::numLiveSystems(), 1);
    EXPECT_STREQ(errorString(82), "Unknown error.");
}

TEST_F(FmodStandIn, PathsResolveOnlyOnceAStringsBankIsLoaded) {
    studio::Bank* bank = load(false, {"event:/UI/Click", "vca:/Music"});
    studio::EventDescription* description = nullptr;
    EXPECT_EQ(mSystem->getEvent("event:/UI/Click", &description), kErrEventNotFound);
    int count = 0;
    ASSERT_EQ(bank->getEventCount(&count), kOk);
    EXPECT_EQ(count, 1);
    studio::EventDescription* list[1] = {};
    ASSERT_EQ(bank->getEventList(list, 1, &count), kOk);
    char path[8];
    EXPECT_EQ(list[0]->getPath(path, sizeof path, nullptr), kErrEventNotFound);

    load(true, {});
    // Lookups ignore case; paths keep theirs and are cut to the buffer.
    ASSERT_EQ(mSystem->getEvent("EVENT:/ui/click", &description), kOk);
    EXPECT_EQ(description, list[0]);
    int retrieved = 0;
    ASSERT_EQ(description->getPath(path, sizeof path, &retrieved), kOk);
    EXPECT_STREQ(path, "event:/");
    EXPECT_EQ(retrieved, 16);
    studio::VCA* vca = nullptr;
    EXPECT_EQ(mSystem->getVCA("vca:/Music", &vca), kOk);
    EXPECT_EQ(mSystem->getVCA("vca:/Other", &vca), kErrEventNotFound);
}

TEST_F(FmodStandIn, InstancesRecordWhatWasPlayed) {
    load(false, {"event:/A"});
    load(true, {});
    studio::EventDescription* description = nullptr;
    ASSERT_EQ(mSystem->getEvent("event:/A", &description), kOk);
    studio::EventInstance* fading = nullptr;
    studio::EventInstance* cut = nullptr;
    ASSERT_EQ(description->createInstance(&fading), kOk);
    ASSERT_EQ(description->createInstance(&cut), kOk);
    Attributes3D at;
    at.position = {3, 4, 0};
    fading->set3DAttributes(&at);
    fading->setParameterByName("Intensity", 0.5f, false);
    fading->start();
    cut->start();
    fading->stop(studio::kStopAllowFadeOut);
    cut->stop(studio::kStopImmediate);
    EXPECT_EQ(cut->release(), kOk);
    // A released, stopped instance is gone.
    EXPECT_EQ(cut->release(), kErrInvalidHandle);

    const auto records = audio::testing::instances();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].state, audio::testing::InstanceState::Stopping);
    EXPECT_FLOAT_EQ(records[0].parameters.at("Intensity"), 0.5f);
    EXPECT_FLOAT_EQ(records[0].attributes.position.y, 4.0f);
    EXPECT_EQ(records[1].state, audio::testing::InstanceState::Stopped);
    EXPECT_TRUE(records[1].released);
}

TEST_F(FmodStandIn, RejectsBankBytesWithoutMagic) {
    const std::string bytes = "not a bank\nevent:/A\n";
    studio::Bank* bank = nullptr;
    EXPECT_NE(mSystem->loadBankMemory(bytes.data(), int(bytes.size()), 0, 0, &bank), kOk);
    EXPECT_EQ(bank, nullptr);
}

} // namespace
