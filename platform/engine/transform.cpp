/*
 * Places objects in a tree by local position, rotation and scale, and works out world values
 * through the chain of parents. World positions, rotations and matrices are computed on demand and
 * cached until a change drops them for the branch below. Reordering and reparenting move the
 * owning pointers between child lists and scene roots. Counts of watched components, kept up the
 * parent chain, let scale and parent changes skip the watcher when nothing in the branch is
 * watched.
 */
#include "platform/transform.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/engine.h"
#include "platform/rendering.h"

namespace {
// A zero scale flattens its axis and has no inverse, so that axis yields 0 instead of infinity.
float SafeInverse(float value)
{
    return value == 0.0f ? 0.0f : 1.0f / value;
}

Vector3 InverseScale(const Vector3& v, const Vector3& scale)
{
    return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y), v.z * SafeInverse(scale.z)};
}
}  // namespace

Transform::Transform(GameObject& object) : owner(&object) {}

Transform::~Transform()
{
    if (!moveReported) return;
    if (TransformWatcher* watcher = Watcher()) watcher->TransformGone(*this);
}

namespace {
std::atomic<std::uint64_t> transformLayoutStamps{0};
}  // namespace

// Stamps the root alone on behalf of the whole tree. The shared counter gives each change a new
// number, starting at 1; relaxed order is enough because only the number itself matters.
void Transform::NoteLayoutChange()
{
    root().layoutChangeStamp = transformLayoutStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

Transform& Transform::root()
{
    Transform* top = this;
    while (top->parentTransform) top = top->parentTransform;
    return *top;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &other) return true;
    }
    return false;
}

// Worked out through the chain of parents as TransformPoint does, and kept until this transform or one above it
// changes.
Vector3 Transform::position() const
{
    if (!parentTransform) return localPos;
    if (worldPositionKnown) return worldPos;
    worldPos = parentTransform->TransformPoint(localPos);
    worldPositionKnown = true;
    // Marks the ancestors so that ForgetPositions can find this cached value from above. The climb
    // may stop at a marked one, since those above it are marked too.
    for (const Transform* up = parentTransform; up && !up->positionKnownBelow; up = up->parentTransform) {
        up->positionKnownBelow = true;
    }
    return worldPos;
}

void Transform::ForgetPositions()
{
    worldPositionKnown = false;
    positionKnownBelow = false;
    for (const auto& child : children) {
        Transform& below = child->transform();
        // A child with neither a known position nor a mark has nothing cached below it, so its
        // branch is skipped.
        if (below.worldPositionKnown || below.positionKnownBelow) below.ForgetPositions();
    }
}

