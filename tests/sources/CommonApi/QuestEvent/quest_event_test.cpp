// The quest-event bus: registration, the helpers that send summon and
// received-item events, the kinds' names and protocol numbers, icons and the
// targets of quests.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace quest_event_test {

using gameAPI::QuestEvent;
using Type = QuestEvent::Type;
using test_support::checkReport;
using test_support::logs;

using Heard = std::tuple<uint32_t, uint32_t, int32_t>;

struct Recorder : QuestEvent::Listener {
    std::vector<Heard> heard;
    std::function<void()> onHeard;

    void onQuestEvent(Type type, uint32_t value, int32_t extra) override {
        heard.emplace_back(static_cast<uint32_t>(type), value, extra);
        if (onHeard)
            onHeard();
    }
};

// Registers for the test's span.
struct Registered : Recorder {
    Registered() { QuestEvent::addListener(this); }
    ~Registered() { QuestEvent::removeListener(this); }
};

TEST(QuestEventBus, KeepsOneEntryPerListenerAndCallsInOrder) {
    Recorder first;
    Recorder second;
    std::vector<int> order;
    first.onHeard = [&] { order.push_back(1); };
    second.onHeard = [&] { order.push_back(2); };

    QuestEvent::notify(Type::SummonUnit, 1, 0); // nobody listens

    QuestEvent::addListener(&first);
    QuestEvent::addListener(&second);
    logs().expectLog(checkReport("!find"));
    QuestEvent::addListener(&first);
    logs().expectLog(checkReport("listener"));
    QuestEvent::addListener(nullptr);
    QuestEvent::removeListener(nullptr);

    QuestEvent::notify(Type::SpendGold, 7, -3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(first.heard, (std::vector<Heard>{{57, 7, -3}}));

    QuestEvent::removeListener(&first);
    QuestEvent::notify(Type::SpendGold, 1, 0);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 2u);
    QuestEvent::removeListener(&second);
}

TEST(QuestEventBus, ListenersLeavingDuringNotifyAreSafe) {
    Recorder self;
    Recorder removed;
    Recorder last;
    // The first removes itself and the second; the third still hears it.
    self.onHeard = [&] {
        QuestEvent::removeListener(&self);
        QuestEvent::removeListener(&removed);
    };
    QuestEvent::addListener(&self);
    QuestEvent::addListener(&removed);
    QuestEvent::addListener(&last);

    QuestEvent::notify(Type::DailyLogin, 1, 0);
    EXPECT_EQ(self.heard.size(), 1u);
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(last.heard.size(), 1u);

    QuestEvent::notify(Type::DailyLogin, 1, 0);
    EXPECT_EQ(self.heard.size(), 1u);
    EXPECT_EQ(last.heard.size(), 2u);
    QuestEvent::removeListener(&last);
}

