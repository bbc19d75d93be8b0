#pragma once
// The system pointer's visibility. Without a platform back end it is only remembered (visible at start).

namespace Engine {

class Cursor {
public:
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace Engine
