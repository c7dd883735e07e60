#include "sources/Tools/UI/InGameNotification.h"

void InGameNotification::init() {}

void InGameNotification::destroy() {}
