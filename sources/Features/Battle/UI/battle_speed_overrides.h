// Passing battle speeds that HUD pieces set while they are active (a slowed
// card drag, a spells menu): each owner's speed holds until it ends, and only
// the last one to end gives the battle back its stored speed setting, so
// interleaved overrides never restore each other's speeds. Main thread only;
// owners are identified by address and keep nothing here alive.
#pragma once

namespace battle::ui::speed_overrides {

// Sets the default battlefield's speed to `speed` without storing it; a
// second begin of the same owner changes its speed.
void begin(const void* owner, float speed);
// Without other owners left, the battlefield's stored speed setting (1 when
// none was stored) is set again; an owner that has not begun does nothing.
void end(const void* owner);
bool isActive(const void* owner);

} // namespace battle::ui::speed_overrides
