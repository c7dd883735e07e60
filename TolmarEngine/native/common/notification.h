// Push and local notifications on the engine's side: push registration reported to
// the game server, a small queue of received push ids that pages take, tapped local
// notifications and availability changes as events, and scheduling through the
// platform. Main thread only; returned texts stay owned by the module.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"

namespace notification {

constexpr unsigned kMaxMessages = 4;
constexpr unsigned kBufferSize = 2048;

// The queue as the module keeps it, oldest entry first; `msgLen` counts the
// terminating zero.
struct Notification {
    struct Message {
        int msgStartPos = 0;
        int msgLen = 0;
    };
    char messagesBuffer[kBufferSize] = {};
    SimpleArray<Message, kMaxMessages> messages;
};

void init();
void shutdown();

bool registerForPush();
// The player declined the game's own permission prompt.
void onPushRegisterCancelled();

// The oldest queued push id, or null.
const char* getPushNotification();
// Removes the oldest push id; true while others remain.
bool popPushNotification();

bool scheduleLocalNotification(const char* body, const char* title, int delaySeconds, int tag, bool sound,
                               bool vibrate, const char* icon);
bool cancelAllLocalNotifications();
int isAvailable();
// The token of the last successful registration; empty otherwise.
const char* getPushToken();
// The value sent as "token_type" with a registration (a deployment setting).
void setTokenType(const char* type);

// Read-only view of the queue.
const Notification& getQueue();

} // namespace notification
