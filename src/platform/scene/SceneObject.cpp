/*
 * Keeps the tree of scene objects and carries changes of activity and destruction through it. Link
 * and Unlink maintain the ownership lists and parent pointers, and callers follow them with
 * RefreshActivity where the new place may change what is active. Activity is first spread as flags
 * over the whole subtree and only then reported to components, so hooks see a settled tree.
 * Destruction uses the same path to deactivate objects before it shuts them down.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneList.h"

#include <array>

namespace Platform {
namespace {

SceneObject* FindActive(SceneObject& object, std::string_view name) {
    // An inactive object hides its whole subtree from the search, as nothing below it can be
    // active.
    if (!object.IsActive())
        return nullptr;
    if (object.Name() == name)
        return &object;
    for (SceneObject& child : object.Children())
        if (SceneObject* found = FindActive(child, name))
            return found;
    return nullptr;
}

} // namespace

REFLECT(SceneObject, Object) {
    METHOD(SetActive);
    METHOD(Destroy);
}

REFLECT(Transform, Object) {}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    const auto object = std::make_shared<SceneObject>(std::move(name));
    // The sibling list that Link adds to becomes the owner. The active scene matters only without
    // a parent.
    object->Link(object, parent.Get(), &Scenes::Active());
    object->RefreshActivity();
    return *object;
}

Ref<SceneObject> SceneObject::FindByName(std::string_view name) {
    for (const Ref<Scene> scene : Scenes::All())
        for (SceneObject& root : scene->Roots())
            if (SceneObject* found = FindActive(root, name))
                return found;
    return nullptr;
}

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // A pinned child outlives this object.
    for (SceneObject& child : Children()) {
        child.m_parent = nullptr;
        child.m_transform.m_parent = nullptr;
    }
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + '/' + m_name : m_name;
}

Scene* SceneObject::GetScene() const {
    // Only a root stores its scene, so the answer is null anywhere within a template.
    return Root().m_scene;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layer::Count)
        throw std::out_of_range(fmt::format("there is no layer {}", layer));
    if (layer == std::exchange(m_layer, layer))
        return;
    // Goes by index and reads the size each time, because a hook may add components to this
    // object.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->m_awake)
            m_components[i]->CallHook(&Component::OnLayerChanged);
}

void SceneObject::SetActive(bool active) {
    m_activeSelf = active;
    RefreshActivity();
}

SceneObject& SceneObject::Root() const {
    return m_parent ? m_parent->Root() : Owner();
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPose) {
    if (parent == m_parent || !IsAlive())
        return;
    // IsWithin counts the object itself. A cycle would leave Root() and Path() recursing without
    // end.
    if (parent && parent->IsWithin(*this))
        throw std::invalid_argument(Path() + " cannot become a child of itself");
    // Read before Unlink clears it. Without a new parent the object becomes a root of this same
    // scene.
    Scene* scene = GetScene();
    if (!scene && !parent)
        throw std::invalid_argument(Path() + " cannot leave its template");

    // Taken while the old parent still applies, since Unlink cuts the transform off from it.
    const Transform::WorldPose world = m_transform.World();
    Link(Unlink(), parent.Get(), scene);
    if (keepWorldPose) {
        m_transform.SetPose(world.Position, world.Rotation);
        const Vec3 parentScale = parent ? parent->m_transform.Scale() : Math::One;
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. If the parent
        // is flat on some axis there is nothing to divide by, and the local scale stays as it was.
        if (parentScale.x * parentScale.y * parentScale.z != 0.0f)
            m_transform.SetLocalScale(world.Scale / parentScale);
    }
    // Comes last, so that hooks set off by the move find the final pose.
    RefreshActivity();
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    if (!siblings)
        return 0;
    return static_cast<int>(std::ranges::find(*siblings, this, &std::shared_ptr<SceneObject>::get) - siblings->begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings)
        return;
    const auto from = siblings->begin() + SiblingIndex();
    // Out-of-range indices are clamped to the ends. From A B C D, moving A to 2 gives B C A D, and
    // moving D to 1 gives A D B C; the others keep their order.
    const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject& child : Children())
        if (child.m_name == path.substr(0, slash))
            return slash == path.npos ? Ref<SceneObject>(child) : child.FindChild(path.substr(slash + 1));
    return nullptr;
}

Ref<Component> SceneObject::AddComponent(const ClassInfo& componentClass) {
    const std::shared_ptr<Component> component = componentClass.CreateAs<Component>();
    if (!component)
        throw std::invalid_argument(fmt::format("{} is not a component that can be made", componentClass.Name));
    // The owner and hooks must be set before Launch, which lets the component wake and be enabled
    // at once if its object is active.
    Attach(component, componentClass.Hooks);
    Launch(*component);
    return *component;
}

void SceneObject::SurviveSceneChanges() {
    SceneObject& root = Root();
    Scene& lasting = Runtime::Use<SceneList>().Lasting();
    if (root.m_scene && root.m_scene != &lasting) {
        // The whole tree moves, not just this object, because only roots belong to a scene. In a
        // template, or when already lasting, nothing happens.
        root.Link(root.Unlink(), nullptr, &lasting);
        root.RefreshActivity();
    }
}

void SceneObject::Destroy() {
    // Only marks and queues the object, so it stays usable until DestroyDoomed. Repeated calls
    // queue it once, and objects in templates are not touched.
    if (GetScene() && !std::exchange(m_doomed, true))
        Runtime::Use<SceneList>().Doom(*this);
}

void SceneObject::DestroyNow() {
    // The dying flag stops a hook that runs during the destruction from starting it over.
    if (GetScene() && !m_dying)
        DestroyTogether({*this});
}

bool SceneObject::IsDoomed() const {
    return m_doomed || (m_parent && m_parent->IsDoomed());
}

void SceneObject::Attach(std::shared_ptr<Component> component, uint8_t hooks) {
    component->m_owner = this;
    component->m_hooks = hooks;
    m_components.push_back(std::move(component));
}

void SceneObject::Launch(Component& component) {
    component.FollowActivity();
}

// The object must not be in any list yet, and a parent or a scene is required. Exactly one of
// m_parent and m_scene is set afterwards, and Siblings() relies on them to find the list to join.
void SceneObject::Link(std::shared_ptr<SceneObject> self, SceneObject* parent, Scene* scene) {
    m_parent = parent;
    m_scene = parent ? nullptr : scene;
    m_transform.m_parent = parent ? &parent->m_transform : nullptr;
    m_transform.Invalidate();
    Siblings()->push_back(std::move(self));
}

std::shared_ptr<SceneObject> SceneObject::Unlink() {
    // Taken first, since the list may hold the last other owner and erasing from it would end the
    // object.
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (auto* siblings = Siblings())
        std::erase(*siblings, self);
    m_parent = nullptr;
    m_scene = nullptr;
    m_transform.m_parent = nullptr;
    return self;
}

// Null for an object that has neither parent nor scene, such as the root of a template.
std::vector<std::shared_ptr<SceneObject>>* SceneObject::Siblings() const {
    return m_parent ? &m_parent->m_children : m_scene ? &m_scene->m_roots : nullptr;
}

// The lists of changed components are kept for reuse, one for each depth of refreshes that an OnEnable or OnDisable
// sets off, so that showing and hiding objects allocates nothing once they have been shown and hidden.
void SceneObject::RefreshActivity() {
    constexpr size_t KeptDepths = 8;
    thread_local std::array<std::vector<Ref<Component>>, KeptDepths> kept;
    thread_local size_t depth = 0;
    if (depth >= KeptDepths) {
        std::vector<Ref<Component>> changed;
        SpreadActivity(m_parent ? m_parent->m_active : m_scene && m_scene->IsRunning(), changed);
        FollowActivity(changed);
        return;
    }
    std::vector<Ref<Component>>& changed = kept[depth];
    // The destructor restores the depth even if a hook throws, and clearing keeps the list's
    // capacity. The list is picked before the depth rises, so a nested refresh gets the next one
    // and cannot disturb the one being walked.
    struct Level {
        std::vector<Ref<Component>>& Changed;
        size_t& Depth;
        ~Level() {
            Changed.clear();
            --Depth;
        }
    } level{changed, ++depth};
    SpreadActivity(m_parent ? m_parent->m_active : m_scene && m_scene->IsRunning(), changed);
    FollowActivity(changed);
}

void SceneObject::SpreadActivity(bool parentActive, std::vector<Ref<Component>>& changed) {
    const bool active = parentActive && m_activeSelf && !m_dying;
    // Where the state is unchanged the subtree can be skipped, because the children depend on
    // nothing else that has changed.
    if (active == std::exchange(m_active, active))
        return;
    for (Component& component : Components())
        changed.emplace_back(component);
    for (SceneObject& child : Children())
        child.SpreadActivity(active, changed);
}

void SceneObject::FollowActivity(const std::vector<Ref<Component>>& components) {
    // All wake before any is enabled, so that OnEnable can rely on its neighbours.
    for (const Ref<Component>& component : components) {
        // Checked afresh for each component, as waking an earlier one may have destroyed it or
        // switched its object off.
        if (component && component->Owner().IsActive())
            component->WakeIfDue();
        else if (component)
            component->StopAllSteps();
    }
    for (const Ref<Component>& component : components)
        if (component)
            component->FollowActivity();
}

void SceneObject::CollectComponents(std::vector<Ref<Component>>& components) const {
    for (Component& component : Components())
        components.emplace_back(component);
    for (const SceneObject& child : Children())
        child.CollectComponents(components);
}

// Each pass finishes for all objects before the next begins. All are marked first, so that the
// refresh finds them inactive; all are shut down before any is unlinked, so that components can
// still reach the others while they end.
void SceneObject::DestroyTogether(const std::vector<Ref<SceneObject>>& objects) {
    const auto forEach = [&](auto action) {
        for (const Ref<SceneObject>& object : objects)
            if (object)
                action(*object);
    };
    forEach([](SceneObject& object) { object.m_doomed = object.m_dying = true; });
    forEach([](SceneObject& object) { object.RefreshActivity(); });
    forEach([](SceneObject& object) { object.ShutDownTree(); });
    forEach([](SceneObject& object) {
        // Unlink takes the object out of its owner's list, and burying it keeps its memory until
        // the end of DestroyDoomed.
        Runtime::Use<SceneList>().Bury(object.Unlink());
        object.ExpireTree();
    });
}

void SceneObject::ShutDownTree() {
    // A list made beforehand, since shutting down may change the tree that is being walked.
    std::vector<Ref<Component>> components;
    CollectComponents(components);
    // An earlier component may have rescued a later one by moving its object out of the tree.
    for (const Ref<Component>& component : components)
        if (component && component->Owner().IsWithin(*this))
            component->ShutDown();
}

// Runs after all shutting down. The object itself expires last, after its components, children and
// transform.
void SceneObject::ExpireTree() {
    for (Component& component : Components())
        component.Expire();
    for (SceneObject& child : Children())
        child.ExpireTree();
    m_transform.Expire();
    Expire();
}

} // namespace Platform
