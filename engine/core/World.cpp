/*
 * Holds the object storage, the scene root lists and the component update list in one static
 * state, and runs component callbacks from attachment to freeing. Attaching, activating, enabling
 * and re-parenting lead to Detail::Refresh, which decides between Awake, OnEnable and OnDisable;
 * an open BuildScope postpones that. Destruction takes three steps: Destroy marks and queues,
 * ProcessDestroyed runs the last callbacks and dooms, and Compact frees. Ids rather than pointers
 * are carried across callbacks, because a callback may destroy what comes next. RunStarts has to
 * precede the update phases for a new component to take part in them. The state has no locking, so
 * calls must come from one thread at a time.
 */
#include "World.h"

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>

namespace Engine {
namespace {

struct SceneSlot {
    std::string name;
    std::vector<Transform*> roots; // creation order
};

// Holds an id because the object may be gone before the time comes; the lookup then gives null and
// the entry is dropped.
struct DelayedDestroy {
    ObjectId id;
    // In seconds of game time, comparable with Time::GameTime().
    double due = 0.0;
};

struct WorldState {
    // The owning list; the other lists hold raw pointers or ids. An entry stays here until
    // Compact() removes it, even after its tree has been unlinked.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components; // update order = creation order; Transforms excluded
    // The order must match ActiveSceneIndex and SurvivorSceneIndex below, which index this vector.
    std::vector<SceneSlot> scenes{{"", {}}, {World::DontDestroyOnLoadScene, {}}};
    // Number of open BuildScopes; Awake and OnEnable are held back while it is above zero.
    int buildDepth = 0;
    // In attach order, which becomes the Awake order when the outermost scope closes.
    std::vector<ObjectId> pendingAwake;
    std::vector<ObjectId> destroyQueue;
    std::vector<DelayedDestroy> delayed;
    // Lets Compact() return at once in the usual frame where nothing was destroyed.
    bool anyDoomed = false;
    // Components destroyed on their own, without their object. The pointers stay valid until
    // Compact(), since the owner keeps the component until then.
    std::vector<Component*> doomedComponents;
};

// Constructed on first use, so it does not depend on the initialization order of statics in other
// source files.
WorldState& S() {
    static WorldState state;
    return state;
}

constexpr int ActiveSceneIndex = 0;
constexpr int SurvivorSceneIndex = 1;

// The demangled buffer comes from malloc, so it is copied into a string and released with free,
// which accepts null. If demangling fails, the raw type name is used.
std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Runs one lifecycle callback; an exception ends that call only.
template <class F> void Invoke(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The component is read after its callback has ended, so a callback must not free its own
        // component; deferring the freeing to Compact() keeps this true for Destroy.
        Log::Error("Exception in " + TypeName(c) + "::" + what + " on '" + c.gameObject().name +
                   "': " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + TypeName(c) + "::" + what + " on '" + c.gameObject().name + "'");
    }
}

} // namespace

// Nested in World so that it shares the friend access World has to the private members of the
// engine classes.
struct World::Detail {
    // Compares addresses with the object's own transform, which needs no dynamic_cast.
    static bool IsTransform(const Component& c) {
        return &c == static_cast<const Component*>(&c.gameObject().transform());
    }

