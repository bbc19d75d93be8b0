/*
 * Declares a ground entity that needs only its GroundType to answer for any point; Fields hands
 * that value to a visitor by name.
 */
#pragma once
// The whole object is one surface.

#include "game/vehicle/ground/IGroundEntity.h"

namespace Tarvik {

class ObjectGroundEntity final : public IGroundEntity {
    ENGINE_COMPONENT(ObjectGroundEntity)
public:
    Tarvik::GroundType GroundType = Tarvik::GroundType::Default;

    std::shared_ptr<GroundConfig> GetGroundConfig(Engine::Vector3 worldPosition) override;

    template <class F>
    void Fields(F& f) {
        f("GroundType", GroundType);
    }
};

}  // namespace Tarvik
