/*
 * Implements the colour, scalar, vector, quaternion and matrix helpers on top of GLM. The Mathf
 * functions are the base from which the vector and quaternion code takes its clamping, stepping
 * and unit conversion. The Normalized functions return an exact zero vector for tiny input, and
 * AngleAxis, LookRotation and FromToRotation test for that to fall back to identity. Nothing is
 * kept between calls; the running velocity of SmoothDamp lives with the caller.
 */
#include "platform/Math.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace gn {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {
// NaN fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75. Equal ends give 0
// instead of a division by zero.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the last step land exactly, with no overshoot. A negative
    // maxDelta moves away from the target: 0 towards 10 by -1 gives -1.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// floor rounds down, so negative input wraps too: -30 over 360 gives 330. The clamp catches
// rounding that would slip just outside the range. length must be positive.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length into a triangle: for length 3, t = 4 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Wraps the difference to 0..360, then takes the shorter way round: 350 to 10 gives 20, and 10 to
// 350 gives 340 - 360 = -20. A half turn comes out as +180.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps towards an unwrapped target, so the result may leave 0..360: 350 towards 30 by 15
    // gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}
float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}
// The cubic 3t^2 - 2t^3 has zero slope at both ends, which eases in and out; t = 0.25 gives a
// weight of 0.15625.
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Follows a critically damped spring, with a rational approximation of e^-x as the decay. The gap
// is limited to maxSpeed * smoothTime, for example 10 * 0.5 = 5, and the spring then aims at that
// nearer point. The floor on smoothTime keeps omega finite.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Compares with the real target, not the limited one. An overshooting step is pinned to it and
    // velocity becomes 0; the deltaTime test avoids 0 / 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
// The tolerance grows with the larger value, about 0.001 near 1000. Against zero only the tiny
// Epsilon term is left, so that comparison is practically exact.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// value must fit an int.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    // The zero test matters when maxDelta is negative; without it, equal points would divide by
    // zero below.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m2 = SqrMagnitude(v);
    if (m2 > maxLength * maxLength) return v / std::sqrt(m2) * maxLength;
    return v;
}
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}
// The sign tells whether the turn runs along or against axis: forward to right about up has the
// cross product (0, 1, 0) and gives +90. A zero product counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    Vector3 c = Cross(from, to);
    float sign = Mathf::Sign(Dot(axis, c));
    return angle * sign;
}
// Dividing by the squared length lets normal have any length: (1, 2, 3) with normal (0, 2, 0)
// loses 4 / 4 of it and gives (1, 0, 3).
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float n2 = SqrMagnitude(normal);
    if (n2 < 1e-15f) return v;
    return v - normal * (Dot(v, normal) / n2);
}
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
// Turns the direction and changes the length separately. A 90 degree gap with a 30 degree limit
// takes a third of the full rotation. Without a usable direction at either end it moves in a
// straight line instead.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude) {
    float curMag = Magnitude(current), tgtMag = Magnitude(target);
    if (curMag < 1e-6f || tgtMag < 1e-6f) return MoveTowards(current, target, maxMagnitude);
    Vector3 a = current / curMag, b = target / tgtMag;
    float angle = std::acos(Mathf::Clamp(Dot(a, b), -1.0f, 1.0f));
    float mag = Mathf::MoveTowards(curMag, tgtMag, maxMagnitude);
    if (angle < 1e-6f) return b * mag;
    float t = std::min(1.0f, maxRadians / angle);
    Quaternion q = glm::slerp(Quaternion(1, 0, 0, 0), glm::rotation(a, b), t);
    return (q * a) * mag;
}
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}
}  // namespace Vec3

namespace Vec2 {
float Magnitude(const Vector2& v) { return std::sqrt(glm::dot(v, v)); }
Vector2 Normalized(const Vector2& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector2(0.0f);
}
float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength ? v / m * maxLength : v;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
}  // namespace Vec2

namespace Quat {
// The right-hand factor of a quaternion product acts first. EulerAngles assumes this very order,
// so the two must change together.
Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

// fmod keeps the sign, so -30 becomes 330. Values just under 360 snap to 0, so a tiny negative
// angle does not read as almost a full turn.
static float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix elements for R = Ry * Rx * Rz.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, col 2 = -sin(x)
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Away from the poles cos(x) is positive and cancels inside both atan2 calls. Within about 0.8
    // degrees of straight up or down, y and z turn about nearly the same axis, so the other branch
    // sets z to 0 and gives y the whole turn.
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vector3(0.0f)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}
Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Vec3::Normalized(forwardIn);
    if (f == Vector3(0.0f)) return identity;
    Vector3 r = Vec3::Cross(upIn, f);
    if (Vec3::SqrMagnitude(r) < 1e-12f) {
        // Looking straight along the up axis: pick any right vector.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = Vec3::Normalized(r);
    // f and r are perpendicular unit vectors, so u is already unit length. This holds only because
    // r was normalised first.
    Vector3 u = Vec3::Cross(f, r);
    glm::mat3 m(r, u, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return identity;
    return glm::rotation(a, b);
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way and keeps the blend away from zero length.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                     a.z + (bb.z - a.z) * t));
}
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Differences below roughly 0.16 degrees count as 0, which makes RotateTowards finish on the
    // exact target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Normalize(const Quaternion& q) {
    float len = std::sqrt(glm::dot(q, q));
    if (len < 1e-12f) return identity;
    return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}
float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
}  // namespace Quat

// Scaling the rotation's columns applies scale along the object's own axes, before rotation. The
// translation goes in the fourth column, and rotation should be unit length.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace gn
