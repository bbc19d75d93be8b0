// The set-up operations of the wheel: collider, camber, body offset, spring, ride height, tyres, brakes and
// the visible wheel model. They run at set-up time (race start, menu preview, garage changes), never inside
// a physics step.
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/Wheel.h"

#include <cmath>
#include <string_view>

namespace Tarvik {

namespace {

// Metres of tyre surface per second for each rpm of a wheel of radius 1 (a minute is 60 s: 0.01667).
constexpr float TyreSurfacePerRpm = 6.2831855f * 0.01667f;

// The renderer names of each detail level, in either spelling the models use.
constexpr std::string_view LevelSuffixes[3][2] = {{"_LOD0", "_Lod0"}, {"_LOD1", "_Lod1"}, {"_LOD2", "_Lod2"}};

bool NameHasLevel(std::string_view name, int level) {
    for (std::string_view suffix : LevelSuffixes[level]) {
        if (name.find(suffix) != std::string_view::npos)
            return true;
    }
    return false;
}

float CarLODSize() {
    return B::SettingsIsLoaded() ? B::VisualSettings().CarLODSize : GameBalance::VisualSettings{}.CarLODSize;
}

}  // namespace

void Wheel::SetColliderConfig(const WheelColliderConfig& config) {
    Engine::WheelCollider* collider = FindCollider();
    ColliderConfig = config;
    if (collider == nullptr) {
        Engine::Log::Error("Wheel collider not found for {0}", GetGameObject().Name());
        return;
    }
    collider->SetMass(config.Mass);
    collider->SetRadius(OriginalWheelRadius + config.AdditionalRadius);
    const float radius = collider->Radius();
    for (const Engine::Handle<Engine::GameObject>& object : WheelViewObjects) {
        if (Engine::GameObject* o = object.Get())
            o->GetTransform().SetLocalScale(Engine::Vector3::One() * radius);
    }
    WheelDistance = radius * TyreSurfacePerRpm;
}

void Wheel::PlaceAtOriginal(bool withRotation, float camberAngle) {
    Engine::Transform& t = GetTransform();
    const float s = Side(t);
    if (withRotation) {
        t.SetLocalRotation(OriginalWheelLocalRotation *
                           Engine::Quaternion::AngleAxis(s * camberAngle, Engine::Vector3::Forward()));
    }
    t.SetLocalPosition({OriginalWheelLocalPosition.x + s * (AdditionalBodyOffset + AdditionalCamberOffset),
                        OriginalWheelLocalPosition.y, OriginalWheelLocalPosition.z});
}

void Wheel::SetCamber(float angle) {
    if (!std::isfinite(angle))
        angle = 0;
    camberAngle_ = angle;
    AdditionalCamberOffset = std::sin(angle * 0.017453292f) * Radius();
    PlaceAtOriginal(true, angle);
}

void Wheel::SetAdditionalBodyOffset(float offset) {
    AdditionalBodyOffset = std::isfinite(offset) ? offset : 0.0f;
    PlaceAtOriginal(false, camberAngle_);
}

void Wheel::SetSpringConfig(const WheelSpring& config) {
    Engine::WheelCollider* collider = FindCollider();
    if (collider == nullptr)
        return;
    collider->SetSuspensionDistance(config.SuspensionDistance);
    collider->SetWheelDampingRate(config.WheelDampingRate);
    collider->SetSuspensionSpring(config.GetJointSpring());
}

void Wheel::SetSuspensionHeight(float height) {
    if (Engine::WheelCollider* collider = FindCollider())
        collider->SetCenter(OriginalWheelCenter - Engine::Vector3::Up() * height);
}

void Wheel::SetTiresConfig(const WheelFrictions& config, bool isOffRoad) {
    IsOffRoadTire = isOffRoad;
    Engine::WheelCollider* collider = FindCollider();
    if (collider == nullptr)
        return;
    collider->SetForwardFriction(config.ForwardFriction.GetWheelFrictionCurve());
    collider->SetSidewaysFriction(config.SidewaysFriction.GetWheelFrictionCurve());
    // The surface's modifier follows the new tyres at once, not only at the next change of surface, which
    // on a track of one surface would never come.
    if (_CurrentGroundConfig) {
        GroundModificator =
            IsOffRoadTire ? _CurrentGroundConfig->OffRoadTiresMod : _CurrentGroundConfig->RoadTiresMod;
        collider->SetWheelDampingRate(GroundModificator.WheelDampingRate);
    }
}

void Wheel::SetBrakeConfig(float maxBrakeTorque) {
    MaxBrakeTorque = maxBrakeTorque;
}

void Wheel::SetWheelView(const Engine::GameObject& wheelModel, bool mirror) {
    for (const Engine::Handle<Engine::GameObject>& object : WheelViewObjects) {
        if (Engine::GameObject* o = object.Get())
            Engine::Destroy(o);
    }
    WheelViewObjects.clear();

    Engine::GameObject* view = WheelView.Get();
    if (!LODGroup && view != nullptr)
        LODGroup = view->GetComponent<Engine::LODGroup>();
    Engine::LODGroup* group = LODGroup.Get();
    if (view == nullptr || group == nullptr) {
        Engine::Log::Error("LODGroup not found for {0}", GetGameObject().Name());
        return;
    }
    if (!authoredLODsTaken_) {
        // The levels as authored, before the first model writes into them.
        authoredLODs_ = group->GetLODs();
        authoredLODsTaken_ = true;
    }
    Engine::WheelCollider* collider = FindCollider();
    if (collider == nullptr) {
        Engine::Log::Error("Wheel collider not found for {0}", GetGameObject().Name());
        return;
    }

    Engine::GameObject& copy = Engine::Instantiate(wheelModel, &view->GetTransform());
    if (Tarvik::BodyCarPart* part = copy.GetComponent<Tarvik::BodyCarPart>()) {
        BodyCarPart = part;
    } else {
        // A model without a paint part of its own gets one over all its renderers, so the rim can be painted.
        Tarvik::BodyCarPart& added = copy.AddComponent<Tarvik::BodyCarPart>();
        for (Engine::MeshRenderer* r : copy.GetComponentsInChildren<Engine::MeshRenderer>(true))
            added.RendererForChangeColor.emplace_back(r);
        BodyCarPart = &added;
    }

    RendererChilds.clear();
    for (Engine::MeshRenderer* r : view->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        // The replaced model is still in the tree until the end of the frame.
        if (!r->GetGameObject().IsDestroying())
            RendererChilds.emplace_back(r);
    }

    const bool mobile = SettingsProfile::IsMobilePlatform();
    std::vector<Engine::Handle<Engine::Renderer>> levels[3];
    for (const Engine::Handle<Engine::Renderer>& handle : RendererChilds) {
        Engine::Renderer* r = handle.Get();
        if (r == nullptr)
            continue;
        if (mobile) {
            r->SetShadowCasting(Engine::ShadowCastingMode::Off);
            r->SetReceiveShadows(false);
        }
        const std::string& name = r->GetGameObject().Name();
        if (NameHasLevel(name, 0)) {
            levels[0].push_back(handle);
            if (!mobile) {
                r->SetShadowCasting(Engine::ShadowCastingMode::On);
                r->SetReceiveShadows(true);
            }
        } else if (NameHasLevel(name, 1)) {
            levels[1].push_back(handle);
        } else if (NameHasLevel(name, 2)) {
            levels[2].push_back(handle);
        }
    }

    // Every replacement starts from the authored levels, so a two-level model does not shorten the group
    // for the three-level model chosen after it.
    std::vector<Engine::LOD> lods = authoredLODs_;
    lods.resize(levels[2].empty() ? 2 : 3);
    for (size_t i = 0; i < lods.size(); ++i)
        lods[i].renderers = levels[i];
    group->SetLODs(std::move(lods));
    group->SetSize(CarLODSize());

    const float radius = collider->Radius();
    for (Engine::Transform* child : view->GetTransform().Children()) {
        Engine::GameObject& o = child->GetGameObject();
        if (o.IsDestroying())
            continue;
        WheelViewObjects.emplace_back(&o);
        o.GetTransform().SetLocalScale(Engine::Vector3::One() * radius);
        if (mirror)
            o.GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(180, Engine::Vector3::Up()));
    }
}

}  // namespace Tarvik
