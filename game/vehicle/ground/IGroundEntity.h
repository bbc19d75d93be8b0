#pragma once
// A scene object that tells which surface lies at a point of it. Wheels find it on the object they touch
// or above it.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/vehicle/ground/GroundConfig.h"

#include <memory>

namespace Tarvik {

class IGroundEntity : public Engine::Component {
public:
    virtual std::shared_ptr<GroundConfig> GetGroundConfig(Engine::Vector3 worldPosition) = 0;
};

}  // namespace Tarvik