    // Brings one component's OnEnable/OnDisable in line with its state. Awake comes first when the
    // object is active for the first time.
    static void Refresh(Component& c) {
        // Transforms have no lifecycle callbacks; CreateGameObject marks them as awoken from the
        // start.
        if (IsTransform(c)) {
            return;
        }
        const bool active = !c.IsDestroying() && c.gameObject().ActiveInHierarchy();
        if (active && !c.awoken_) {
            // Set before the call, so that a nested Refresh from inside Awake does not run it
            // twice, and an Awake that throws is not repeated.
            c.awoken_ = true;
            Invoke(c, "Awake", [&] { c.Awake(); });
        }
        // Active state is read again because Awake may have deactivated the object or disabled the
        // component; OnEnable is then skipped.
        const bool shouldBeEnabled = active && c.Enabled() && c.gameObject().ActiveInHierarchy();
        if (shouldBeEnabled && !c.enableCalled_) {
            // Flag first, then callback: if OnEnable disables its own component, the nested
            // Refresh sees the flag and runs the matching OnDisable at once.
            c.enableCalled_ = true;
            Invoke(c, "OnEnable", [&] { c.OnEnable(); });
        } else if (!shouldBeEnabled && c.enableCalled_) {
            c.enableCalled_ = false;
            Invoke(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }

    // Appends in depth-first order with the object itself first. Callers rely on that: parents get
    // their callbacks before children, and the first entry is the root.
    static void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
        out.push_back(&go);
        for (Transform* child : go.transform().Children()) {
            CollectTree(child->gameObject(), out);
        }
    }

    static void RefreshTree(GameObject& go) {
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        // Ids, not pointers: a callback may destroy components further down the list.
        std::vector<ObjectId> ids;
        for (GameObject* member : tree) {
            for (Component* c : member->Components()) {
                ids.push_back(c->Id());
            }
        }
        for (ObjectId id : ids) {
            if (auto* c = dynamic_cast<Component*>(FindObject(id))) {
                Refresh(*c);
            }
        }
    }

    static std::vector<Transform*>& RootsOf(int scene) {
        return S().scenes[static_cast<std::size_t>(scene)].roots;
    }

    // Keeps the order of the remaining roots and does nothing if the transform is not listed. The
    // caller must pass the scene it is listed under, so call this before changing scene_.
    static void RemoveRoot(Transform& t, int scene) {
        auto& roots = RootsOf(scene);
        roots.erase(std::remove(roots.begin(), roots.end(), &t), roots.end());
    }

    // Only sets flags. They make RunStarts and RunPhase skip the tree for the rest of the frame,
    // while its callbacks wait for the destruction step.
    static void MarkDestroying(GameObject& go) {
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        for (GameObject* member : tree) {
            member->destroying_ = true;
            for (Component* c : member->Components()) {
                c->destroying_ = true;
            }
        }
    }

    // With destroying_ set, Refresh can no longer find the component active, so it runs OnDisable
    // if OnEnable had run. OnDestroy is reserved for components that had their Awake; one on a
    // never activated object goes silently.
    static void DestroyComponentNow(Component& c) {
        if (c.doomed_) {
            return;
        }
        c.destroying_ = true;
        Refresh(c); // OnDisable if it was enabled
        if (c.awoken_) {
            Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }

    // Runs the callbacks of a whole tree, unlinks it and frees it.
    static void DestroyTreeNow(GameObject& root) {
        // Marked again because children may have been added since Destroy() marked the tree.
        MarkDestroying(root);
        std::vector<GameObject*> tree;
        CollectTree(root, tree);
        std::vector<ObjectId> ids;
        for (GameObject* member : tree) {
            ids.push_back(member->Id());
        }
        for (ObjectId id : ids) {
            if (auto* member = dynamic_cast<GameObject*>(FindObject(id))) {
                for (Component* c : member->Components()) {
                    DestroyComponentNow(*c);
                }
            }
        }
        // The callbacks above may already have destroyed the root, so it is looked up again before
        // unlinking.
        auto* live = dynamic_cast<GameObject*>(FindObject(ids.front()));
        if (live == nullptr) {
            return;
        }
        Transform& t = live->transform();
        if (t.Parent() != nullptr) {
            t.DetachFromParent();
        } else {
            RemoveRoot(t, live->scene_);
        }
        // Freed in Compact(), once for the whole batch; from here on the tree resolves as null.
        for (ObjectId id : ids) {
            if (auto* member = dynamic_cast<GameObject*>(FindObject(id))) {
                for (Component* c : member->Components()) {
                    c->doomed_ = true;
                }
                member->doomed_ = true;
            }
        }
        S().anyDoomed = true;
    }

    static void DestroySceneNow(int scene) {
        // Ids are copied first because DestroyTreeNow removes each root from the very list being
        // walked.
        std::vector<ObjectId> ids;
        for (Transform* root : RootsOf(scene)) {
            ids.push_back(root->gameObject().Id());
        }
        for (ObjectId id : ids) {
            if (auto* go = dynamic_cast<GameObject*>(FindObject(id))) {
                DestroyTreeNow(*go);
            }
        }
    }

    static void DestroySingleComponentNow(Component& c) {
        DestroyComponentNow(c);
        c.doomed_ = true;
        S().doomedComponents.push_back(&c);
        S().anyDoomed = true;
    }

    static void Compact() {
        auto& state = S();
        if (!state.anyDoomed) {
            return;
        }
        // Cleared before any listener runs, so that destruction started by a listener sets it
        // again and the next Compact() picks it up.
        state.anyDoomed = false;
        // The update list holds raw pointers, so doomed components must leave it before anything
        // is freed.
        std::erase_if(state.components, [](const Component* c) { return c->doomed_; });
        // Takes the list out of the state, so entries added by listeners during the loop do not
        // disturb it.
        for (Component* c : std::exchange(state.doomedComponents, {})) {
            GameObject& owner = c->gameObject();
            if (owner.doomed_) {
                continue; // goes with its object
            }
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end()) {
                // Ownership leaves the object's list before the listeners run, so changes they
                // make to that list cannot invalidate the iterator or free this component.
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
                doomed->NotifyDestroyed(); // while the whole component is still alive
                doomed.reset();
            }
        }
        // Destructors may run user code (destroy listeners) that creates objects: take the doomed
        // ones out of the storage first.
        std::vector<std::unique_ptr<GameObject>> doomedObjects;
        for (auto& p : state.objects) {
            if (p->doomed_) {
                doomedObjects.push_back(std::move(p));
            }
        }
        // Moving a unique_ptr out leaves null behind, so this removes exactly the doomed slots and
        // keeps the others in creation order.
        std::erase(state.objects, nullptr);
        // Children before parents, so that no object outlives the tree it was part of.
        // Destroy listeners run before any destructor, so they still see complete objects.
        for (auto it = doomedObjects.rbegin(); it != doomedObjects.rend(); ++it) {
            for (Component* c : (*it)->Components()) {
                c->NotifyDestroyed();
            }
            (*it)->NotifyDestroyed();
        }
        for (auto it = doomedObjects.rbegin(); it != doomedObjects.rend(); ++it) {
            it->reset();
        }
    }

    // An id that no longer resolves gives null, both casts fail and nothing happens. This makes it
    // harmless to queue the same object twice, or a child together with its parent.
    static void DestroyById(ObjectId id) {
        Object* object = FindObject(id);
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            DestroyTreeNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            DestroySingleComponentNow(*c);
        }
    }
};

