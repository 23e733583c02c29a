// A platform header that reaches into game code: the layering check must refuse it.
#pragma once
#include "platform/engine/Context.h"
#include "core/Global.h"
