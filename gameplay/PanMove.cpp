#include "gameplay/PanMove.h"