// --- creation -------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto& state = S();
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name = std::move(name);
    GameObject& ref = *go;
    state.objects.push_back(std::move(go));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = &ref;
    transform->awoken_ = true;
    ref.transform_ = transform.get();
    ref.components_.push_back(std::move(transform));
    ref.scene_ = ActiveSceneIndex;
    if (parent != nullptr) {
        // Read from the root because DontDestroyOnLoad changes scene_ on the root alone; the
        // direct parent may still hold the earlier value.
        ref.scene_ = parent->Root().gameObject().scene_;
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().ActiveInHierarchy();
    } else {
        Detail::RootsOf(ActiveSceneIndex).push_back(ref.transform_);
    }
    return ref;
}

// Outside a BuildScope, Awake and OnEnable run before this returns if the object is active; inside
// one, the component is only noted for later.
void World::OnAttached(Component& component) {
    auto& state = S();
    state.components.push_back(&component);
    if (state.buildDepth > 0) {
        state.pendingAwake.push_back(component.Id());
        return;
    }
    Detail::Refresh(component);
}

World::BuildScope::BuildScope() {
    ++S().buildDepth;
}

World::BuildScope::~BuildScope() {
    auto& state = S();
    // Only the outermost scope goes on: with two open, closing the inner one takes the depth from
    // 2 to 1 and returns.
    if (--state.buildDepth > 0) {
        return;
    }
    // Moved to a local list because an Awake may open a scope of its own, which fills and drains
    // pendingAwake again. The depth is already 0 here, so components attached by these callbacks
    // are refreshed at once. Invoke catches what they throw, so no exception leaves this
    // destructor.
    auto pending = std::move(state.pendingAwake);
    state.pendingAwake.clear();
    for (ObjectId id : pending) {
        if (auto* c = dynamic_cast<Component*>(FindObject(id))) {
            Detail::Refresh(*c);
        }
    }
}

bool World::IsBuilding() {
    return S().buildDepth > 0;
}

void World::OnActiveChanged(GameObject& object) {
    if (S().buildDepth > 0) {
        return; // the scope's end brings everything in line
    }
    Detail::RefreshTree(object);
}

// A component that has not had its Awake is left alone: Refresh reads the enabled flag when the
// object is first activated or the scope ends.
void World::OnEnabledChanged(Component& component) {
    if (S().buildDepth > 0 || !component.awoken_) {
        return;
    }
    Detail::Refresh(component);
}

// Expects the new parent to be set already. The root entry is removed first, while scene_ still
// names the list it is in. The closing refresh is needed because the new parent may be active
// where the old one was not, or the reverse.
void World::OnParentChanged(Transform& transform, Transform* oldParent) {
    GameObject& go = transform.gameObject();
    if (oldParent == nullptr) {
        Detail::RemoveRoot(transform, go.scene_);
    }
    if (transform.Parent() == nullptr) {
        Detail::RootsOf(go.scene_).push_back(&transform);
    } else {
        go.scene_ = transform.Parent()->Root().gameObject().scene_;
    }
    OnActiveChanged(go);
}

