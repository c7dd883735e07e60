// The end of a recorded battle: a finished log whose battle information is
// valid, and which a reader accepts, is kept as the last replay and
// uploaded, its outcome logged and reported to the game's analytics. Main
// thread only; nothing is kept from the writer.
#pragma once

namespace battle::api {

class LogReplayWriter;
class ReplayInfo;

// False, after "Fail to generate replay!", when the log is not finished,
// the info is invalid or the log holds more events than a reader accepts;
// nothing is then kept or sent.
bool saveRecordedReplay(const LogReplayWriter& writer, const ReplayInfo& info);

} // namespace battle::api
