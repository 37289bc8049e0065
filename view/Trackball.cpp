/*
 * Turns a mouse drag into a rotation, chains such rotations and expands the result into a matrix.
 * The drag's end points are lifted onto a surface; their cross product gives the axis and their
 * distance the angle. Sums run in double, and the roundings to float in between affect the last
 * bits of the result. No state is kept between calls, so the caller holds the running rotation.
 */
#include "Trackball.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The constants keep the exact values of a trackball of single-precision radius
// 0.8, so that drags turn the scene by the same amounts to the last bit.
const double switchDistance = std::bit_cast<double>(std::uint64_t{0x3FE21A185685E91F}); // r·√½
const float sphereRadiusSquared = std::bit_cast<float>(std::uint32_t{0x3F23D70B}); // r·r in float
const float sheetNumerator = std::bit_cast<float>(std::uint32_t{0x3EA3D6CD}); // just below r²/2
constexpr double angleScale = 0.625; // 1 / (2r)
constexpr double axisFloor = 1e-9;
constexpr double lengthFloor = 1e-9;

// Height of a point on the ball near the centre, on the hyperbolic sheet beyond.
double surfaceHeight(float x, float y)
{
    const double distance = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    // Both surfaces are about 0.566 high at this distance, so a drag across the seam does not
    // jump. The test also keeps the division below away from zero.
    if (distance < switchDistance) {
        return std::sqrt(sphereRadiusSquared - distance * distance);
    }
    return sheetNumerator / distance;
}

float roundedDifference(float a, float b)
{
    return static_cast<float>(static_cast<double>(a) - b);
}

} // namespace

Quaternion trackballRotation(float p1x, float p1y, float p2x, float p2y)
{
    if (p1x == p2x && p1y == p2y) {
        return identityRotation;
    }
    const double z1 = surfaceHeight(p1x, p1y);
    const double z2 = surfaceHeight(p2x, p2y);

    // The axis is the second surface point crossed with the first.
    float ax = static_cast<float>(p2y * z1 - z2 * p1y);
    float ay = static_cast<float>(z2 * p1x - z1 * p2x);
    float az = static_cast<float>(static_cast<double>(p2x) * p1y - static_cast<double>(p1x) * p2y);

    const double dx = roundedDifference(p1x, p2x);
    const double dy = roundedDifference(p1y, p2y);
    const double dz = z1 - z2;
    // Half the turn has the sine chord / (2r). From (0, 0) to (0.4, 0) the heights are 0.8 and
    // 0.693, the chord 0.414 and the sine 0.259: a turn of 30 degrees.
    const double chord = angleScale * std::sqrt(dz * dz + dy * dy + dx * dx);
    // Off the ball the chord can exceed 2r: (-1, 0) to (1, 0) gives 1.25, where asin would return
    // NaN. Clamped, it is a half turn.
    const float halfAngleSine = static_cast<float>(std::clamp(chord, -1.0, 1.0));
    const double angle = 2.0 * std::asin(static_cast<double>(halfAngleSine));

    const double axisLength = std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(ay) * ay
        + static_cast<double>(az) * az);
    // Nearly equal points leave an axis too short to divide by; it stays tiny and the result is
    // close to no rotation.
    if (axisLength >= axisFloor) {
        const double inverse = 1.0 / axisLength;
        ax = static_cast<float>(ax * inverse);
        ay = static_cast<float>(ay * inverse);
        az = static_cast<float>(az * inverse);
    }
    const double sine = std::sin(angle * 0.5);
    return {static_cast<float>(ax * sine), static_cast<float>(ay * sine), static_cast<float>(az * sine),
        static_cast<float>(std::cos(angle * 0.5))};
}

void composeRotations(const Quaternion& a, const Quaternion& b, Quaternion& result)
{
    // Copying both inputs first is what lets result alias a or b.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    result = {
        static_cast<float>(bw * ax + aw * bx + (by * az - bz * ay)),
        static_cast<float>(bw * ay + aw * by + (bz * ax - bx * az)),
        static_cast<float>(bw * az + aw * bz + (bx * ay - by * ax)),
        static_cast<float>(aw * bw - (ax * bx + ay * by + az * bz)),
    };
    // Keeps rounding errors from building up over a long chain of drags.
    normalizeQuaternion(result);
}

void normalizeQuaternion(Quaternion& q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < lengthFloor) {
        return;
    }
    const double inverse = 1.0 / length;
    q = {static_cast<float>(x * inverse), static_cast<float>(y * inverse), static_cast<float>(z * inverse),
        static_cast<float>(w * inverse)};
}

// q must have unit length, or the entries also scale and skew the scene. For the 30 degree drag
// above, m[8] is 0.5 and m[10] 0.866, which carries the front point (0, 0, 0.8) to (0.4, 0,
// 0.693), under the mouse.
void rotationMatrix(Matrix4& m, const Quaternion& q)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const auto entry = [](double value) { return static_cast<float>(value); };
    m = {
        entry(1 - 2 * (y * y + z * z)), entry(2 * (x * y - z * w)), entry(2 * (x * z + y * w)), 0.0f,
        entry(2 * (x * y + z * w)), entry(1 - 2 * (x * x + z * z)), entry(2 * (y * z - x * w)), 0.0f,
        entry(2 * (x * z - y * w)), entry(2 * (y * z + x * w)), entry(1 - 2 * (x * x + y * y)), 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
}
