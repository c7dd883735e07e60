#include "sources/Tools/UI/props/UIPScreenshot.h"

void UIPScreenshot::init() {}

void UIPScreenshot::release() {}