// --- destruction ----------------------------------------------------------------------------

void World::Destroy(Object& object, float delaySeconds) {
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::Error("Cannot destroy the Transform of '" + static_cast<Transform&>(object).gameObject().name +
                   "'; destroy its GameObject instead");
        return;
    }
    auto& state = S();
    if (delaySeconds > 0.0f) {
        // The object is not marked yet, so it keeps updating until it is due. Called at game time
        // 10 with a delay of 1.5, due becomes 11.5; the end of a frame at 11.49 leaves it, one at
        // 11.51 destroys it.
        state.delayed.push_back({object.Id(), Time::GameTime() + static_cast<double>(delaySeconds)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        Detail::MarkDestroying(*go);
    } else {
        object.destroying_ = true;
    }
    state.destroyQueue.push_back(object.Id());
}

// Moving the root's entry is enough to save the whole tree, since scene destruction starts from
// the root lists. A second call finds the root already moved and returns.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().Root();
    if (&root != &object.transform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; moving the root of '" + object.name +
                     "'");
    }
    GameObject& rootObject = root.gameObject();
    if (rootObject.scene_ == SurvivorSceneIndex) {
        return;
    }
    Detail::RemoveRoot(root, rootObject.scene_);
    rootObject.scene_ = SurvivorSceneIndex;
    Detail::RootsOf(SurvivorSceneIndex).push_back(&root);
}