TEST(QuestEventBus, SummonAndReceivedHelpersSendTheirKinds) {
    using gameAPI::Commander;
    using gameAPI::Unit;
    struct Case {
        const char* what;
        std::function<void()> send;
        std::vector<Heard> heard;
    };
    // Units and commanders of each faction by the first name of that faction.
    auto unitOf = [](Unit::Faction faction) {
        for (int i = 0; i < static_cast<int>(Unit::Name::Num); ++i)
            if (Unit::getFactionByName(static_cast<Unit::Name>(i)) == faction)
                return static_cast<Unit::Name>(i);
        return Unit::Name::Num;
    };
    auto commanderOf = [](Unit::Faction faction) {
        for (int i = 0; i < static_cast<int>(Commander::Name::Num); ++i)
            if (Commander::getFactionByName(static_cast<Commander::Name>(i)) == faction)
                return static_cast<Commander::Name>(i);
        return Commander::Name::Num;
    };
    const std::vector<Case> cases = {
        {"rare german unit",
         [&] { QuestEvent::notifyUnitsSummoned(unitOf(Unit::Faction::Germany), 2, 4); },
         {{75, 4, 0}}},
        {"legendary ussr unit",
         [&] { QuestEvent::notifyUnitsSummoned(unitOf(Unit::Faction::Ussr), 5, 1); },
         {{19, 1, 0}, {72, 1, 0}}},
        {"epic american unit",
         [&] { QuestEvent::notifyUnitsSummoned(unitOf(Unit::Faction::America), 3, 2); },
         {{18, 2, 0}, {73, 2, 0}}},
        {"rare british unit",
         [&] { QuestEvent::notifyUnitsSummoned(unitOf(Unit::Faction::UnitedKingdom), 1, 1); },
         {{17, 1, 0}, {74, 1, 0}}},
        {"unit count", [] { QuestEvent::notifyUnitSummonCount(10); }, {{6, 10, 0}}},
        {"epic ussr commander",
         [&] { QuestEvent::notifyCommandersSummoned(commanderOf(Unit::Faction::Ussr), 3, 1); },
         {{147, 1, 0}, {85, 1, 0}}},
        {"rare german commander",
         [&] { QuestEvent::notifyCommandersSummoned(commanderOf(Unit::Faction::Germany), 1, 2); },
         {{146, 2, 0}, {86, 2, 0}}},
        {"american commander",
         [&] { QuestEvent::notifyCommandersSummoned(commanderOf(Unit::Faction::America), 0, 1); },
         {{87, 1, 0}}},
        {"british commander",
         [&] { QuestEvent::notifyCommandersSummoned(commanderOf(Unit::Faction::UnitedKingdom), 4, 1); },
         {{88, 1, 0}}},
        {"commander count", [] { QuestEvent::notifyCommanderSummonCount(3); }, {{84, 3, 0}}},
        {"equipment", [] { QuestEvent::notifyEquipmentReceived(2); }, {{76, 2, 0}}},
        {"medal", [] { QuestEvent::notifyMedalReceived(5); }, {{149, 5, 0}}},
        {"blueprints and emblems, one each",
         [] {
             QuestEvent::notifyResourcesReceived(
                 {{gameAPI::resource::typeFromString("blueprint_rare_germany"), 5},
                  {gameAPI::resource::Type::Gold, 100},
                  {gameAPI::resource::Type::FactionEmblemGermany, 3},
                  {gameAPI::resource::Type::UssrRareFactionEmblem, 2}});
         },
         {{150, 1, 0}, {151, 1, 0}}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(unitOf(Unit::Faction::UnitedKingdom), Unit::Name::Num);
        Registered recorder;
        c.send();
        EXPECT_EQ(recorder.heard, c.heard) << c.what;
    }
}

TEST(QuestEventKinds, NamesMatchTheProtocolEnumOneHigher) {
    const auto* descriptor = proto_vantor::QuestType_descriptor();
    ASSERT_EQ(descriptor->value_count(), 153);
    for (uint32_t i = 0; i < 152; ++i) {
        const Type type = static_cast<Type>(i);
        std::string upper = QuestEvent::typeToString(type);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto* value = descriptor->FindValueByNumber(static_cast<int>(i) + 1);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(value->name(), upper);
        EXPECT_EQ(QuestEvent::typeFromString(QuestEvent::typeToString(type)), type);
        EXPECT_EQ(QuestEvent::typeFromProto(static_cast<int>(i) + 1), type);
    }
    EXPECT_STREQ(QuestEvent::typeToString(Type::AccountLevelUp), "account_level_up");

    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Type\" \" name!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"QuestEvent::Type\" \" enum value!!!\""));
    EXPECT_STREQ(QuestEvent::typeToString(Type::Num), "");
    EXPECT_EQ(QuestEvent::typeFromString("nope"), Type::Num);
    EXPECT_EQ(QuestEvent::typeFromString(nullptr), Type::Num);
    EXPECT_TRUE(logs().contains("null"));
    EXPECT_EQ(QuestEvent::typeFromProto(0), Type::Num);
    EXPECT_EQ(QuestEvent::typeFromProto(153), Type::Num);
}

