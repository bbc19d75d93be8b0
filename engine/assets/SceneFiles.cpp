/*
 * Turns JSON object files into objects in two stages. Planner reads the file and the templates it
 * names into a tree of plans, checking structure and laying overrides on top, before the scene is
 * touched. Make then walks the tree to create objects and components, and ReadFields fills the
 * components in once all of them stand. Pending entries, field layers and the context map point at
 * nodes of the plan, so it must neither move nor die until the last field is read. Read hands back
 * the second stage as a builder, while BuildObject runs both at once.
 */
#include "engine/assets/SceneFiles.h"

#include "engine/assets/AssetDocument.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine::SceneFiles {

namespace {

using Document = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, double>;

// The plain members of an object entry.
struct ObjectEntry {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    std::string model;  // an object template whose nodes are copied in as this object's first children
    // The entry names a node that its parent's model brought in: its components and children go onto that
    // node instead of a new object (a damage part on a piece of a car model).
    bool extend = false;

    // These names are the whole set of plain keys an entry may hold: ReadEntry rejects unknown
    // ones, so a new member works only once it is listed here. A key the JSON leaves out keeps the
    // value already in the struct, which is what lets an instance be read over its template.
    template <class F>
    void Fields(F& f) {
        f("name", name);
        f("tag", tag);
        f("layer", layer);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
        f("model", model);
        f("extend", extend);
    }
};

struct ObjectPlan;

// Fields of a component as one file wrote them: the template's own, then each override on top.
struct FieldLayer {
    Document fields;
    std::string file;  // where they were written, for messages
    std::string path;
    const ObjectPlan* context;  // the template root their paths start from; none: the scene's roots
};

struct ComponentPlan {
    std::string type;
    std::vector<FieldLayer> layers;
    bool enabled = true;
};

// One object of the file with its templates applied, before anything is built.
struct ObjectPlan {
    ObjectEntry entry;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
    bool templateRoot = false;              // paths in the fields below it start here
    std::shared_ptr<ObjectTemplate> model;  // loaded while planning, so a missing one fails the plan
};

std::string Child(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string ParseMessage(const std::exception& e) {
    std::string text = e.what();
    if (auto close = text.find("] "); !text.empty() && text.front() == '[' && close != std::string::npos) {
        text.erase(0, close + 2);
    }
    return text;
}

class Planner {
public:
    std::string error;

    // Gives back the parsed file, or nothing with `error` set. `referrer` is a ready-made prefix
    // naming the place that asked, used when the address itself is at fault; once the text is
    // read, messages name the file instead.
    std::optional<Document> ReadFile(const std::string& address, const std::string& referrer) {
        if (!AssetDocument::IsAddress(address)) {
            error = referrer + "not an address below the content folder: \"" + address + "\"";
            return std::nullopt;
        }
        auto text = Files::ReadAll(Assets::ContentRoot() / address);
        if (!text) {
            error = referrer + "no such file \"" + address + "\"";
            return std::nullopt;
        }
        try {
            Document document = Document::parse(*text);
            if (document.is_object())
                return document;
            error = address + ": expected an object";
        } catch (const std::exception& e) {
            error = address + ": " + ParseMessage(e);
        }
        return std::nullopt;
    }

    // Reads the plain members of an entry into `out`. `others` are the keys the caller handles
    // itself; they are taken off a copy first, as the strict read would report them as unknown.
    bool ReadEntry(const Document& entry, std::initializer_list<const char*> others, const std::string& file,
                   const std::string& path, ObjectEntry& out) {
        Document plain = entry;
        for (const char* key : others)
            plain.erase(key);
        Json::ReadOptions options;
        options.documentName = file;
        options.rejectUnknownKeys = true;
        options.keyPath = path;
        auto result = Json::Read(plain.dump(), out, options);
        if (!result)
            error = result.FirstError();
        return bool(result);
    }

    // `context`: the template root that paths in this file start from (none at the scene's level).
    bool Plan(const Document& entry, const std::string& file, const std::string& path, ObjectPlan& out,
              const ObjectPlan* context) {
        if (!entry.is_object())
            return Fail(file, path, "expected an object");
        if (entry.contains("template"))
            return PlanInstance(entry, file, path, out, context);
        if (!ReadEntry(entry, {"components", "children"}, file, path, out.entry))
            return false;
        if (!out.entry.model.empty()) {
            std::string why;
            out.model = Assets::Load<ObjectTemplate>(out.entry.model, &why);
            if (!out.model)
                return Fail(file, Child(path, "model"), why);
        }
        if (auto it = entry.find("components"); it != entry.end()) {
            if (!it->is_array())
                return Fail(file, Child(path, "components"), "expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string at = Index(Child(path, "components"), i);
                const Document& c = (*it)[i];
                if (!c.is_object())
                    return Fail(file, at, "expected an object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string())
                    return Fail(file, Child(at, "type"), "expected a text");
                const std::string typeName = type->get<std::string>();
                if (!ComponentTypes::Has(typeName)) {
                    return Fail(file, Child(at, "type"), "unknown component type \"" + typeName + "\"");
                }
                // What is left after "type" and "enabled" are removed is what the component's own
                // Serialize will see, and ReadLayer rejects keys it does not know.
                Document fields = c;
                fields.erase("type");
                bool enabled = true;
                if (auto flag = fields.find("enabled"); flag != fields.end()) {
                    if (!flag->is_boolean())
                        return Fail(file, Child(at, "enabled"), "expected true or false");
                    enabled = flag->get<bool>();
                    fields.erase(flag);
                }
                out.components.push_back(ComponentPlan{typeName, {}, enabled});
                out.components.back().layers.push_back(FieldLayer{std::move(fields), file, at, context});
            }
        }
        if (auto it = entry.find("children"); it != entry.end()) {
            if (!it->is_array())
                return Fail(file, Child(path, "children"), "expected a list");
            // The full size is set before the first child is planned. PlanInstance stores the
            // address of a child as the context of its fields, and growing the vector later would
            // leave that pointer dangling.
            out.children.resize(it->size());
            for (std::size_t i = 0; i < it->size(); ++i) {
                if (!Plan((*it)[i], file, Index(Child(path, "children"), i), out.children[i], context))
                    return false;
            }
        }
        return true;
    }

private:
    std::vector<std::string> chain_;  // template files being read: a repeat is a cycle

    bool Fail(const std::string& file, const std::string& path, std::string_view message) {
        error = file + ": " + (path.empty() ? std::string() : path + ": ") + std::string(message);
        return false;
    }

    // Plans an entry that copies a template, in the order that decides who wins: the template's
    // own plan fills `out`, then the entry's plain members, then its overrides. Since only
    // "template" and "overrides" are set aside, a "components" or "children" key beside them is
    // rejected as unknown.
    bool PlanInstance(const Document& entry, const std::string& file, const std::string& path,
                      ObjectPlan& out, const ObjectPlan* context) {
        const auto& templ = entry["template"];
        const std::string at = Child(path, "template");
        if (!templ.is_string())
            return Fail(file, at, "expected the address of an object template file");
        const std::string address = templ.get<std::string>();
        // Only files still open further up count. Two barriers side by side may share a template,
        // because the address is popped after each, but A using B using A meets its own address on
        // the chain and fails instead of recursing without end.
        if (std::find(chain_.begin(), chain_.end(), address) != chain_.end()) {
            return Fail(file, at, "templates form a cycle through \"" + address + "\"");
        }
        auto document = ReadFile(address, file + ": " + at + ": ");
        if (!document)
            return false;
        chain_.push_back(address);
        // The template's file starts a new key path and makes `out` itself the context, so "." and
        // other paths in it resolve from this copy's root, not from where the copy stands.
        const bool planned = Plan(*document, address, "", out, &out);
        chain_.pop_back();
        if (!planned)
            return false;
        // Tells Make to record the transform built for this plan, which ReadFields looks up by the
        // plan's address.
        out.templateRoot = true;
        // A template without a name is called after its file: "Templates/Barrier.object" gives
        // "Barrier". The entry's own name, read next, still replaces it.
        if (out.entry.name.empty())
            out.entry.name = std::filesystem::path(address).stem().string();
        // The instance's own members replace the template's; components and children are the template's.
        if (!ReadEntry(entry, {"template", "overrides"}, file, path, out.entry))
            return false;
        if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
            return ApplyOverrides(*overrides, file, Child(path, "overrides"), out, context);
        }
        return true;
    }

    // Finds a planned object by names from `root`, or null. Among siblings of the same name the
    // first is taken. Nodes that a model brings in are copied only when building, so they are not
    // found here unless an entry of the plan names them.
    static ObjectPlan* FindPlan(ObjectPlan& root, std::string_view path) {
        if (path == "." || path.empty())
            return &root;
        ObjectPlan* at = &root;
        std::size_t start = 0;
        // For "Body/Post" (9 characters) the first round takes "Body" and sets start to 5, the
        // second takes "Post" and sets it to 10, which is past the size and ends the walk. A name
        // that is not found makes `at` null and ends it too.
        while (at && start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string_view name = path.substr(start, end - start);
            ObjectPlan* next = nullptr;
            for (auto& child : at->children) {
                if (child.entry.name == name) {
                    next = &child;
                    break;
                }
            }
            at = next;
            start = end + 1;
        }
        return at;
    }

    // Overrides are written where the copy is, so their paths start from that file's context.
    bool ApplyOverrides(const Document& overrides, const std::string& file, const std::string& path,
                        ObjectPlan& root, const ObjectPlan* context) {
        // Keys that belong to the object itself. Any other key in an override, even "model", is
        // looked up as a component type on that object.
        static constexpr const char* plainKeys[] = {"name",     "tag",      "layer", "active",
                                                    "position", "rotation", "scale"};
        if (!overrides.is_object())
            return Fail(file, path, "expected an object");
        // Targets are handled in file order, and a new name takes effect at once: after "Post" is
        // renamed to "Pole", later targets have to say "Pole".
        for (const auto& [target, changes] : overrides.items()) {
            const std::string at = path + "[\"" + target + "\"]";  // paths hold dots and slashes
            ObjectPlan* object = FindPlan(root, target);
            if (!object)
                return Fail(file, at, "no object \"" + target + "\" in the template");
            if (!changes.is_object())
                return Fail(file, at, "expected an object");
            Document plain = Document::object();
            for (const auto& [key, value] : changes.items()) {
                if (std::find_if(std::begin(plainKeys), std::end(plainKeys),
                                 [&](const char* k) { return key == k; }) != std::end(plainKeys)) {
                    plain[key] = value;
                    continue;
                }
                auto component = std::find_if(object->components.begin(), object->components.end(),
                                              [&](const ComponentPlan& c) { return c.type == key; });
                if (component == object->components.end()) {
                    return Fail(file, Child(at, key), "no component " + key + " on that object");
                }
                if (!value.is_object())
                    return Fail(file, Child(at, key), "expected an object");
                // Nothing is merged here. The override waits as another layer, so a template
                // Height of 1 is read first and an override's 2 afterwards, leaving 2. With nested
                // templates the inner file's overrides were added earlier, so the outermost one
                // has the last word.
                component->layers.push_back(FieldLayer{value, file, Child(at, key), context});
            }
            if (!ReadEntry(plain, {}, file, at, object->entry))
                return false;
        }
        return true;
    }
};

struct PendingFields {
    Component* component;
    const ComponentPlan* plan;
};

using Contexts = std::map<const ObjectPlan*, Transform*>;  // template roots as built

// Turns a reference path into an id, or an empty id with `error` set. With a context, the path is
// walked from that template root. Without one, the first name picks a scene root and the rest is
// walked below it: "Car/Body/Wheel_FL" finds the root "Car", then "Body/Wheel_FL" under it.
ObjectId FindByPath(Scene& scene, Transform* context, std::string_view path, bool (*isType)(const Object&),
                    std::string& error) {
    Transform* found = nullptr;
    if (context) {
        found = path == "." ? context : context->Find(path);
    } else {
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : scene.Roots()) {
            if (root->Name() == rootName) {
                found = &root->GetTransform();
                break;
            }
        }
        if (found && slash != std::string_view::npos)
            found = found->Find(path.substr(slash + 1));
    }
    if (!found) {
        error = "no object at \"" + std::string(path) + "\"";
        return {};
    }
    GameObject& object = found->GetGameObject();
    // A field that sets no type test takes the object. Otherwise the object is tested before its
    // components, and the first component that passes is used, so a second one of the same type
    // cannot be reached by path.
    if (!isType || isType(object))
        return object.Id();
    for (const auto& component : object.Components()) {
        if (isType(*component))
            return component->Id();
    }
    error = "the object at \"" + std::string(path) + "\" has no component of the field's type";
    return {};
}

GameObject& Make(const ObjectPlan& plan, Scene& scene, Transform* parent, Contexts& contexts,
                 std::vector<PendingFields>& pending);

// Adds an extending entry's components and children to the model node it names.
GameObject* Extend(const ObjectPlan& plan, Scene& scene, Transform* parent, Contexts& contexts,
                   std::vector<PendingFields>& pending) {
    Transform* node = nullptr;
    // Only direct children are searched, and the first match is taken. The model's nodes are there
    // already because Make copies them in before it handles child entries.
    for (Transform* child : parent ? parent->Children() : std::vector<Transform*>{}) {
        if (child->GetGameObject().Name() == plan.entry.name) {
            node = child;
            break;
        }
    }
    if (node == nullptr) {
        Log::Error("\"{}\" extends no node of its parent's model", plan.entry.name);
        return nullptr;
    }
    GameObject& object = node->GetGameObject();
    for (const ComponentPlan& c : plan.components) {
        Component* component = object.AddComponent(c.type);
        if (!component)
            continue;
        if (!c.enabled)
            component->SetEnabled(false);
        pending.push_back(PendingFields{component, &c});
    }
    for (const ObjectPlan& child : plan.children)
        Make(child, scene, node, contexts, pending);
    return &object;
}

// Builds one planned object and everything below it, but reads no component fields; those are
// queued in `pending`. The order inside matters: the transform is recorded and the object set up
// before components go on, and the model's nodes arrive before child entries that may extend them.
GameObject& Make(const ObjectPlan& plan, Scene& scene, Transform* parent, Contexts& contexts,
                 std::vector<PendingFields>& pending) {
    if (plan.entry.extend) {
        if (GameObject* node = Extend(plan, scene, parent, contexts, pending))
            return *node;
    }
    GameObject& object = GameObject::Create(plan.entry.name, &scene);
    Transform& transform = object.GetTransform();
    if (parent)
        transform.SetParent(parent, false);
    if (plan.templateRoot)
        contexts[&plan] = &transform;
    object.SetActive(plan.entry.active);
    object.SetTag(plan.entry.tag);
    object.SetLayer(plan.entry.layer);
    transform.SetLocalPosition(plan.entry.position);
    transform.SetLocalRotation(plan.entry.rotation);
    transform.SetLocalScale(plan.entry.scale);
    for (const ComponentPlan& c : plan.components) {
        Component* component = object.AddComponent(c.type);
        if (!component) {
            Log::Error("{}: {}.type: unknown component type \"{}\"", c.layers[0].file, c.layers[0].path,
                       c.type);
            continue;
        }
        if (!c.enabled)
            component->SetEnabled(false);
        pending.push_back(PendingFields{component, &c});
    }
    // Copies the children of the model's root, not the root itself: this object takes its place.
    if (plan.model) {
        for (Transform* node : plan.model->Root().GetTransform().Children())
            Instantiate(node->GetGameObject(), &transform);
    }
    for (const ObjectPlan& child : plan.children)
        Make(child, scene, &transform, contexts, pending);
    return object;
}

// Reads one layer of a component's fields; the faults go to the log and are counted.
int ReadLayer(Scene& scene, Component& component, const FieldLayer& layer, Transform* context) {
    Json::ReadOptions options;
    options.documentName = layer.file;
    options.rejectUnknownKeys = true;
    options.assets = &Assets::Resolver();
    options.keyPath = layer.path;
    options.findObject = [&scene, context](std::string_view path, bool (*isType)(const Object&),
                                           std::string& error) {
        return FindByPath(scene, context, path, isType, error);
    };
    std::string error;
    auto reader = Json::MakeReader(layer.fields.dump(), options, error);
    if (!reader) {
        Log::Error("{}", error);
        return 1;
    }
    component.Serialize(*reader);
    reader->EndObject();
    const auto errors = Json::ReaderErrors(*reader);
    for (const std::string& e : errors)
        Log::Error("{}", e);
    return static_cast<int>(errors.size());
}

// An override layer is read over the template's: the members it names change, nested records member by
// member.
int ReadFields(Scene& scene, const PendingFields& p, const Contexts& contexts) {
    int faults = 0;
    // Order decides the result, as each layer is read into the same component. Each has its own
    // context, and null means that paths start at the scene's roots.
    for (const FieldLayer& layer : p.plan->layers) {
        Transform* context = layer.context ? contexts.at(layer.context) : nullptr;
        faults += ReadLayer(scene, *p.component, layer, context);
    }
    return faults;
}

}  // namespace

