// Matrix4x4: building transforms and projections, products, inversion and read-back.
#include "platform/math/basis.h"
#include "platform/math/fixed_text.h"

namespace {

// Builds, multiplies, inverts and takes apart 4x4 matrices that act on column vectors. Elements
// are stored column by column, so row r of column c is m[r + 4 * c], and the translation sits in
// m[12] to m[14]. The builders write just the entries they need and rely on a new Matrix4x4 being
// zero elsewhere. Translate, Rotate, Scale and LookAt go through TRS; inverse and determinant
// share ComputeAdjugate; rotation depends on the sign choice made in lossyScale. Row and column
// access by index passes through ClampIndex.
int ClampIndex(int index)
{
    if (index >= 0 && index < 4) return index;
    MathIndexOutOfRange(index, 4);
    // -1 becomes 0 and 7 becomes 3, which keeps the callers inside the 16 elements.
    return index < 0 ? 0 : 3;
}

// Determinant of the upper-left 3x3 block: its sign says whether the matrix mirrors.
double Determinant3x3(const Matrix4x4& a)
{
    // Copied to double so that the products lose less to rounding. The fourth row and column are
    // left out, so translation has no influence on the sign.
    const double a00 = a(0, 0), a01 = a(0, 1), a02 = a(0, 2);
    const double a10 = a(1, 0), a11 = a(1, 1), a12 = a(1, 2);
    const double a20 = a(2, 0), a21 = a(2, 1), a22 = a(2, 2);
    return a00 * (a11 * a22 - a12 * a21) - a01 * (a10 * a22 - a12 * a20) + a02 * (a10 * a21 - a11 * a20);
}

// The 16 cofactors (as the adjugate, already transposed) and the determinant, in double.
struct Adjugate {
    // Same layout as Matrix4x4::m, which lets inverse divide the two index by index.
    double values[16];
    double determinant;
};

Adjugate ComputeAdjugate(const Matrix4x4& matrix)
{
    double a[16];
    // Widened before multiplying: the cofactors subtract products that may nearly cancel, and
    // float would lose more digits there.
    for (int i = 0; i < 16; ++i) a[i] = matrix.m[i];
    Adjugate r{};
    double* inv = r.values;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    // Because the result is already transposed, inv[4] is the cofactor of a[1]: it uses no element
    // from row 1 or column 0. The other entries follow the same pattern with alternating signs.
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expansion along the first column, reusing the cofactors above. For a scale of (2, 3, 4),
    // inv[0] is 12, the other terms are 0 and the determinant is 24.
    r.determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return r;
}

}   // namespace

