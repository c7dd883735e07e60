// The config table of the check's own test: three engine configs and a game one.
constexpr const char* kNames[gNumConfigs] = {"config", "content", "purchases", "game"};
