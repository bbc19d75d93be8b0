#pragma once
// Component types by name, for scene files, templates and copies. Each library registers its types in an
// explicit function called at start-up (no static initialisers that a linker could drop).

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register() {
        Add(T::StaticTypeName, [] { return std::make_unique<T>(); });
    }
    static void Add(std::string_view name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
};

}  // namespace Engine
