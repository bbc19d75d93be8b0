#pragma once
#include "game/race/regime/CarStatistics.h"
