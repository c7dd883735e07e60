// Passing battle speeds that HUD pieces set while they are active (a slowed
// card drag, a spells menu): no override stores its speed, ending one brings
// back the newest remaining owner's, and only the last one to end gives the
// battle back its stored speed setting, so interleaved overrides never
// restore each other's speeds. Main thread only; owners are identified by
// address and keep nothing here alive.
#pragma once

namespace battle::ui::speed_overrides {

// Sets the default battlefield's speed to `speed` without storing it; a
// second begin of the same owner changes its speed.
void begin(const void* owner, float speed);
// The newest remaining owner's speed, or without one the battlefield's
// stored speed setting (1 when none was stored); an owner that has not
// begun does nothing.
void end(const void* owner);
bool isActive(const void* owner);
// Forgets every owner without touching the battle (a battle page closing).
void clear();

} // namespace battle::ui::speed_overrides
