// Small helpers that several features share: building an animation's frame
// set from numbered materials. Main thread only; the engine's frame storage
// owns the frame set, whose id the caller gives back through
// AnimSprite::removeFramesStorage.
#pragma once

namespace game_tools {

// The frames named by `format` (printf-style, one integer) from `first` (1
// when negative) up to `last`, or, with `last` negative, up to the first
// missing material; with `pingPong` they run back again. The frame set's id,
// or -1 when no frame was found. Missing frames are reported unless optional.
int _loadAnimFrames(const char* format, int first, int last, bool pingPong, bool optional);

} // namespace game_tools
