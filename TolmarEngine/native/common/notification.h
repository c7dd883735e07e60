// Stand-in for notifications: start and stop, noted in the stand-in journal,
// and a push-notification queue that is always empty. Main thread only.
#pragma once

namespace notification {
void init();
void shutdown();
// The oldest queued push-notification text; null when none is queued.
const char* getPushNotification();
// Removes the oldest text; whether texts remain (false when none was queued).
bool popPushNotification();
} // namespace notification
