/*
 * Checks the 4x4 matrix against the vector and quaternion types it has to agree with. A position,
 * a rotation and an uneven scale are built into one matrix, which is then applied, inverted and
 * read back. The projection tests fix the conventions a renderer depends on: the camera looks down
 * -z, and depth runs from -1 to 1. Matrices that can't be formed or inverted come back as all
 * zeros.
 */
#include <gtest/gtest.h>

#include "math_expect.h"

namespace {

const Vector3 kPosition(1.0f, -2.0f, 3.5f);
const Quaternion kRotation = Quaternion::Euler(30.0f, 45.0f, -10.0f);
// The three factors differ, so swapped axes or scaling after the rotation would change the
// results.
const Vector3 kScale(2.0f, 0.5f, 3.0f);

}   // namespace

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves)
{
    const Matrix4x4 trs = Matrix4x4::TRS(kPosition, kRotation, kScale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -4.0f, 2.0f}};
    for (const Vector3& p : points) {
        ExpectNear(trs.MultiplyPoint3x4(p), kRotation * Vector3::Scale(p, kScale) + kPosition, 1e-5f);
        // MultiplyPoint also divides by w. The last row here is (0, 0, 0, 1), so w is 1 and both
        // calls agree.
        ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-5f);
        // A direction ignores the translation, so no position is added.
        ExpectNear(trs.MultiplyVector(p), kRotation * Vector3::Scale(p, kScale), 1e-5f);
    }
    // Column-major storage: the translation is the last column, m[12..14].
    EXPECT_EQ(trs.m[12], kPosition.x);
    // The arguments are row, then column: row 1 of the last column is the y translation.
    EXPECT_EQ(trs(1, 3), kPosition.y);
    ExpectNear(trs.GetPosition(), kPosition);
    // A rotation has determinant 1, which leaves the product of the scales, 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.determinant(), kScale.x * kScale.y * kScale.z, 1e-4f);
}

TEST(Matrix4x4, InverseUndoesTrs)
{
    const Matrix4x4 trs = Matrix4x4::TRS(kPosition, kRotation, kScale);
    const Matrix4x4 inverse = trs.inverse();
    EXPECT_TRUE(inverse * trs == Matrix4x4::identity());
    EXPECT_TRUE(trs * inverse == Matrix4x4::identity());
    ExpectNear(inverse.MultiplyPoint(trs.MultiplyPoint({5, 6, 7})), {5, 6, 7}, 1e-4f);
    // Flattening y loses information and can't be undone.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse().Equals(Matrix4x4::zero()));   // singular
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(trs.isIdentity());
}

TEST(Matrix4x4, ReadsBackRotationAndScale)
{
    const Matrix4x4 trs = Matrix4x4::TRS(kPosition, kRotation, kScale);
    ExpectSameRotation(trs.rotation(), kRotation);
    ExpectNear(trs.lossyScale(), kScale, 1e-5f);
    // Mirroring makes the determinant negative, here -2, which no rotation can do. The minus sign
    // has to go into the scale for the rotation to read back unchanged.
    const Matrix4x4 mirrored = Matrix4x4::TRS(kPosition, kRotation, {-2.0f, 1.0f, 1.0f});
    ExpectNear(mirrored.lossyScale(), {-2.0f, 1.0f, 1.0f}, 1e-5f);
    ExpectSameRotation(mirrored.rotation(), kRotation);
}

TEST(Matrix4x4, RowsColumnsAndTranspose)
{
    Matrix4x4 m = Matrix4x4::identity();
    m.SetColumn(3, {7, 8, 9, 1});
    // Set after the column, so the corner they share goes from 7 to 4.
    m.SetRow(0, {1, 2, 3, 4});
    EXPECT_TRUE(m.GetColumn(3).Equals({4, 8, 9, 1}));
    EXPECT_TRUE(m.GetRow(0).Equals({1, 2, 3, 4}));
    EXPECT_TRUE(m.transpose().GetColumn(0).Equals({1, 2, 3, 4}));
    const Vector4 v = m * Vector4(1, 1, 1, 1);
    // Each row times a vector of ones is that row's sum, such as 1 + 2 + 3 + 4 = 10 for the first.
    EXPECT_TRUE(v.Equals({10, 9, 10, 1}));
}

TEST(Matrix4x4, PerspectiveMapsTheDepthRangeToMinusOneToOne)
{
    const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    ExpectNear(projection.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f);     // near plane, looking down -z
    ExpectNear(projection.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f);    // far plane
    ExpectNear(projection.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-5f);     // top right corner at 90 degrees, 2:1
    // This entry copies -z into w, so the divide by w makes distant things smaller.
    EXPECT_EQ(projection(3, 2), -1.0f);

    // Near and far are distances ahead of the camera, so z = -0.5 maps to -1 and z = -10.5 to 1.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
    ExpectNear(ortho.MultiplyPoint({4, -2, -0.5f}), {1, -1, -1}, 1e-5f);
    ExpectNear(ortho.MultiplyPoint({-4, 2, -10.5f}), {-1, 1, 1}, 1e-5f);

    // Degenerate volumes must not fill a renderer's matrices with NaN.
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 1.0f, 0.0f, 0.0f).Equals(Matrix4x4::zero()));
    // A zero angle gives a view of no height, and equal left and right edges below give one of no
    // width; both would divide by zero.
    EXPECT_TRUE(Matrix4x4::Perspective(0.0f, 1.0f, 0.1f, 10.0f).Equals(Matrix4x4::zero()));
    EXPECT_TRUE(Matrix4x4::Ortho(1, 1, -1, 1, 0, 1).Equals(Matrix4x4::zero()));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget)
{
    // This places an object in the world and is not a view matrix: the object's +z points at the
    // target, so 2 units ahead of (1, 1, 1) is (1, 1, 3).
    const Matrix4x4 look = Matrix4x4::LookAt({1, 1, 1}, {1, 1, 5}, Vector3::up());
    ExpectNear(look.MultiplyPoint({0, 0, 2}), {1, 1, 3});
    const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {-3, 0, 0}, Vector3::up());
    ExpectNear(side.MultiplyVector(Vector3::forward()), Vector3::left());
    ExpectNear(side.MultiplyVector(Vector3::up()), Vector3::up());
}

TEST(Matrix4x4, TextHasFourTabSeparatedRows)
{
    // Rows are written top to bottom, and the last one ends in a line break too.
    EXPECT_EQ(Matrix4x4::identity().ToString(2), "1.00\t0.00\t0.00\t0.00\n0.00\t1.00\t0.00\t0.00\n"
                                                 "0.00\t0.00\t1.00\t0.00\n0.00\t0.00\t0.00\t1.00\n");
}