void World::ProcessDestroyed() {
    auto& state = S();
    const double now = Time::GameTime();
    for (auto it = state.delayed.begin(); it != state.delayed.end();) {
        if (it->due <= now + 1e-9) {
            if (Object* object = FindObject(it->id)) {
                // Called without a delay, so it adds to destroyQueue and not to the list being
                // iterated; the object is then destroyed in the rounds below, in this same call.
                Destroy(*object);
            }
            it = state.delayed.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; a bounded number of rounds keeps a runaway chain finite.
    for (int round = 0; round < 64 && !state.destroyQueue.empty(); ++round) {
        // Taking the queue whole lets OnDestroy add new entries for the next round. What is left
        // after 64 rounds stays queued for the next call.
        auto batch = std::move(state.destroyQueue);
        state.destroyQueue.clear();
        for (ObjectId id : batch) {
            Detail::DestroyById(id);
        }
    }
    Detail::Compact();
}

void World::DestroySceneObjects() {
    auto& state = S();
    Detail::DestroySceneNow(ActiveSceneIndex);
    // Drops timers of objects just destroyed, while those of survivors keep running. Ids of doomed
    // objects already resolve as null, so this can come before Compact().
    std::erase_if(state.delayed, [](const DelayedDestroy& d) { return FindObject(d.id) == nullptr; });
    Detail::Compact();
}

// --- frame phases ---------------------------------------------------------------------------

void World::RunStarts() {
    auto& state = S();
    // By index: Start may create components, which then start in this same pass.
    for (std::size_t i = 0; i < state.components.size(); ++i) { // NOLINT(modernize-loop-convert)
        Component* c = state.components[i];
        if (c == nullptr || c->started_ || !c->awoken_ || c->IsDestroying() || !c->IsActiveAndEnabled()) {
            continue;
        }
        // Set first, so Start runs at most once even if it throws. A component that is disabled or
        // inactive now gets its Start in a later pass, once it is enabled.
        c->started_ = true;
        Invoke(*c, "Start", [&] { c->Start(); });
    }
}

template <class F> void World::RunPhase(const char* what, F&& call) {
    auto& state = S();
    // With 10 components, one added during the phase lands at index 10 and is not reached. The
    // list must not shrink while a phase runs, so Compact() belongs between phases.
    const std::size_t count = state.components.size(); // new components wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = state.components[i];
        // Checked at each component's turn, so one that an earlier callback disabled or destroyed
        // is skipped within the same phase.
        if (c == nullptr || !c->started_ || c->IsDestroying() || !c->IsActiveAndEnabled()) {
            continue;
        }
        Invoke(*c, what, [&] { call(*c); });
    }
}

void World::RunFixedUpdate() {
    RunPhase("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void World::RunUpdate() {
    RunPhase("Update", [](Component& c) { c.Update(); });
}
void World::RunLateUpdate() {
    RunPhase("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// --- enumeration ----------------------------------------------------------------------------

std::vector<GameObject*> World::RootObjects() {
    std::vector<GameObject*> out;
    for (auto& scene : S().scenes) {
        for (Transform* root : scene.roots) {
            out.push_back(&root->gameObject());
        }
    }
    return out;
}

namespace {
GameObject* FindByName(GameObject& go, std::string_view name, bool includeInactive) {
    // ActiveSelf is enough: the search starts at a root and does not descend below an inactive
    // object, so the ancestors of whatever is reached are active.
    if (!includeInactive && !go.ActiveSelf()) {
        return nullptr;
    }
    if (go.name == name) {
        return &go;
    }
    for (Transform* child : go.transform().Children()) {
        if (GameObject* found = FindByName(child->gameObject(), name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// A plain name such as "Button" matches at any depth. A path such as "Canvas/Panel/Button" splits
// into the root name "Canvas" and the rest "Panel/Button". A leading slash ties the name to the
// roots, so "/Canvas" matches only a root.
GameObject* FindImpl(std::string_view nameOrPath, bool includeInactive) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) {
        nameOrPath.remove_prefix(1);
    }
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !rooted) {
        for (GameObject* root : World::RootObjects()) {
            if (GameObject* found = FindByName(*root, nameOrPath, includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    // Several roots may share a name; if the path is absent or inactive under one, the next is
    // tried.
    for (GameObject* root : World::RootObjects()) {
        if (root->name != first) {
            continue;
        }
        GameObject* found = root;
        if (!rest.empty()) {
            Transform* t = root->transform().Find(rest);
            found = t ? &t->gameObject() : nullptr;
        }
        if (found != nullptr && (includeInactive || found->ActiveInHierarchy())) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

GameObject* World::Find(std::string_view nameOrPath) {
    return FindImpl(nameOrPath, false);
}
GameObject* World::FindIncludingInactive(std::string_view nameOrPath) {
    return FindImpl(nameOrPath, true);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : RootObjects()) {
        std::vector<GameObject*> tree;
        Detail::CollectTree(*root, tree);
        for (GameObject* go : tree) {
            // CollectTree also enters inactive branches, so each object is tested here.
            if (go->ActiveInHierarchy() && go->CompareTag(tag)) {
                out.push_back(go);
            }
        }
    }
    return out;
}

// Includes inactive objects, and doomed ones until Compact() has freed them.
std::size_t World::ObjectCount() {
    return S().objects.size();
}

std::vector<std::string> World::CheckInvariants() {
    std::vector<std::string> problems;
    auto& state = S();
    std::size_t reachable = 0;
    for (std::size_t scene = 0; scene < state.scenes.size(); ++scene) {
        for (Transform* root : state.scenes[scene].roots) {
            if (root->Parent() != nullptr) {
                problems.push_back("root '" + root->gameObject().name + "' has a parent");
            }
            if (root->gameObject().scene_ != static_cast<int>(scene)) {
                problems.push_back("root '" + root->gameObject().name + "' is listed under another scene");
            }
            std::vector<GameObject*> tree;
            Detail::CollectTree(root->gameObject(), tree);
            reachable += tree.size();
            for (GameObject* go : tree) {
                for (Transform* child : go->transform().Children()) {
                    if (child->Parent() != &go->transform()) {
                        problems.push_back("child '" + child->gameObject().name +
                                           "' does not point back to '" + go->name + "'");
                    }
                }
            }
        }
    }
    // Meaningful only after Compact(): with 10 objects stored and 3 of them unlinked but not yet
    // freed, 7 are reachable and a problem is reported.
    if (reachable != state.objects.size()) {
        problems.push_back(std::to_string(state.objects.size()) + " objects stored but " +
                           std::to_string(reachable) + " reachable from the scenes");
    }
    if (state.buildDepth == 0 && !state.pendingAwake.empty()) {
        problems.push_back("components wait for Awake outside any build scope");
    }
    return problems;
}

// --- scenes ---------------------------------------------------------------------------------

void World::SetActiveScene(std::string name) {
    S().scenes[ActiveSceneIndex].name = std::move(name);
}
const std::string& World::ActiveSceneName() {
    return S().scenes[ActiveSceneIndex].name;
}
const std::string& World::SceneName(int sceneIndex) {
    // Out-of-range indices are clamped: -1 gives the active scene, 5 the survivors' scene.
    return S().scenes[static_cast<std::size_t>(std::clamp(sceneIndex, 0, SurvivorSceneIndex))].name;
}

void World::Reset() {
    auto& state = S();
    Detail::DestroySceneNow(ActiveSceneIndex);
    Detail::DestroySceneNow(SurvivorSceneIndex);
    // Frees the objects while the state is still intact, because destroy listeners may call back
    // into World; only then is the state replaced.
    Detail::Compact();
    state = WorldState{};
}

} // namespace Engine
