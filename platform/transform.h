// platform/transform.h: position, rotation and scale of a game object and its place in the hierarchy.
// A parent owns its children; a root object is owned by its scene. World values are derived from the chain
// of local values on each read.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"

class GameObject;
class Transform;
struct SceneData;

// Told of changes to transforms that have watched components at or below them (the physics world's colliders,
// bodies and wheels): a move once, until the watcher takes the report back (TakeMoveReport); a new parent or a new
// scale, and a new layer of an object, every time.
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& transform) = 0;
    virtual void HierarchyChanged(Transform& transform) = 0;
    virtual void LayerChanged(GameObject& object) = 0;
    virtual void TransformGone(Transform& transform) = 0;   // destroyed with its move report pending

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& object);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    Transform* parent() const { return parentTransform; }
    Transform& root();
    // Keeps the world pose when worldPositionStays, else keeps the local values. nullptr moves the object to
    // the root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& value)
    {
        localPos = value;
        Moved();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& value)
    {
        localRot = value.normalized();
        Reoriented();
    }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees)
    {
        localRot = Quaternion::Euler(degrees);
        Reoriented();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    // The local values SetPosition and SetRotation store for a world pose.
    Vector3 LocalPositionFor(const Vector3& world) const;
    Quaternion LocalRotationFor(const Quaternion& world) const;
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    void Translate(const Vector3& offset, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;         // rotation only
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;            // rotation and scale
    Vector3 InverseTransformVector(const Vector3& world) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    // Changes whenever localToWorldMatrix() may have changed (the transform or one above it moved, scaled or
    // changed parent), so that what is worked out from it can be kept until then.
    std::uint32_t worldMatrixVersion() const { return worldVersion; }

    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // The engine's transform watcher counts its components on this transform and below: `all` of them, and
    // `moves`, those whose place it follows through move reports. Added up the chain to the root.
    void AddWatched(int all, int moves);
    int watchedBelow() const { return watchedAll; }
    int moveWatchedBelow() const { return watchedMoves; }
    void TakeMoveReport() { moveReported = false; }
    // Set while the render world's grid of still renderers holds one on this transform: its moves, and changes
    // of its object's components or mesh, are then reported to the render world.
    void WatchRendererBounds(bool value) { rendererBoundsWatched = value; }
    void ReportRendererChange() const
    {
        if (rendererBoundsWatched) ReportRendererChangeNow();
    }
    // Set on the transform of a UI rectangle, whose local position the UI layout reads: its moves (not its turns
    // or scalings) are then counted as layout changes.
    void WatchLayout() { layoutWatched = true; }
    // Stamps the root of this transform's tree with a new value, unique in the process: something the UI layout
    // of that tree reads has changed (a move of a UI rectangle, children, components, activation, a setting).
    void NoteLayoutChange();
    // The last stamp given to this transform as a root; 0 when none was.
    std::uint64_t layoutStamp() const { return layoutChangeStamp; }

private:
    friend class Engine;
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> TakeOut();   // out of its parent's children or its scene's roots
    static void SetSceneOfTree(GameObject& object, SceneData* scene);
    void Moved()
    {
        Reoriented();
        if (layoutWatched) NoteLayoutChange();
    }
    // A new local rotation or scale alone: the UI layout reads neither, so the layout stamp stays.
    void Reoriented()
    {
        if (WorldKnown()) ForgetWorldMatrices();
        if (worldPositionKnown || positionKnownBelow) ForgetPositions();
        if (watchedMoves > 0 && !moveReported) ReportMove();
    }
    void ReportMove();
    void ReportRendererChangeNow() const;
    // A known world matrix or rotation implies known ones all the way up, so a transform with neither known has
    // none known below it.
    void ForgetWorldMatrices();
    bool WorldKnown() const { return worldMatrixKnown || worldRotationKnown; }
    // A kept world position marks every transform above it (positionKnownBelow), so that a change anywhere
    // above reaches it.
    void ForgetPositions();
    TransformWatcher* Watcher() const;

    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::uint32_t worldVersion = 0;
    std::uint64_t layoutChangeStamp = 0;
    Vector3 localPos{};
    Quaternion localRot{};
    Vector3 localScl{1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<GameObject>> children;
    int watchedAll = 0;
    int watchedMoves = 0;
    bool moveReported = false;
    bool rendererBoundsWatched = false;
    bool layoutWatched = false;
    mutable bool worldMatrixKnown = false;
    mutable Matrix4x4 worldMatrix;   // localToWorldMatrix() as last worked out, while worldMatrixKnown
    mutable bool worldRotationKnown = false;
    mutable Quaternion worldRot;   // rotation() as last worked out, while worldRotationKnown
    mutable bool worldPositionKnown = false;
    mutable bool positionKnownBelow = false;
    mutable Vector3 worldPos;   // position() as last worked out, while worldPositionKnown
};
