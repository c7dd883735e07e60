// Ultra short retention pings: from the first game screen of a new player,
// a ping owner action every few seconds and then every minute, each stamped
// with its server second, sent in batches on a request queue of their own so
// the server can tell when the player left. Main thread only.
#pragma once

namespace ultra_short_retention {

// Clears the batch and follows the page events, the account change and the
// application going to the background.
void init();
// Stops pinging (sending what is pending), stops following events and
// removes the request queue.
void shutdown();

bool isEnabled();
// Enabling starts both phases, or only the minutes phase; disabling sends
// what is pending.
void _setEnabled(bool enabled, bool minutesOnly);
void _onEvent(unsigned short id, void* data);

} // namespace ultra_short_retention
