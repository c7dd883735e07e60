#include "sources/CommonApi/QuestEvent/QuestEvent.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace gameAPI {
namespace quest_event {

constexpr unsigned kQuestsConfig = 41;

constexpr const char* kNames[] = {
#define VANTOR_QUEST_EVENT_NAME(enumerator, name) name,
    VANTOR_QUEST_EVENT_TYPES(VANTOR_QUEST_EVENT_NAME)
#undef VANTOR_QUEST_EVENT_NAME
};
static_assert(std::size(kNames) == static_cast<size_t>(QuestEvent::Type::Num));

std::vector<QuestEvent::Listener*>& listeners() {
    static std::vector<QuestEvent::Listener*> list;
    return list;
}

// Types first..last lead to (target, argument, extra).
struct TargetRow {
    uint32_t first;
    uint32_t last;
    uint32_t target;
    uint32_t argument;
    uint32_t extra;
};

// The editing quests lead to their screens whatever the flag.
constexpr TargetRow kEditingTargets[] = {
    {1, 1, 53, 0, 0},     {4, 4, 49, 0, 0},     {101, 101, 66, 0, 0},
    {102, 102, 68, 0, 0}, {103, 103, 67, 0, 0}, {104, 104, 69, 0, 0},
};

constexpr TargetRow kPlainTargets[] = {
    {7, 7, 0, 0, 0},      {14, 15, 0, 0, 0},    {59, 65, 0, 0, 0},     {143, 143, 0, 0, 0},
    {84, 88, 1, 0, 0},    {146, 147, 1, 0, 0},  {3, 3, 2, 0, 0},       {21, 21, 2, 0, 0},
    {23, 25, 2, 0, 0},    {33, 33, 2, 0, 0},    {54, 54, 2, 0, 0},     {48, 51, 3, 0, 0},
    {77, 81, 3, 0, 0},    {125, 125, 3, 0, 0},  {144, 144, 3, 0, 0},   {1, 1, 4, 0, 0},
    {4, 4, 4, 0, 0},      {20, 20, 4, 0, 0},    {27, 27, 4, 0, 0},     {30, 30, 4, 0, 0},
    {41, 46, 4, 0, 0},    {53, 53, 4, 0, 0},    {55, 55, 4, 0, 0},     {94, 112, 4, 0, 0},
    {148, 148, 4, 0, 0},  {0, 0, 5, 0, 0},      {26, 26, 5, 0, 0},     {8, 8, 5, 1, 0},
    {6, 6, 6, 0, 0},      {17, 18, 6, 0, 0},    {57, 57, 6, 0, 0},     {72, 75, 6, 0, 0},
    {5, 5, 7, 0, 0},      {16, 16, 7, 0, 0},    {89, 92, 8, 0, 0},     {145, 145, 8, 0, 0},
    {2, 2, 9, 0, 0},      {9, 9, 10, 0, 0},     {12, 12, 10, 0, 0},    {28, 28, 10, 0, 0},
    {58, 58, 10, 0, 0},   {29, 29, 11, 0, 0},   {13, 13, 12, 0, 0},    {19, 19, 12, 0, 0},
    {11, 11, 13, 0, 0},   {93, 93, 14, 0, 0},   {22, 22, 15, 0, 0},    {56, 56, 15, 0, 0},
    {113, 120, 16, 0, 0}, {141, 141, 16, 0, 0}, {31, 31, 17, 0, 0},    {52, 52, 17, 0, 0},
    {34, 35, 18, 0, 0},   {142, 142, 18, 1, 0}, {36, 36, 18, 2, 0},    {37, 37, 18, 3, 0},
    {40, 40, 18, 4, 0},   {121, 121, 18, 5, 0}, {38, 38, 18, 6, 0},    {39, 39, 18, 7, 0},
    {124, 124, 18, 8, 0}, {122, 122, 18, 9, 0}, {123, 123, 18, 10, 0}, {69, 69, 19, 0, 0},
    {70, 71, 20, 0, 0},   {83, 83, 20, 0, 0},   {82, 82, 21, 0, 0},    {126, 126, 21, 0, 0},
    {138, 138, 21, 0, 0}, {127, 136, 22, 0, 0}, {137, 137, 23, 0, 0},  {76, 76, 24, 0, 0},
    {47, 47, 25, 0, 0},   {149, 149, 26, 0, 0}, {150, 151, 27, 0, 0},  {66, 66, 28, 0, 0},
    {68, 68, 29, 0, 0},   {67, 67, 30, 0, 0},   {140, 140, 31, 0, 0},  {10, 10, 76, 0, 0},
    {32, 32, 76, 0, 0},   {139, 139, 76, 0, 0},
};

constexpr TargetRow kProcessTargets[] = {
    {140, 140, 31, 0, 0},
    {7, 7, 32, 0, 0},
    {14, 14, 32, 0, 0},
    {15, 15, 32, 0, 0},
    {59, 65, 32, 0, 0},
    {143, 143, 32, 0, 0},
    {5, 5, 33, 0, 0},
    {16, 16, 33, 0, 0},
    {6, 6, 34, 0, 0},
    {17, 17, 34, 0, 0},
    {18, 18, 34, 0, 0},
    {57, 57, 34, 0, 0},
    {72, 75, 34, 0, 0},
    {84, 88, 35, 0, 0},
    {146, 146, 35, 0, 0},
    {147, 147, 35, 0, 0},
    {93, 93, 36, 0, 0},
    {89, 92, 37, 0, 0},
    {76, 76, 38, 0, 0},
    {149, 149, 39, 0, 0},
    {150, 150, 40, 0, 0},
    {151, 151, 40, 0, 0},
    {48, 51, 41, 0, 0},
    {77, 81, 41, 0, 0},
    {125, 125, 41, 0, 0},
    {144, 144, 41, 0, 0},
    {70, 70, 42, 0, 0},
    {71, 71, 42, 0, 0},
    {83, 83, 42, 0, 0},
    {9, 9, 43, 0, 0},
    {12, 12, 43, 0, 0},
    {28, 28, 43, 0, 0},
    {58, 58, 43, 0, 0},
    {145, 145, 44, 0, 0},
    {53, 53, 45, 0, 0},
    {55, 55, 45, 0, 0},
    {0, 0, 46, 0, 0},
    {26, 26, 46, 0, 0},
    {8, 8, 46, 1, 0},
    {13, 13, 47, 0, 0},
    {19, 19, 47, 0, 0},
    {2, 2, 48, 0, 0},
    {20, 20, 50, 0, 0},
    {94, 100, 50, 0, 0},
    {3, 3, 52, 0, 0},
    {21, 21, 52, 0, 0},
    {23, 25, 52, 0, 0},
    {33, 33, 52, 0, 0},
    {54, 54, 52, 0, 0},
    {27, 27, 53, 0, 0},
    {11, 11, 54, 0, 0},
    {29, 29, 55, 0, 0},
    {22, 22, 56, 0, 0},
    {56, 56, 56, 0, 0},
    {30, 30, 57, 0, 0},
    {31, 31, 58, 0, 0},
    {52, 52, 58, 0, 0},
    {34, 34, 59, 0, 0},
    {35, 35, 59, 0, 0},
    {142, 142, 59, 1, 0},
    {36, 36, 59, 2, 0},
    {37, 37, 59, 3, 0},
    {40, 40, 59, 4, 0},
    {121, 121, 59, 5, 0},
    {38, 38, 59, 6, 0},
    {39, 39, 59, 7, 0},
    {124, 124, 59, 8, 0},
    {122, 122, 59, 9, 0},
    {123, 123, 59, 10, 0},
    {141, 141, 60, 1, 0},
    {114, 114, 60, 2, 0},
    {115, 115, 60, 3, 0},
    {117, 117, 60, 4, 0},
    {118, 118, 60, 5, 0},
    {116, 116, 60, 6, 0},
    {119, 119, 60, 9, 0},
    {120, 120, 60, 10, 0},
    {66, 66, 61, 0, 0},
    {67, 67, 62, 0, 0},
    {68, 68, 63, 0, 0},
    {47, 47, 64, 0, 0},
    {69, 69, 65, 0, 0},
    {148, 148, 70, 0, 0},
    {113, 113, 72, 0, 0},
    {82, 82, 73, 0, 0},
    {126, 126, 73, 0, 0},
    {138, 138, 73, 0, 0},
    {127, 136, 74, 0, 0},
    {137, 137, 75, 0, 0},
    // Unit levels 60 and 100, the unit rarity as extra.
    {41, 41, 51, 60, 1},
    {42, 42, 51, 60, 3},
    {43, 43, 51, 60, 5},
    {44, 44, 51, 100, 1},
    {45, 45, 51, 100, 3},
    {46, 46, 51, 100, 5},
    // The medal tier counted from 1.
    {105, 105, 71, 1, 0},
    {106, 106, 71, 2, 0},
    {107, 107, 71, 3, 0},
    {108, 108, 71, 4, 0},
    {109, 109, 71, 5, 0},
    {110, 110, 71, 6, 0},
    {111, 111, 71, 7, 0},
    {112, 112, 71, 8, 0},
};

template <size_t N> const TargetRow* findTarget(const TargetRow (&rows)[N], uint32_t type) {
    for (const TargetRow& row : rows)
        if (type >= row.first && type <= row.last)
            return &row;
    return nullptr;
}

void send(QuestEvent::Type type, uint32_t value) {
    QuestEvent::notify(type, value, 0);
}

void sendByFaction(Unit::Faction faction, uint32_t count, QuestEvent::Type ussr, QuestEvent::Type america,
                   QuestEvent::Type unitedKingdom, QuestEvent::Type germany) {
    switch (faction) {
    case Unit::Faction::Ussr:
        send(ussr, count);
        break;
    case Unit::Faction::America:
        send(america, count);
        break;
    case Unit::Faction::UnitedKingdom:
        send(unitedKingdom, count);
        break;
    case Unit::Faction::Germany:
        send(germany, count);
        break;
    default:
        break;
    }
}

} // namespace quest_event

