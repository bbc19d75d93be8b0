#pragma once
// The device kinds live with the core types, so that the balance's control pictures can name them too.

#include "game/core/InputDeviceType.h"
