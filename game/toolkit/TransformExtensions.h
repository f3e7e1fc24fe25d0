#pragma once
// Small helpers on transforms that scenes use all over: replace one coordinate and keep the
// others, clear children, find parts of a model by a name pattern.
//
//   TransformExtensions::SetLocalPositionY(cup.transform(), 1.2f);
//   for (Engine::Transform* lip : TransformExtensions::FindRecursively(model, "Lip")) ...

#include "engine/core/Transform.h"

#include <string_view>
#include <vector>

struct TransformExtensions {
    static void SetPosition(Engine::Transform& t, float x, float y, float z);
    static void SetPositionX(Engine::Transform& t, float x);
    static void SetPositionY(Engine::Transform& t, float y);
    static void SetPositionZ(Engine::Transform& t, float z);
    static void SetLocalPosition(Engine::Transform& t, float x, float y, float z);
    static void SetLocalPositionX(Engine::Transform& t, float x);
    static void SetLocalPositionY(Engine::Transform& t, float y);
    static void SetLocalPositionZ(Engine::Transform& t, float z);
    static void SetLocalScale(Engine::Transform& t, float x, float y, float z);
    static void SetLocalScaleX(Engine::Transform& t, float x);
    static void SetLocalScaleY(Engine::Transform& t, float y);
    static void SetLocalScaleZ(Engine::Transform& t, float z);
    // Euler angles in degrees, in the engine's convention.
    static void SetLocalRotation(Engine::Transform& t, float x, float y, float z);
    // Decompose the local rotation into Euler angles, replace one, rebuild.
    static void SetLocalRotationX(Engine::Transform& t, float x);
    static void SetLocalRotationY(Engine::Transform& t, float y);
    static void SetLocalRotationZ(Engine::Transform& t, float z);

    // Destruction is deferred to the end of the frame: the children stay enumerable until then.
    static void DestroyAllChildren(Engine::Transform& t);
    // Every other child of the parent; nothing for a root.
    static void DestroyAllSiblings(Engine::Transform& t);
    static void ResetTransform(Engine::Transform& t);

    // Depth-first, pre-order walk of the descendants (not `t` itself): each child whose name
    // contains a match of the ECMAScript regular expression (unanchored search) comes before
    // the matches among its own descendants. Throws std::regex_error for an invalid pattern.
    // The transforms are valid until the end of the frame; do not store them.
    [[nodiscard]] static std::vector<Engine::Transform*> FindRecursively(const Engine::Transform& t,
                                                                         std::string_view regexPattern);
};
