#pragma once
// Scene files: JSON below the content folder that SceneManager::LoadScene(address) builds.
//
//     { "objects": [ { "name": "Car", "tag": "", "layer": 8, "active": true,
//                      "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                      "components": [ { "type": "CarController", "Body": "Car/Body", ...fields } ],
//                      "children": [ ...objects ] },
//                    { "template": "Templates/Barrier.object", "name": "Barrier 2", "position": [4, 0, 0],
//                      "overrides": { ".": { "Barrier": { "Height": 2 } }, "Post": { "active": false } } } ]
//                      }
//
// An object template file holds one object in the same form. An object naming a "template" is a copy of it:
// its own "name", "tag", "layer", "active", "position", "rotation" and "scale" replace the template's, and
// "overrides" maps paths of objects inside the template ("." is its root) to their changes: those keys, or
// a component type whose fields are read over the first component of that type (named members change,
// nested records member by member, lists are replaced). Paths in override fields start where the copy is
// written, like the other fields of that file.
//
// Object references in fields are paths of names: from a root object of the scene ("Car/Body/Wheel_FL"),
// and inside a template file from the template's root ("Body/Wheel_FL", "." for the root itself). A path
// names the object, or its first component of the field's type. Every object is made before any field is
// read, so references may point anywhere in the file. A component entry may say "enabled": false to be
// made disabled (a collider that only a later event switches on).

#include "engine/scene/Scene.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::SceneFiles {

// An object entry may name a "model": an object template (a glTF model, a prefab) whose nodes are copied in
// as the object's first children when it is built, so that component fields can name paths into it.

// Makes SceneManager::LoadScene(address) read scene files and the asset loader read ".object" prefabs
// (called once at start-up).
void Register();

// Reads and checks a scene file and its templates; the builder makes the objects and reads their fields.
// None, with `error` naming file and key, when the file or a template is missing or wrong. Component fields
// are read while building: each fault is logged naming file and key, and the scene load fails.
SceneBuilder Read(const std::string& address, std::string& error);

// Reads an object template file (one object in the form above) and builds it in `scene` under `parent`
// (none: as a root). None, with `error` naming file and key, when the file is missing or wrong; each fault of
// a component field is logged.
GameObject* BuildObject(const std::string& address, Scene& scene, Transform* parent, std::string& error);

}  // namespace Engine::SceneFiles
