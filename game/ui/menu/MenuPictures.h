#pragma once
// Pictures the menu windows share: the place cups of the balance settings.

#include "game/core/AssetReferences.h"

namespace Tarvik {

// The cup of a place 1..3; none for any other place.
SpriteAssetRef* CupPicture(int place);

}  // namespace Tarvik