class QuestIcons : public game_test::ModelConfigTest {};

TEST_F(QuestIcons, FirstListingIconElseQuest) {
    plist::Elem quests(config::get(41));
    quests.removeElem("icons");
    plist::Elem icons = quests.addDict("icons");
    plist::Elem summon = icons.addArray("icon_army");
    plist::Serializable::addString(summon.get(), "summon_unit", nullptr);
    plist::Serializable::addString(summon.get(), "summon_commander", nullptr);
    plist::Elem again = icons.addArray("icon_gold");
    plist::Serializable::addString(again.get(), "summon_unit", nullptr);
    plist::Serializable::addString(again.get(), "spend_gold", nullptr);

    EXPECT_EQ(QuestEvent::getIconName(Type::SummonUnit), "icon_army");
    EXPECT_EQ(QuestEvent::getIconName(Type::SummonCommander), "icon_army");
    EXPECT_EQ(QuestEvent::getIconName(Type::SpendGold), "icon_gold");
    EXPECT_EQ(QuestEvent::getIconName(Type::DailyLogin), "quest");
    EXPECT_EQ(QuestEvent::getIconName(Type::Num), "quest");
}

struct TargetRow {
    uint32_t type;
    QuestEvent::Target plain;
    QuestEvent::Target process;
};

