// A player on the typical base starts the game over a home an earlier run left
// damaged: the store's payment queue has its payment number at the top of the
// old 32-bit range, one paid gold pack that reads whole and a line that does
// not, and the player's save "s" is no property list. The game keeps the pack
// and delivers it (its receipt checked once, the gold shown as the server
// granted it), keeps both files aside as they were, and tells the player of
// each in the game, one notice after the other in English, which he closes
// with its button. No check reports any of it.
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "platform/store/store.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/context.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/VantorApp/gold_pack_owner.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/payment_queue_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace damaged_home_run {
namespace {

using run_stages::kSecond;

using namespace gold_pack_owner;
constexpr const char* kReceipt = "receipt of the pack the earlier run paid";

enum class Stage { Playing, Closing, Done };

struct RunRecord {
    run_stages::Progress<Stage> progress;
    std::vector<std::string> notices;
    int framesSettled = 0;
    uint64_t gold = 0;
};
RunRecord gRun;

// Each notice is read and closed once it has settled, as is any other popup;
// the run ends once both notices were, the pack is delivered and the mode map
// has stood three quiet seconds.
void frame(float) {
    RunRecord& run = gRun;
    if (run.progress.stage == Stage::Done || gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++run.progress.framesInStage;
    const BasePage* top = run_screens::topPopup();
    if (run.progress.stage == Stage::Closing) {
        if (!top || top->getName() != "ForceYesNoDialog")
            run.progress.moveTo(Stage::Playing);
        // A tap the dialog took before it was shown is given again.
        else if (run.progress.framesInStage % kSecond == 0)
            test_support::tapOnScreen(top->getRoot()->findChild("Button"));
        return;
    }
    if (BasePage* notice = run.progress.settledPopup("ForceYesNoDialog")) {
        const YesNoDialog::PopupParam* param = dynamic_cast<YesNoDialog*>(notice)->getParam();
        run.notices.push_back(std::string(localization::getString(param->title.data(), "")) + ": " +
                              localization::getString(param->text.data(), ""));
        test_support::tapOnScreen(notice->getRoot()->findChild("Button"));
        run.progress.moveTo(Stage::Closing);
        return;
    }
    // Others (the pack's new VIP level) are closed as a player closes them.
    run.progress.closeSettledPopupOver("ForceYesNoDialog");
    const bool settled = run.notices.size() == 2 && store::testing::unfinished().empty() &&
                         !gameAPI::context::isRequesting() && run_screens::currentPageNamed("ModeMapPage") &&
                         !run_screens::topPopup();
    run.framesSettled = settled ? run.framesSettled + 1 : 0;
    if (run.framesSettled < 3 * kSecond)
        return;
    run.gold = PlayerProfile::getResources().getAmount(gameAPI::resource::Type::Gold);
    run.progress.finish(Stage::Done);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DamagedHomeRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }

    void SetUp() override {
        gRun = RunRecord();
        RootRun::SetUp();
        options.frames = limitSeconds() * kSecond;
        options.screenshotsDir.clear();
        ASSERT_TRUE(enterOwner(kOwnerFile, kT0));
        std::filesystem::create_directories(options.homeDir + "/Store");
        std::filesystem::create_directories(options.homeDir + "/Documents");
        std::ofstream(queueFile()) << queueText;
        std::ofstream(saveFile()) << saveText;
    }

    std::string queueFile() const { return options.homeDir + "/Store/payment_queue"; }
    std::string saveFile() const { return options.homeDir + "/Documents/s"; }

    const std::string queueText = test_support::paymentQueue(
        2147483647, test_support::paidLine(kPackProduct, "T2147483647", kReceipt) + "t 1 " +
                        test_support::queueField(kPackProduct) + " xZZ cut\n");
    const std::string saveText = "not a property list";
};

TEST_F(DamagedHomeRun, KeepsWhatReadsWholeSetsTheRestAsideAndTellsThePlayer) {
    EXPECT_EQ(run(game_run::FrameWatch<frame>::kHooks), 0);
    ASSERT_EQ(gRun.progress.stage, Stage::Done) << run_screens::screensShowing();

    EXPECT_EQ(
        gRun.notices,
        (std::vector<std::string>{
            "Purchase record damaged: A record of your purchases on this device was damaged. Every "
            "purchase that could be read from it is delivered; the rest was set aside on the device. If "
            "something you bought is missing, please contact support.",
            "Saved data damaged: The game's saved data on this device was damaged. What could be read "
            "of it is kept and the rest was set aside on the device, so some of what this device "
            "remembered may be back to its start."}));
    EXPECT_EQ(gRun.gold, kOwnersGold + kPackGold) << "the pack's gold, once";
    const std::vector<nlohmann::json> checks = recordsOf(kCheckPath);
    ASSERT_EQ(checks.size(), 1u) << "the pack that read whole, checked once";

    EXPECT_EQ(fileText(queueFile() + ".unreadable"), queueText);
    EXPECT_EQ(fileText(saveFile() + ".unreadable"), saveText);
    // The pack was finished; the queue's number went on without wrapping.
    EXPECT_EQ(fileText(queueFile()), "store-payment-queue 1\nnext 2147483647\n");
    // The new save reads whole.
    const std::string save = fileText(saveFile());
    plist::Element* root = plist::loadFromMemory(save.data(), static_cast<unsigned>(save.size()));
    EXPECT_NE(root, nullptr);
    plist::destroyElement(root);
}

} // namespace
} // namespace damaged_home_run
