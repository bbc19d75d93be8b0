/*
 * Maps a place to the address of a sprite reference held in the shared balance settings; callers
 * get a pointer they don't own.
 */
#include "game/ui/menu/MenuPictures.h"

#include "game/Balance/B.h"

namespace Tarvik {

SpriteAssetRef* CupPicture(int place) {
    auto& settings = B::GameSettings();
    switch (place) {
        case 1:
            return &settings.Place1Sprite;
        case 2:
            return &settings.Place2Sprite;
        case 3:
            return &settings.Place3Sprite;
        default:
            return nullptr;
    }
}

}  // namespace Tarvik