// Every kind, written out one by one: (type, {target, argument, extra}
// without the process flag, the same with it).
const TargetRow kTargets[] = {
    {0, {5, 0, 0}, {46, 0, 0}},      {1, {53, 0, 0}, {53, 0, 0}},   {2, {9, 0, 0}, {48, 0, 0}},
    {3, {2, 0, 0}, {52, 0, 0}},      {4, {49, 0, 0}, {49, 0, 0}},   {5, {7, 0, 0}, {33, 0, 0}},
    {6, {6, 0, 0}, {34, 0, 0}},      {7, {0, 0, 0}, {32, 0, 0}},    {8, {5, 1, 0}, {46, 1, 0}},
    {9, {10, 0, 0}, {43, 0, 0}},     {10, {76, 0, 0}, {76, 0, 0}},  {11, {13, 0, 0}, {54, 0, 0}},
    {12, {10, 0, 0}, {43, 0, 0}},    {13, {12, 0, 0}, {47, 0, 0}},  {14, {0, 0, 0}, {32, 0, 0}},
    {15, {0, 0, 0}, {32, 0, 0}},     {16, {7, 0, 0}, {33, 0, 0}},   {17, {6, 0, 0}, {34, 0, 0}},
    {18, {6, 0, 0}, {34, 0, 0}},     {19, {12, 0, 0}, {47, 0, 0}},  {20, {4, 0, 0}, {50, 0, 0}},
    {21, {2, 0, 0}, {52, 0, 0}},     {22, {15, 0, 0}, {56, 0, 0}},  {23, {2, 0, 0}, {52, 0, 0}},
    {24, {2, 0, 0}, {52, 0, 0}},     {25, {2, 0, 0}, {52, 0, 0}},   {26, {5, 0, 0}, {46, 0, 0}},
    {27, {4, 0, 0}, {53, 0, 0}},     {28, {10, 0, 0}, {43, 0, 0}},  {29, {11, 0, 0}, {55, 0, 0}},
    {30, {4, 0, 0}, {57, 0, 0}},     {31, {17, 0, 0}, {58, 0, 0}},  {32, {76, 0, 0}, {76, 0, 0}},
    {33, {2, 0, 0}, {52, 0, 0}},     {34, {18, 0, 0}, {59, 0, 0}},  {35, {18, 0, 0}, {59, 0, 0}},
    {36, {18, 2, 0}, {59, 2, 0}},    {37, {18, 3, 0}, {59, 3, 0}},  {38, {18, 6, 0}, {59, 6, 0}},
    {39, {18, 7, 0}, {59, 7, 0}},    {40, {18, 4, 0}, {59, 4, 0}},  {41, {4, 0, 0}, {51, 60, 1}},
    {42, {4, 0, 0}, {51, 60, 3}},    {43, {4, 0, 0}, {51, 60, 5}},  {44, {4, 0, 0}, {51, 100, 1}},
    {45, {4, 0, 0}, {51, 100, 3}},   {46, {4, 0, 0}, {51, 100, 5}}, {47, {25, 0, 0}, {64, 0, 0}},
    {48, {3, 0, 0}, {41, 0, 0}},     {49, {3, 0, 0}, {41, 0, 0}},   {50, {3, 0, 0}, {41, 0, 0}},
    {51, {3, 0, 0}, {41, 0, 0}},     {52, {17, 0, 0}, {58, 0, 0}},  {53, {4, 0, 0}, {45, 0, 0}},
    {54, {2, 0, 0}, {52, 0, 0}},     {55, {4, 0, 0}, {45, 0, 0}},   {56, {15, 0, 0}, {56, 0, 0}},
    {57, {6, 0, 0}, {34, 0, 0}},     {58, {10, 0, 0}, {43, 0, 0}},  {59, {0, 0, 0}, {32, 0, 0}},
    {60, {0, 0, 0}, {32, 0, 0}},     {61, {0, 0, 0}, {32, 0, 0}},   {62, {0, 0, 0}, {32, 0, 0}},
    {63, {0, 0, 0}, {32, 0, 0}},     {64, {0, 0, 0}, {32, 0, 0}},   {65, {0, 0, 0}, {32, 0, 0}},
    {66, {28, 0, 0}, {61, 0, 0}},    {67, {30, 0, 0}, {62, 0, 0}},  {68, {29, 0, 0}, {63, 0, 0}},
    {69, {19, 0, 0}, {65, 0, 0}},    {70, {20, 0, 0}, {42, 0, 0}},  {71, {20, 0, 0}, {42, 0, 0}},
    {72, {6, 0, 0}, {34, 0, 0}},     {73, {6, 0, 0}, {34, 0, 0}},   {74, {6, 0, 0}, {34, 0, 0}},
    {75, {6, 0, 0}, {34, 0, 0}},     {76, {24, 0, 0}, {38, 0, 0}},  {77, {3, 0, 0}, {41, 0, 0}},
    {78, {3, 0, 0}, {41, 0, 0}},     {79, {3, 0, 0}, {41, 0, 0}},   {80, {3, 0, 0}, {41, 0, 0}},
    {81, {3, 0, 0}, {41, 0, 0}},     {82, {21, 0, 0}, {73, 0, 0}},  {83, {20, 0, 0}, {42, 0, 0}},
    {84, {1, 0, 0}, {35, 0, 0}},     {85, {1, 0, 0}, {35, 0, 0}},   {86, {1, 0, 0}, {35, 0, 0}},
    {87, {1, 0, 0}, {35, 0, 0}},     {88, {1, 0, 0}, {35, 0, 0}},   {89, {8, 0, 0}, {37, 0, 0}},
    {90, {8, 0, 0}, {37, 0, 0}},     {91, {8, 0, 0}, {37, 0, 0}},   {92, {8, 0, 0}, {37, 0, 0}},
    {93, {14, 0, 0}, {36, 0, 0}},    {94, {4, 0, 0}, {50, 0, 0}},   {95, {4, 0, 0}, {50, 0, 0}},
    {96, {4, 0, 0}, {50, 0, 0}},     {97, {4, 0, 0}, {50, 0, 0}},   {98, {4, 0, 0}, {50, 0, 0}},
    {99, {4, 0, 0}, {50, 0, 0}},     {100, {4, 0, 0}, {50, 0, 0}},  {101, {66, 0, 0}, {66, 0, 0}},
    {102, {68, 0, 0}, {68, 0, 0}},   {103, {67, 0, 0}, {67, 0, 0}}, {104, {69, 0, 0}, {69, 0, 0}},
    {105, {4, 0, 0}, {71, 1, 0}},    {106, {4, 0, 0}, {71, 2, 0}},  {107, {4, 0, 0}, {71, 3, 0}},
    {108, {4, 0, 0}, {71, 4, 0}},    {109, {4, 0, 0}, {71, 5, 0}},  {110, {4, 0, 0}, {71, 6, 0}},
    {111, {4, 0, 0}, {71, 7, 0}},    {112, {4, 0, 0}, {71, 8, 0}},  {113, {16, 0, 0}, {72, 0, 0}},
    {114, {16, 0, 0}, {60, 2, 0}},   {115, {16, 0, 0}, {60, 3, 0}}, {116, {16, 0, 0}, {60, 6, 0}},
    {117, {16, 0, 0}, {60, 4, 0}},   {118, {16, 0, 0}, {60, 5, 0}}, {119, {16, 0, 0}, {60, 9, 0}},
    {120, {16, 0, 0}, {60, 10, 0}},  {121, {18, 5, 0}, {59, 5, 0}}, {122, {18, 9, 0}, {59, 9, 0}},
    {123, {18, 10, 0}, {59, 10, 0}}, {124, {18, 8, 0}, {59, 8, 0}}, {125, {3, 0, 0}, {41, 0, 0}},
    {126, {21, 0, 0}, {73, 0, 0}},   {127, {22, 0, 0}, {74, 0, 0}}, {128, {22, 0, 0}, {74, 0, 0}},
    {129, {22, 0, 0}, {74, 0, 0}},   {130, {22, 0, 0}, {74, 0, 0}}, {131, {22, 0, 0}, {74, 0, 0}},
    {132, {22, 0, 0}, {74, 0, 0}},   {133, {22, 0, 0}, {74, 0, 0}}, {134, {22, 0, 0}, {74, 0, 0}},
    {135, {22, 0, 0}, {74, 0, 0}},   {136, {22, 0, 0}, {74, 0, 0}}, {137, {23, 0, 0}, {75, 0, 0}},
    {138, {21, 0, 0}, {73, 0, 0}},   {139, {76, 0, 0}, {76, 0, 0}}, {140, {31, 0, 0}, {31, 0, 0}},
    {141, {16, 0, 0}, {60, 1, 0}},   {142, {18, 1, 0}, {59, 1, 0}}, {143, {0, 0, 0}, {32, 0, 0}},
    {144, {3, 0, 0}, {41, 0, 0}},    {145, {8, 0, 0}, {44, 0, 0}},  {146, {1, 0, 0}, {35, 0, 0}},
    {147, {1, 0, 0}, {35, 0, 0}},    {148, {4, 0, 0}, {70, 0, 0}},  {149, {26, 0, 0}, {39, 0, 0}},
    {150, {27, 0, 0}, {40, 0, 0}},   {151, {27, 0, 0}, {40, 0, 0}},
};

TEST(QuestTargets, EveryKindWithAndWithoutTheProcessFlag) {
    ASSERT_EQ(std::size(kTargets), 152u);
    for (const TargetRow& row : kTargets) {
        const Type type = static_cast<Type>(row.type);
        const QuestEvent::Target plain = QuestEvent::getQuestTarget(type, false);
        const QuestEvent::Target process = QuestEvent::getQuestTarget(type, true);
        EXPECT_EQ(std::make_tuple(plain.target, plain.argument, plain.extra),
                  std::make_tuple(row.plain.target, row.plain.argument, row.plain.extra))
            << QuestEvent::typeToString(type);
        EXPECT_EQ(std::make_tuple(process.target, process.argument, process.extra),
                  std::make_tuple(row.process.target, row.process.argument, row.process.extra))
            << QuestEvent::typeToString(type) << " in process";
    }
    for (bool process : {false, true}) {
        EXPECT_EQ(QuestEvent::getQuestTarget(Type::Num, process), QuestEvent::Target{});
        EXPECT_EQ(QuestEvent::getQuestTarget(static_cast<Type>(400), process).target, 76u);
    }
}

} // namespace quest_event_test
