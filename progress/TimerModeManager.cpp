#include "progress/TimerModeManager.h"

void TimerModeManager::resetStatics() { BrokenBottle = 0; }
