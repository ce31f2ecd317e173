// Game math over GLM: left-handed, Y up, Z forward, degrees, quaternions (x, y, z, w).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace gn {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Channels are plain floats and are not limited to 0..1 here. The default is opaque white, and
// equality is exact on all four channels.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a Lerp from here moves the colour channels as well as alpha: halfway
    // to White is 0.5 in all four.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
// Multiply by this before calling the standard trigonometric functions, which take radians.
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest normal float, far below the rounding step near 1, so adding it to ordinary values
// changes nothing. It is not a general comparison tolerance; Approximately scales its own.
inline constexpr float Epsilon = 1.17549435e-38f;
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);
// Extrapolates when t leaves 0..1: from 0 to 10 at 1.5 this gives 15, where Lerp stops at 10.
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// velocity is both read and written: keep one variable per smoothed value, start it at 0 for a
// value at rest and pass it back on each step. smoothTime and deltaTime must use the same time
// unit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
bool Approximately(float a, float b);
float Sign(float v);  // 1 for zero and positive
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero for tiny vectors
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Scale(const Vector3& a, const Vector3& b);
// The turn limit is in radians, unlike the degrees of Quat::RotateTowards; maxMagnitude is the
// most the length may change in one call.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);
}  // namespace Vec3

namespace Vec2 {
inline constexpr Vector2 zero{0, 0};
inline constexpr Vector2 one{1, 1};
float Magnitude(const Vector2& v);
Vector2 Normalized(const Vector2& v);
float Distance(const Vector2& a, const Vector2& b);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
}  // namespace Vec2

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};  // glm order: w, x, y, z
// Euler order: rotate about Z, then X, then Y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);  // degrees in 0..360
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Turns +Z onto forward and brings +Y as near to up as that allows. Neither argument has to be
// unit length, and a zero forward gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
// Blends the components and normalises the result, so the turning speed is not quite even over t
// as it is with Slerp.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Degrees from 0 to 180, with q and -q counted as the same rotation.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Normalize(const Quaternion& q);
float Dot(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

// Points are scaled, then rotated, then moved: with scale 2, a 90 degree turn about Y and position
// (5, 0, 0), the point (0, 0, 1) goes to (0, 0, 2), then (2, 0, 0), then (7, 0, 0).
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace gn
