#include "sources/Tools/UI/ui_quests_markers.h"

#include "TolmarEngine/native/app_state.h"

#include <algorithm>

namespace ui_quests_markers {
namespace {

struct MarkersState {
    std::vector<Info> infos;
    std::vector<testing::Created> created;
    uint32_t nextId = 0;
    int clears = 0;
    int refreshes = 0;
    int routineUpdates = 0;
    int inputs = 0;
    bool consume = false;
};

MarkersState& markers() {
    static MarkersState state;
    return state;
}

} // namespace

void init() {}

void release() {}

std::vector<Info> getMarkersForPage(const char* pageName) {
    const std::string name = pageName ? pageName : "";
    std::vector<Info> found;
    for (const Info& info : markers().infos)
        if (name.empty() || info.pageName.empty() || info.pageName == name)
            found.push_back(info);
    return found;
}

void createMarkerElem(unsigned id, UIElement*, UIElement* target, int, ClickNumType) {
    MarkersState& state = markers();
    std::erase_if(state.infos, [id](const Info& info) { return info.id == id; });
    state.created.push_back({id, target});
}

void clearMarkers() {
    ++markers().clears;
}

void refreshMainMenu() {
    ++markers().refreshes;
}

void updateRoutineQuestsHand() {
    ++markers().routineUpdates;
}

bool onInput(InputEvent& touch) {
    MarkersState& state = markers();
    ++state.inputs;
    return !(state.consume && touch.kind == 2);
}

namespace testing {
unsigned addInfo(Info info) {
    info.id = markers().nextId++;
    markers().infos.push_back(info);
    return info.id;
}
const std::vector<Created>& created() {
    return markers().created;
}
int clears() {
    return markers().clears;
}
int refreshes() {
    return markers().refreshes;
}
int routineUpdates() {
    return markers().routineUpdates;
}
int offeredInputs() {
    return markers().inputs;
}
void setConsumesTouches(bool consume) {
    markers().consume = consume;
}
void reset() {
    markers() = MarkersState();
}
} // namespace testing

} // namespace ui_quests_markers