void QuestEvent::addListener(Listener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    auto& list = quest_event::listeners();
    const bool find = std::find(list.begin(), list.end(), listener) != list.end();
    if (!TOLMAR_SOFT_ASSERT(!find))
        return;
    list.push_back(listener);
}

void QuestEvent::removeListener(Listener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    auto& list = quest_event::listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void QuestEvent::notify(Type type, uint32_t value, int32_t extra) {
    // Quest logics complete quests while they hear an event, and may add or
    // remove listeners then: walk a copy, and skip the ones removed meanwhile.
    const std::vector<Listener*> snapshot = quest_event::listeners();
    for (Listener* listener : snapshot) {
        const auto& live = quest_event::listeners();
        if (std::find(live.begin(), live.end(), listener) == live.end())
            continue;
        listener->onQuestEvent(type, value, extra);
    }
}

void QuestEvent::notifyUnitsSummoned(Unit::Name name, uint32_t rarity, uint32_t count) {
    if (rarity == 5)
        quest_event::send(Type::SummonLegendaryUnit, count);
    else if (rarity == 3)
        quest_event::send(Type::SummonEpicUnit, count);
    else if (rarity == 1)
        quest_event::send(Type::SummonRareUnit, count);
    quest_event::sendByFaction(Unit::getFactionByName(name), count, Type::SummonUnitUssr,
                               Type::SummonUnitAmerica, Type::SummonUnitUnitedKingdom,
                               Type::SummonUnitGermany);
}

void QuestEvent::notifyUnitSummonCount(uint32_t count) {
    quest_event::send(Type::SummonUnit, count);
}

void QuestEvent::notifyCommandersSummoned(Commander::Name name, uint32_t rarity, uint32_t count) {
    if (rarity == 3)
        quest_event::send(Type::SummonEpicCommander, count);
    else if (rarity == 1)
        quest_event::send(Type::SummonRareCommander, count);
    quest_event::sendByFaction(Commander::getFactionByName(name), count, Type::SummonUssrCommander,
                               Type::SummonAmericaCommander, Type::SummonUnitedKingdomCommander,
                               Type::SummonGermanyCommander);
}

void QuestEvent::notifyCommanderSummonCount(uint32_t count) {
    quest_event::send(Type::SummonCommander, count);
}

void QuestEvent::notifyEquipmentReceived(uint32_t count) {
    quest_event::send(Type::GetEquipment, count);
}

void QuestEvent::notifyMedalReceived(uint32_t count) {
    quest_event::send(Type::GetMedal, count);
}

void QuestEvent::notifyResourceReceived(const ResourceInfo& info) {
    if (resource::isFactionBlueprint(info.type))
        quest_event::send(Type::GetBlueprint, 1);
    else if (resource::isFactionEmblem(info.type))
        quest_event::send(Type::GetEmblem, 1);
}

void QuestEvent::notifyResourcesReceived(const Resources& resources) {
    for (const ResourceInfo& info : resources.entries())
        notifyResourceReceived(info);
}

const char* QuestEvent::typeToString(Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? quest_event::kNames[static_cast<size_t>(type)] : "";
}

QuestEvent::Type QuestEvent::typeFromString(const char* text) {
    if (text) {
        for (size_t i = 0; i < std::size(quest_event::kNames); ++i)
            if (std::strcmp(quest_event::kNames[i], text) == 0)
                return static_cast<Type>(i);
    }
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Type"
                            " name!",
                           "%s", text ? text : "null");
    return Type::Num;
}

