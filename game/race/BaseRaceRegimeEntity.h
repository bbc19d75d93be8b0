#pragma once
#include "game/race/regime/BaseRaceRegimeEntity.h"
