/*
 * Keeps a tree of local poses and works out world poses on demand. Reading a world position or
 * rotation stamps the transform and its ancestors and keeps the result; a setter changes local
 * values and calls Moved, which drops the kept results of the subtree. Point and vector
 * conversions recurse through the parents instead of using a matrix. Reparenting and reordering
 * also edit the child lists, or the scene's root list for an object without a parent.
 */
#include "engine/scene/Transform.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 DivideScale(Vector3 v, Vector3 scale) {
    // An axis scaled to 0 cannot be undone, so it gives 0 rather than infinity or NaN: 3 on scale
    // 2 gives 1.5, 3 on scale 0 gives 0.
    auto divide = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

void Transform::Stamp() const {
    if (stamped_)
        return;
    // Parents come first, so a stamped transform has stamped ancestors. Moved relies on this when
    // it stops at an unstamped one.
    if (parent_ != nullptr)
        parent_->Stamp();
    stamped_ = true;
    poseStamp_++;
}

std::uint64_t Transform::PoseStamp() const {
    // Stamping on read makes later moves visible again. Three moves after a read of 4 give 5 at
    // the next read, not 7, so compare for equality only.
    Stamp();
    return poseStamp_;
}

// Kept until the pose moves. The same arithmetic as walking the chain on every call, so the values are the
// same to the bit.
Vector3 Transform::Position() const {
    if (!positionKnown_) {
        // The stamp must be there before the value is kept, or Moved would skip this transform and
        // leave an old position in place.
        Stamp();
        position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        positionKnown_ = true;
    }
    return position_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quaternion Transform::Rotation() const {
    if (!rotationKnown_) {
        Stamp();
        rotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        rotationKnown_ = true;
    }
    return rotation_;
}

void Transform::SetRotation(Quaternion world) {
    // Takes the parent's rotation off the left, the reverse of the product in Rotation.
    // Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world).Normalized();
    Moved();
}

// Exact for unrotated or uniformly scaled parents; a rotated, unevenly scaled chain has skew no scale shows.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, after the ancestors have been undone: 7 - 5 = 2,
    // then 2 / 2 = 1.
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    return DivideScale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // IsChildOf also holds for the transform itself, so this refuses both a self-parent and a
    // loop, on which the walks up the tree would not end.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '{0}' cannot go below its own descendant '{1}'", owner_->Name(),
                   parent->GetGameObject().Name());
        return;
    }
    // The world pose and active state are read before any link changes, since afterwards they
    // would be worked out through the new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = owner_->ActiveInHierarchy();

    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    } else {
        Detail::Lifecycle::RemoveRoot(*owner_);
    }
    parent_ = parent;
    Moved();
    if (parent != nullptr) {
        parent->children_.push_back(this);
        Scene* scene = parent->GetGameObject().GetScene();
        if (scene != nullptr && scene != owner_->GetScene())
            Detail::Lifecycle::TransferOwnership(*owner_, *scene);
    } else if (Scene* scene = owner_->GetScene()) {
        scene->roots_.push_back(owner_);
    }

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // World scale 2 below a parent of world scale 4 becomes local scale 0.5.
        localScale_ = parent_ ? DivideScale(scale, parent_->LossyScale()) : scale;
        Moved();
    }
    if (wasActive != owner_->ActiveInHierarchy())
        Detail::Lifecycle::Sync(*owner_);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return *t;
}

int Transform::SiblingIndex() const {
    if (parent_ != nullptr) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const Scene* scene = owner_->GetScene();
    if (scene == nullptr)
        return 0;
    auto it = std::find(scene->roots_.begin(), scene->roots_.end(), owner_);
    return static_cast<int>(it - scene->roots_.begin());
}

namespace {

template <class T>
void MoveWithin(std::vector<T>& list, T item, int index) {
    // The item is taken out first, so the index is its final place: moving A to 2 in A, B, C gives
    // B, C, A. An index beyond the ends is clamped, and an item not in the list changes nothing.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return;
    list.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_ != nullptr) {
        MoveWithin(parent_->children_, this, index);
    } else if (Scene* scene = owner_->GetScene()) {
        MoveWithin(scene->roots_, owner_, index);
    }
}

void Transform::SetAsLastSibling() {
    // Any index past the end will do, as MoveWithin clamps it.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty())
        return nullptr;
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Without a slash the rest becomes empty and the loop ends after this name. "Body/Wheel"
        // looks up "Body", then "Wheel" among its children; the first child with a matching name
        // is taken.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->GetGameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

}  // namespace Engine