QuestEvent::Type QuestEvent::typeFromProto(int protoValue) {
    const int value = protoValue - 1;
    return VANTOR_CHECK_ENUM(QuestEvent::Type, value, Type::Num) ? static_cast<Type>(value) : Type::Num;
}

std::string QuestEvent::getIconName(Type type) {
    const uint32_t index = static_cast<uint32_t>(type);
    if (index < static_cast<uint32_t>(Type::Num) && config::getNum() > 0) {
        const char* name = quest_event::kNames[index];
        const plist::Elem icons = plist::Elem(config::get(quest_event::kQuestsConfig)).getElem("icons");
        for (unsigned i = 0; i < icons.getNumElems(); ++i) {
            const plist::Elem icon = icons.getElemAt(i);
            for (unsigned j = 0; j < icon.getNumElems(); ++j)
                if (std::strcmp(icon.getElemAt(j).getString(), name) == 0)
                    return icon.getName();
        }
    }
    return "quest";
}

QuestEvent::Target QuestEvent::getQuestTarget(Type type, bool process) {
    const uint32_t index = static_cast<uint32_t>(type);
    const quest_event::TargetRow* row = quest_event::findTarget(quest_event::kEditingTargets, index);
    if (!row)
        row = process ? quest_event::findTarget(quest_event::kProcessTargets, index)
                      : quest_event::findTarget(quest_event::kPlainTargets, index);
    if (!row)
        return {};
    return {row->target, row->argument, row->extra};
}

} // namespace gameAPI
