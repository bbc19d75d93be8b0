#pragma once
// Coordinate setters and tree searches over scene transforms.

#include <string_view>

namespace Engine {
class Transform;
}

class TransformExtensions {
public:
    // Replace one coordinate of the world position, keeping the other two.
    static void SetGlobalX(Engine::Transform& transform, float x);
    static void SetGlobalY(Engine::Transform& transform, float y);
    static void SetGlobalZ(Engine::Transform& transform, float z);
    // The same on the local position.
    static void SetLocalX(Engine::Transform& transform, float x);
    static void SetLocalY(Engine::Transform& transform, float y);
    static void SetLocalZ(Engine::Transform& transform, float z);

    // Whether `parent` is an ancestor of `tr` at any depth; `tr` itself does not count.
    static bool CheckParent(const Engine::Transform& tr, const Engine::Transform& parent);
    // The first descendant whose name contains `name` (case-sensitive), depth first in child order, each
    // child before its own descendants; `tr` itself is not tested.
    static Engine::Transform* FindContainsRecursive(const Engine::Transform& tr, std::string_view name);
    // Re-parents keeping the world placement, then zeroes the local position and rotation.
    static void SetParentAndResetTransform(Engine::Transform& tr, Engine::Transform& parent);
};
