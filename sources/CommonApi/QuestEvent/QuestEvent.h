// The game's bus of quest events: features tell what the player did (a type,
// a value and an extra number), the quest logics that registered hear it in
// registration order. Main thread only; listeners stay their owners' and
// unregister before they go.
#pragma once

#include <cstdint>

namespace gameAPI {

class QuestEvent {
public:
    enum class Type : uint32_t {
        AccountLevelUp = 33,
        Num = 152,
    };

    class Listener {
    public:
        virtual void onQuestEvent(Type type, uint32_t value, int32_t extra) = 0;

    protected:
        ~Listener() = default;
    };

    // A null or already registered listener is reported and not added.
    static void addListener(Listener* listener);
    static void removeListener(Listener* listener);
    static void notify(Type type, uint32_t value, int32_t extra);
};

} // namespace gameAPI
