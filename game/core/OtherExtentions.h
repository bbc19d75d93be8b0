#pragma once
// Scene-tree helpers, time texts, curve blending, the tech-tag groups and a get-or-insert for maps.

#include "engine/math/AnimationCurve.h"
#include "game/core/Tags.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine

namespace Tarvik {
class CarConfig;
class CarDescription;
class IUnlockable;
}  // namespace Tarvik

class OtherExtentions {
public:
    // TechTag masks; together they cover all eleven flags, and no flag is in two groups.
    static constexpr int TechTagPowerGroup = 23;     // engine, ecu, turbo, gearbox
    static constexpr int TechTagControlGroup = 896;  // suspension, tires, brakes
    static constexpr int TechTagFreeGroup = 1128;    // boost, clutch, mass, driveType
    // Minutes, seconds, hundredths; each field at least two digits, never cut.
    static constexpr std::string_view DefFormat = "{0:02}:{1:02}:{2:02}";
    static constexpr std::string_view DefSecFormat = "{0:02}:{1:02}:00";

    // Sets the object's own active flag; with `recursively`, then every child's, depth first in child order.
    static void SetActive(Engine::Component& obj, bool value, bool recursively = false);
    static void SetActive(Engine::GameObject& obj, bool value, bool recursively);

    static void SetLayerRecursively(Engine::GameObject& go, int newLayer);
    // Sets the layer where the predicate holds, but descends into every child whatever it says.
    static void SetLayerRecursively(Engine::GameObject& go,
                                    const std::function<bool(const Engine::GameObject&)>& predicate,
                                    int newLayer);

    // "Root/Body/Wheel".
    static std::string GetFullName(const Engine::GameObject& obj);
    // "/Body/Wheel" for Wheel under Body under Root; empty for a root object.
    static std::string GetNameWithoutTopParent(const Engine::GameObject& obj);

    // |time| as minutes:seconds:hundredths; minutes are not carried into hours.
    static std::string ToStringTime(float time);
    // |time| whole seconds as minutes:seconds:00.
    static std::string ToStringTime(int time);
    // `format` (fmt syntax) of minutes, seconds and thousandths, signed as the time is.
    static std::string ToStringTime(float time, std::string_view format);

    // Key-by-key blend with t clamped to 0..1. Curves with different key counts log an error and give `a`.
    static Engine::AnimationCurve LerpAnimationCurve(const Engine::AnimationCurve& a,
                                                     const Engine::AnimationCurve& b, float t);

    // True when the tag has no flag outside the group; a tag of 0 is in every group.
    static bool TagIsPowerGroup(Tarvik::TechTag tag) { return InGroup(tag, TechTagPowerGroup); }
    static bool TagIsControlGroup(Tarvik::TechTag tag) { return InGroup(tag, TechTagControlGroup); }
    static bool TagIsFreeGroup(Tarvik::TechTag tag) { return InGroup(tag, TechTagFreeGroup); }

    // Whether the player may use the item: free and progress items always, priced ones once bought (for
    // the car when the item is unique per car). Answered by the progress (game/progress).
    static bool IsAvailable(const Tarvik::IUnlockable& item, const std::string& carName = std::string());
    static bool IsAvailable(const Tarvik::IUnlockable& item, const Tarvik::CarConfig& carConfig);
    // Pays, records the item and saves.
    static bool TryBuy(const Tarvik::IUnlockable& item, const Tarvik::CarDescription* car);

    // Stores `defaultValue` under an absent key, then returns what the key holds.
    template <class Map>
    static typename Map::mapped_type& TryGetOrSet(Map& dict, const typename Map::key_type& key,
                                                  typename Map::mapped_type defaultValue = {}) {
        return dict.try_emplace(key, std::move(defaultValue)).first->second;
    }

private:
    static bool InGroup(Tarvik::TechTag tag, int group) { return (static_cast<int>(tag) & ~group) == 0; }
};
