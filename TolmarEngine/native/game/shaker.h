// The screen shake: for a short time the 2D camera jumps by random offsets
// that fade out towards the end, then returns. One shake per process; main
// thread only.
#pragma once

namespace shaker {

// Runs the shake from that frame queue.
void init(int queue);
void shutdown();
// Starts a shake, or lengthens and takes over a running one when the
// amplitude is greater; a time, step or amplitude of 0 or less stops the program.
void start(float time, float step, float amplitude, float fade);
// Ends the shake and puts the camera back.
void stop();
// The per-frame handler.
void update(float dt);

} // namespace shaker
