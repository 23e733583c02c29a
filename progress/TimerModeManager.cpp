#include "progress/TimerModeManager.h"

void TimerModeManager::resetForTests() { BrokenBottle = 0; }