// Does the planning now and leaves the building to the returned function, so a scene that fails to
// plan yields no builder. An empty file object plans no objects and still gives a valid builder.
SceneBuilder Read(const std::string& address, std::string& error) {
    Planner planner;
    auto document = planner.ReadFile(address, "");
    if (!document) {
        error = planner.error;
        return nullptr;
    }
    // Held by shared pointer so that each copy of the builder refers to the same plan and the
    // pointers inside it stay right.
    auto plans = std::make_shared<std::vector<ObjectPlan>>();
    for (const auto& [key, value] : document->items()) {
        if (key != "objects") {
            error = address + ": " + key + ": unknown key";
            return nullptr;
        }
        if (!value.is_array()) {
            error = address + ": objects: expected a list";
            return nullptr;
        }
        plans->resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!planner.Plan(value[i], address, Index("objects", i), (*plans)[i], nullptr)) {
                error = planner.error;
                return nullptr;
            }
        }
    }
    return [plans, address](Scene& scene) {
        // Every object first, then every field, so that paths may name objects further down the file.
        std::vector<PendingFields> pending;
        Contexts contexts;
        for (const ObjectPlan& plan : *plans)
            Make(plan, scene, nullptr, contexts, pending);
        int faults = 0;
        for (const PendingFields& p : pending)
            faults += ReadFields(scene, p, contexts);
        // Each fault is logged with its file and key; the load itself fails.
        if (faults > 0)
            throw std::runtime_error(address + ": " + std::to_string(faults) + " faulty fields");
    };
}

GameObject* BuildObject(const std::string& address, Scene& scene, Transform* parent, std::string& error) {
    Planner planner;
    auto document = planner.ReadFile(address, "");
    if (!document) {
        error = planner.error;
        return nullptr;
    }
    ObjectPlan plan;
    if (!planner.Plan(*document, address, "", plan, &plan)) {
        error = planner.error;
        return nullptr;
    }
    // Plan sets this only for an entry with "template". Without it Make would not record the root,
    // and looking up the context of a field would throw.
    plan.templateRoot = true;
    if (plan.entry.name.empty())
        plan.entry.name = std::filesystem::path(address).stem().string();
    std::vector<PendingFields> pending;
    Contexts contexts;
    GameObject& object = Make(plan, scene, parent, contexts, pending);
    int faults = 0;
    for (const PendingFields& p : pending)
        faults += ReadFields(scene, p, contexts);
    if (faults > 0) {
        error = address + ": " + std::to_string(faults) + " faulty fields";
        return nullptr;
    }
    return &object;
}

void Register() {
    SceneManager::SetSceneFileLoader(Read);
    Prefab::Register();
}

}  // namespace Engine::SceneFiles
