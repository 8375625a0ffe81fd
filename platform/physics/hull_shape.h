#pragma once
// A convex hull whose support search takes eight points at a time (four where the processor has no AVX). Bullet's hull answers a support query inside
// its shape switch, one point after another; this shape carries the custom polyhedral type, so that switch hands
// the query to the virtual search below. It returns the very point Bullet's loop returns: the first point of the
// largest dot product, each dot computed with the same float operations in the same order. Private to
// platform/physics, like world_core.h.

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

namespace physics_detail {

class HullShape final : public btConvexHullShape {
public:
    explicit HullShape(const std::vector<btVector3>& points);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;

    // Searches four points at a time, as on a processor without AVX.
    void UseNarrowSearch();

    // The points the search walks: each distinct point once, in the order of its first appearance, padded with
    // copies of the first to a whole number of eights.
    std::size_t searchedPoints() const { return xs.size(); }

private:
    std::vector<float> xs, ys, zs;
    bool wide = false;
};

}   // namespace physics_detail
