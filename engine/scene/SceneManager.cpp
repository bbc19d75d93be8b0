/*
 * Keeps one active and one persistent scene in a shared state and swaps the active one at a fixed
 * point of the frame. LoadScene just records a pending load and hands back its operation;
 * RunPendingSceneLoad, called from the frame loop, later resolves the builder, tears the old scene
 * down, builds the new one, runs its hooks and completes that operation. The pending record
 * doubles as the lock that refuses a second load. Searches by tag or name walk both scenes through
 * VisitLoadedObjects.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Phases.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

#include <optional>

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Only reached after the objects' hooks ran (or at teardown without hooks): free children before parents'
    // lists go stale.
    roots_.clear();
    // Frees in reverse creation order, one at a time, so an object created after its parent goes
    // before it.
    while (!objects_.empty())
        objects_.pop_back();
}

namespace {

struct PendingLoad {
    std::string name;
    std::string address;
    SceneBuilder build;  // empty for a load by address
    Operation<bool> operation;
};

struct SceneState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Stays set from the request until the new scene's hooks have run, so IsLoading covers the
    // whole load.
    std::optional<PendingLoad> pending;
    std::function<SceneBuilder(const std::string&, std::string&)> fileLoader;
    Event<Scene&> loaded;
};

// Never destroyed: tearing scenes down at process exit would run hooks against finished statics.
SceneState& State() {
    static SceneState* state = new SceneState;
    return *state;
}

// Takes the part after the last slash and cuts its last extension: "levels/cave.v2.json" gives
// "cave.v2". A leading dot is kept, so ".json" stays ".json" instead of becoming empty.
std::string NameOfAddress(const std::string& address) {
    const size_t slash = address.find_last_of('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

Operation<bool> Refuse(const std::string& message) {
    Log::Error("{}", message);
    return Operation<bool>::FromError(message);
}

void TearDown(std::unique_ptr<Scene>& scene) {
    if (!scene)
        return;
    // The scene is still in its slot while its objects are destroyed, so a hook that asks for
    // ActiveScene gets the dying scene and does not create a new one.
    Detail::Lifecycle::DestroyAll(*scene);
    scene.reset();
}

}  // namespace

// Creates an unnamed scene on first use, so code can make objects before any load. The reference
// is valid until the next load or UnloadAll.
Scene& SceneManager::ActiveScene() {
    SceneState& s = State();
    if (!s.active)
        s.active = std::make_unique<Scene>("");
    return *s.active;
}

Scene& SceneManager::PersistentScene() {
    SceneState& s = State();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->persistent_ = true;
    }
    return *s.persistent;
}

Operation<bool> SceneManager::LoadScene(std::string name, SceneBuilder build) {
    SceneState& s = State();
    if (s.pending)
        return Refuse("Loading in process!");
    if (!build)
        return Refuse(fmt::format("LoadScene: scene '{0}' has no builder", name));
    auto operation = Operation<bool>::Create();
    s.pending = PendingLoad{std::move(name), "", std::move(build), operation};
    return operation;
}

Operation<bool> SceneManager::LoadScene(std::string address) {
    SceneState& s = State();
    if (s.pending)
        return Refuse("Loading in process!");
    if (!s.fileLoader)
        return Refuse(fmt::format("LoadScene: no loader reads scene files ({0})", address));
    auto operation = Operation<bool>::Create();
    s.pending = PendingLoad{NameOfAddress(address), address, {}, operation};
    return operation;
}

bool SceneManager::IsLoading() {
    return State().pending.has_value();
}

void SceneManager::SetSceneFileLoader(
    std::function<SceneBuilder(const std::string& address, std::string& error)> loader) {
    State().fileLoader = std::move(loader);
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return State().loaded;
}

void SceneManager::UnloadAll() {
    SceneState& s = State();
    s.pending.reset();
    TearDown(s.active);
    TearDown(s.persistent);
}

void Detail::ResetScenes() {
    SceneManager::UnloadAll();
}

// Runs between frames or at the end of one, when no hook of the old scene is on the stack.
void Detail::RunPendingSceneLoad() {
    SceneState& s = State();
    if (!s.pending)
        return;
    // Moving out of the optional's value leaves the optional engaged, so a LoadScene call from the
    // builder or a hook is still refused.
    PendingLoad load = std::move(*s.pending);

    SceneBuilder build = load.build;
    if (!build) {
        std::string error;
        try {
            build = s.fileLoader(load.address, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // An empty builder means failure. The message is the exception's text or the one the
        // loader filled in, else a default naming the address.
        if (!build) {
            if (error.empty())
                error = load.address + ": the scene cannot be loaded";
            Log::Error("{}", error);
            // Cleared before the operation fails, so code reacting to the failure can request
            // another load.
            s.pending.reset();
            load.operation.Fail(error);
            return;  // the old scene stays
        }
    }

    // The old scene goes first, so its single instances are gone before the new ones awake.
    TearDown(s.active);
    Time::SetTimeScale(1);
    s.active = std::make_unique<Scene>(load.name);
    Scene& scene = *s.active;
    Detail::Lifecycle::SetAddress(scene, load.address);
    Detail::Lifecycle::SetBuilding(scene, true);
    std::string error;
    try {
        // A builder that throws does not bring the old scene back: whatever it had built stays
        // active and gets its hooks, and the operation fails at the end.
        build(scene);
    } catch (const std::exception& e) {
        error = e.what();
        Log::Exception(e);
    } catch (...) {
        error = "unknown error";
        Log::Error("Exception: unknown error while building scene '{0}'", load.name);
    }
    Detail::Lifecycle::SetBuilding(scene, false);
    Detail::TheClock().levelLoadTime = Detail::TheClock().scaledTime;

    // Every object exists now; the hooks run in hierarchy order.
    std::vector<Handle<GameObject>> roots(scene.Roots().begin(), scene.Roots().end());
    // Walks handles copied beforehand, because a hook may add or destroy roots; a destroyed one
    // reads as null and is skipped.
    for (const auto& root : roots) {
        if (GameObject* o = root.Get())
            Detail::Lifecycle::Sync(*o);
    }
    s.pending.reset();
    // A hook may have unloaded the scenes meanwhile, and then there is no scene to announce. With
    // pending already cleared, a subscriber may request the next load, which runs at a later call.
    if (s.active.get() == &scene) {
        try {
            s.loaded(scene);
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    if (error.empty()) {
        Log::Info("Scene '{0}' loaded", load.name);
        load.operation.Succeed(true);
    } else {
        load.operation.Fail(error);
    }
}

void Detail::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    SceneState& s = State();
    // Reads the slots directly, so a search does not create a missing scene.
    for (Scene* scene : {s.active.get(), s.persistent.get()}) {
        if (scene == nullptr)
            continue;
        // A copy, so a visitor that adds a root does not invalidate this loop.
        const std::vector<GameObject*> roots = scene->Roots();
        for (GameObject* root : roots) {
            if (!root->VisitSubtree(includeInactive,
                                    [&](const GameObject& o) { return visit(const_cast<GameObject&>(o)); })) {
                // A false result means the visitor has stopped, which ends the search across both
                // scenes.
                return;
            }
        }
    }
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Detail::VisitLoadedObjects(false, [&](GameObject& o) {
        if (o.CompareTag(tag))
            found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Detail::VisitLoadedObjects(false, [&](GameObject& o) {
        if (o.CompareTag(tag))
            out.push_back(&o);
        return true;
    });
    return out;
}

// Exact match among active objects; with duplicate names the first in hierarchy order wins, and
// null means none.
GameObject* FindGameObject(std::string_view name) {
    GameObject* found = nullptr;
    Detail::VisitLoadedObjects(false, [&](GameObject& o) {
        if (o.Name() == name)
            found = &o;
        return found == nullptr;
    });
    return found;
}

}  // namespace Engine