// A point is scaled first, then rotated, then moved. The rotation must have unit length, or its
// length leaks into the scale.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x * 2.0f, yy = y * y * 2.0f, zz = z * z * 2.0f;
    const float xy = x * y * 2.0f, xz = x * z * 2.0f, yz = y * z * 2.0f;
    const float wx = w * x * 2.0f, wy = w * y * 2.0f, wz = w * z * 2.0f;
    Matrix4x4 r;
    // The first three columns are the rotated axes, stretched by their scale. A quarter turn about
    // z (z = w = 0.7071) gives zz = 1 and wz = 1, so m[0] is 0 and m[1] is scale.x: the x axis now
    // points along y.
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) { return TRS(vector, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS({}, rotation, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(const Vector3& vector) { return TRS({}, Quaternion::identity(), vector); }

// fov is the full vertical angle in degrees. The view looks down negative z, and depths from zNear
// to zFar end up in -1..1 after the division by w.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    // 90 degrees gives 1 / tan(45 degrees) = 1.
    const double f = 1.0 / std::tan(fov * kDegToRad * 0.5);
    const double depth = static_cast<double>(zNear) - zFar;
    // Keeps the divisions below from producing infinities; a fov of 0 makes f infinite and lands
    // here too.
    if (depth == 0.0 || aspect == 0.0f || !std::isfinite(f)) return zero();   // no volume to project
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    // With zNear 1 and zFar 3 the two entries are -2 and -3: z = -1 gives 2 - 3 = -1 over w = 1,
    // and z = -3 gives 6 - 3 = 3 over w = 3, thus -1 and 1.
    r(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    // Copies -z into w, which makes distant things smaller once x and y are divided by it.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(top) - bottom;
    const double depth = static_cast<double>(zFar) - zNear;
    if (width == 0.0 || height == 0.0 || depth == 0.0) return zero();   // no volume to project
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(2.0 / width);
    r(1, 1) = static_cast<float>(2.0 / height);
    // The minus sign is there because the view looks down negative z, as in Perspective.
    r(2, 2) = static_cast<float>(-2.0 / depth);
    // Moves the middle of the range to 0: left 0 and right 10 give a scale of 0.2 and an offset of
    // -1, so 0 maps to -1 and 10 to 1.
    r(0, 3) = static_cast<float>(-(static_cast<double>(right) + left) / width);
    r(1, 3) = static_cast<float>(-(static_cast<double>(top) + bottom) / height);
    r(2, 3) = static_cast<float>(-(static_cast<double>(zFar) + zNear) / depth);
    r(3, 3) = 1.0f;
    return r;
}

// Yields the transform of an object standing at from and turned towards to, going from its local
// space to the world; it is not a view matrix, which would be the inverse.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::inverse() const
{
    const Adjugate adjugate = ComputeAdjugate(*this);
    // Just an exact 0 counts as singular, and the zero matrix tells the caller so. An almost
    // singular matrix is still divided and may hold very large values.
    if (adjugate.determinant == 0.0) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adjugate.values[i] / adjugate.determinant);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
    }
    return r;
}

float Matrix4x4::determinant() const { return static_cast<float>(ComputeAdjugate(*this).determinant); }

// Exact comparison, so a product such as a matrix times its inverse may fail this through rounding
// alone.
bool Matrix4x4::isIdentity() const { return Equals(identity()); }

Vector3 Matrix4x4::lossyScale() const
{
    // The lengths of the three axis columns. Shear is not represented, so a parent chain mixing
    // rotation with uneven scale is described just approximately.
    const Vector3 scale(Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
                        Vector3(m[8], m[9], m[10]).magnitude());
    // The lengths cannot tell which axis was mirrored, so the sign goes to x: a scale of (1, -2,
    // 1) reads back as (-1, 2, 1).
    return Determinant3x3(*this) < 0.0 ? Vector3(-scale.x, scale.y, scale.z) : scale;
}

Quaternion Matrix4x4::rotation() const
{
    const Vector3 scale = lossyScale();
    // A collapsed axis has no direction to recover. x needs fabs because lossyScale may make it
    // negative, while y and z are plain lengths.
    if (std::fabs(scale.x) < 1e-12f || scale.y < 1e-12f || scale.z < 1e-12f) return Quaternion::identity();
    // Dividing by a negative scale.x flips the x axis back, leaving a basis without mirroring,
    // which a quaternion can represent.
    return QuaternionFromBasis(Vector3(m[0], m[1], m[2]) / scale.x, Vector3(m[4], m[5], m[6]) / scale.y,
                               Vector3(m[8], m[9], m[10]) / scale.z);
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    const int c = ClampIndex(index) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    const int c = ClampIndex(index) * 4;
    m[c] = column.x;
    m[c + 1] = column.y;
    m[c + 2] = column.z;
    m[c + 3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const
{
    const int r = ClampIndex(index);
    // Neighbours in a row are four elements apart, as columns are stored one after another.
    return {m[r], m[r + 4], m[r + 8], m[r + 12]};
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    const int r = ClampIndex(index);
    m[r] = row.x;
    m[r + 4] = row.y;
    m[r + 8] = row.z;
    m[r + 12] = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const
{
    const Vector3 affine = MultiplyPoint3x4(point);
    // The bottom row gives w. For a matrix from TRS it is 1 and the division changes nothing; for
    // one from Perspective it is -z.
    const float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    // w = 0 has no finite image, so the undivided result is returned.
    if (w == 0.0f) return affine;
    return affine / w;
}

// Skips the bottom row, so it matches MultiplyPoint as long as that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const
{
    return MultiplyVector(point) + Vector3(m[12], m[13], m[14]);
}

// Ignores translation, as suits directions and offsets. Scale still applies, so a unit vector may
// come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const
{
    return {m[0] * vector.x + m[4] * vector.y + m[8] * vector.z, m[1] * vector.x + m[5] * vector.y + m[9] * vector.z,
            m[2] * vector.x + m[6] * vector.y + m[10] * vector.z};
}

// Exact, element by element: a matrix holding a NaN does not even equal itself.
bool Matrix4x4::Equals(const Matrix4x4& other) const
{
    for (int i = 0; i < 16; ++i) {
        if (m[i] != other.m[i]) return false;
    }
    return true;
}

std::string Matrix4x4::ToString(int decimals) const
{
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            text += FormatFixed((*this)(row, column), decimals);
            // Tabs separate the columns, and the last row ends with a newline as well.
            text += column < 3 ? '\t' : '\n';
        }
    }
    return text;
}

// The product applies b first and then a, so swapping the operands generally changes the result.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
        }
    }
    return r;
}

// Keeps w in the result and does not divide by it, unlike MultiplyPoint.
Vector4 operator*(const Matrix4x4& a, const Vector4& v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int column = 0; column < 4; ++column) {
        // Leaves the comparison to Vector4, whereas Equals compares the raw floats.
        if (a.GetColumn(column) != b.GetColumn(column)) return false;
    }
    return true;
}
