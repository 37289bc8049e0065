#pragma once

#include <array>

// A rotation as a unit quaternion: vector part (x, y, z), scalar part w.
struct Quaternion {
    float x;
    float y;
    float z;
    float w;

    bool operator==(const Quaternion&) const = default;
};

inline constexpr Quaternion identityRotation{0.0f, 0.0f, 0.0f, 1.0f};

// A 4×4 matrix in the column-major layout of the fixed-function matrix stack.
using Matrix4 = std::array<float, 16>;

// The rotation for a mouse drag from p1 to p2 on a virtual trackball of radius
// 0.8. Points are in normalised window coordinates: x from -1 (left) to +1
// (right), y from -1 (bottom) to +1 (top); points off the ball land on a
// hyperbolic sheet, so any drag gives a rotation.
Quaternion trackballRotation(float p1x, float p1y, float p2x, float p2y);

// result = b ⊗ a, normalised: rotation a applied after b, in eye space. The
// result may alias either argument.
void composeRotations(const Quaternion& a, const Quaternion& b, Quaternion& result);

// Scales q to unit length; leaves a (near) zero quaternion alone.
void normalizeQuaternion(Quaternion& q);

// The matrix that turns the scene so that its front follows the mouse: the
// transpose of the matrix conventionally associated with q.
void rotationMatrix(Matrix4& m, const Quaternion& q);
