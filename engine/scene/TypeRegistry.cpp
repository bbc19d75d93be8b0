/*
 * Maps type names to factories in one process-wide table, which Create uses to build components.
 */
#include "engine/scene/TypeRegistry.h"

#include <map>

namespace Engine {
namespace {

std::map<std::string, ComponentTypes::Factory, std::less<>>& Factories() {
    // Allocated once and not destroyed, so lookups still work while other statics are torn down.
    static auto* factories = new std::map<std::string, ComponentTypes::Factory, std::less<>>;
    return *factories;
}

}  // namespace

void ComponentTypes::Add(std::string_view name, Factory factory) {
    // Adding a name again replaces its factory.
    Factories()[std::string(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
    auto& factories = Factories();
    auto it = factories.find(name);
    if (it == factories.end())
        return nullptr;
    return it->second();
}

bool ComponentTypes::Has(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

}  // namespace Engine