Vector3 Transform::LocalPositionFor(const Vector3& world) const
{
    return parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

void Transform::SetPosition(const Vector3& world)
{
    localPos = LocalPositionFor(world);
    Moved();
}

Quaternion Transform::rotation() const
{
    if (worldRotationKnown) return worldRot;
    worldRot = parentTransform ? parentTransform->rotation() * localRot : localRot;
    worldRotationKnown = true;
    return worldRot;
}

Quaternion Transform::LocalRotationFor(const Quaternion& world) const
{
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // over repeated turns.
    return (parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world).normalized();
}

void Transform::SetRotation(const Quaternion& world)
{
    localRot = LocalRotationFor(world);
    Reoriented();
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation)
{
    SetPosition(world);
    SetRotation(worldRotation);
}

void Transform::SetLocalScale(const Vector3& value)
{
    const bool changed = !value.Equals(localScl);
    localScl = value;
    Reoriented();
    if (!changed || watchedAll == 0) return;
    if (TransformWatcher* watcher = Watcher()) watcher->HierarchyChanged(*this);
}

TransformWatcher* Transform::Watcher() const
{
    return owner->engine().transformWatcher();
}

void Transform::ReportRendererChangeNow() const
{
    if (RenderWorld* world = RenderWorld::Of(owner->engine())) world->RendererChanged(*this);
}

void Transform::ReportMove()
{
    TransformWatcher* watcher = Watcher();
    if (!watcher) return;
    moveReported = true;
    watcher->TransformMoved(*this);
}

// Counts on this transform and every ancestor. Negative amounts take a branch off again, as
// SetParent does for the old parents.
void Transform::AddWatched(int all, int moves)
{
    for (Transform* at = this; at; at = at->parentTransform) {
        at->watchedAll += all;
        at->watchedMoves += moves;
    }
}

Vector3 Transform::lossyScale() const
{
    // Multiplies axis by axis and leaves rotation out: (3, 1, 1) under a parent of (2, 2, 2) gives
    // (6, 2, 2).
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

void Transform::Translate(const Vector3& offset, bool relativeToSelf)
{
    SetPosition(position() + (relativeToSelf ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf)
{
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeToSelf) {
        localRot = (localRot * delta).normalized();
        Reoriented();
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp)
{
    const Vector3 direction = worldTarget - position();
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    // Scale, then rotation, then offset: with no rotation, scale 2 and position (10, 0, 0), the
    // local point (1, 0, 0) becomes (12, 0, 0).
    const Vector3 inParent = localPos + localRot * Vector3::Scale(localScl, local);
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    // Undoes the outermost parent first, then its own offset, rotation and scale, the reverse
    // order of TransformPoint.
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    return InverseScale(Quaternion::Inverse(localRot) * (inParent - localPos), localScl);
}

Vector3 Transform::TransformDirection(const Vector3& local) const
{
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const
{
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const
{
    // Leaves out the offset but keeps the scale, so the length may change; TransformDirection
    // applies rotation alone.
    const Vector3 inParent = localRot * Vector3::Scale(localScl, local);
    return parentTransform ? parentTransform->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const
{
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformVector(world) : world;
    return InverseScale(Quaternion::Inverse(localRot) * inParent, localScl);
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    if (worldMatrixKnown) return worldMatrix;
    const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    worldMatrix = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
    worldMatrixKnown = true;
    return worldMatrix;
}

void Transform::ForgetWorldMatrices()
{
    worldMatrixKnown = false;
    worldRotationKnown = false;
    ++worldVersion;
    ReportRendererChange();
    for (const auto& child : children) {
        Transform& below = child->transform();
        // Working out a rotation or matrix fills the same cache in the ancestors first, so a child
        // with nothing cached has nothing cached below it either.
        if (below.WorldKnown()) below.ForgetWorldMatrices();
    }
}

Matrix4x4 Transform::worldToLocalMatrix() const
{
    return localToWorldMatrix().inverse();
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform();
        // Siblings may share a name, so a failed branch does not end the search: for a/b, the
        // second a is tried when the first has no b.
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A root is listed in its scene, so a transform without a parent needs an owner whose sceneData is
// set.
std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const
{
    return parentTransform ? parentTransform->children : owner->sceneData->roots;
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    NoteLayoutChange();
    auto moved = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index counts after the removal: moving B from 1 to 3 in A B C D leaves A C D, then gives
    // A C D B.
    siblings.insert(siblings.begin() + to, std::move(moved));
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

std::unique_ptr<GameObject> Transform::TakeOut()
{
    // From the back: unloading a scene takes its roots out newest first, so each is found at once.
    NoteLayoutChange();
    auto& siblings = Siblings();
    const auto at = std::find_if(siblings.rbegin(), siblings.rend(),
                                 [this](const std::unique_ptr<GameObject>& each) { return each.get() == owner; });
    std::unique_ptr<GameObject> self = std::move(*at);
    // The base of a reverse iterator lies one past its element, so stepping on first makes it
    // point at the slot just emptied.
    siblings.erase(std::next(at).base());
    return self;
}

// Each child leaves the list as it is reparented, which ends the loop. Taken from the back,
// children A B C join the scene roots as C B A.
void Transform::DetachChildren()
{
    while (!children.empty()) children.back()->transform().SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentTransform) return;
    // IsChildOf counts a transform as a child of itself, so this also refuses making it its own
    // parent.
    if (newParent && newParent->IsChildOf(*this)) {
        owner->engine().log().Error("Cannot make '" + owner->name() + "' a child of its own descendant");
        return;
    }
    // World values are read while the old parent is still in place, because they are derived
    // through it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = owner->activeInHierarchy();
    // The watched components below go along: the old ancestors no longer count them, the new ones do.
    const int all = watchedAll;
    const int moves = watchedMoves;
    if (parentTransform) parentTransform->AddWatched(-all, -moves);

    // Has to run before parentTransform changes, since Siblings uses that to pick the list to
    // search. Until the push below, self is the sole owner of the object.
    std::unique_ptr<GameObject> self = TakeOut();
    owner->engine().OnHierarchyChanged();
    if (newParent) {
        SceneData* scene = newParent->owner->sceneData;
        parentTransform = newParent;
        newParent->children.push_back(std::move(self));
        SetSceneOfTree(*owner, scene);
    } else {
        parentTransform = nullptr;
        owner->sceneData->roots.push_back(std::move(self));
    }
    // Positions cached in this branch came through the old parents, and the new ancestors carry no
    // marks for them.
    ForgetPositions();
    // TakeOut stamped the old root; this stamps the new one.
    NoteLayoutChange();
    owner->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides the new parent's scale out: a world scale of (6, 2, 2) under (2, 2, 2) becomes
        // (3, 1, 1).
        localScl = parentTransform ? InverseScale(worldScale, parentTransform->lossyScale()) : worldScale;
    }
    if (parentTransform) parentTransform->AddWatched(all, moves);
    Moved();
    if (all > 0) {
        if (TransformWatcher* watcher = Watcher()) watcher->HierarchyChanged(*this);
    }
    const bool nowActive = owner->activeInHierarchy();
    // Hooks run last, when parent, scene, placement and counts are settled, and only if the move
    // changed the effective state.
    if (nowActive != wasActive) owner->engine().OnActiveInHierarchyChanged(*owner, nowActive);
}

void Transform::SetSceneOfTree(GameObject& object, SceneData* scene)
{
    object.VisitHierarchy(true, [scene](const GameObject& each) {
        const_cast<GameObject&>(each).sceneData = scene;
        return true;
    });
}
