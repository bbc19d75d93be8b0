#pragma once
// An object's place in the scene tree: local pose relative to the parent, children in order.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
namespace Detail {
struct Lifecycle;
}

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r) {
        localRotation_ = r;
        Moved();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        Moved();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    Transform* Parent() const { return parent_; }
    // With worldPositionStays the world pose (and, as far as it can, the world scale) is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A direct child by name, or a path of names "Body/Wheel" below this transform; none when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // A number that changes whenever the world pose may have changed: this transform's or an ancestor's
    // local values, or the parent. Lets a reader keep what it derives from the pose (a world matrix) until
    // then.
    std::uint64_t PoseStamp() const;

private:
    friend class GameObject;
    friend class Scene;
    friend struct Detail::Lifecycle;
    GameObject* owner_;
    // After any change of the local values or of the parent: the world pose of the subtree is worked out
    // afresh when next asked. Below a transform without a stamp there are only such, so the walk stops.
    void Moved() {
        if (!stamped_)
            return;
        stamped_ = positionKnown_ = rotationKnown_ = false;
        for (Transform* child : children_)
            child->Moved();
    }
    // Gives this transform and its parents a stamp where they lack one; a known value needs a stamp.
    void Stamp() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable bool stamped_ = false;
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    mutable std::uint64_t poseStamp_ = 0;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
};

}  // namespace Engine
