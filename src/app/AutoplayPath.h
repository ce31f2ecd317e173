// How the bot's walking skills find their way: a navigation path to a target, asked for
// again when the target has moved, every so many frames, or once its last corner is
// passed; corners within reach on the ground plane are passed. Beside it, the two bits
// of ground-plane arithmetic every walking skill steers by.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace gn::app {

// A direction or point on the ground plane (its height dropped).
inline Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Degrees to turn from `forward` to face `towards`, in -180..180 (positive: right).
inline float YawTo(const Vector3& forward, const Vector3& towards) {
    float d = (std::atan2(towards.x, towards.z) - std::atan2(forward.x, forward.z)) * 57.29578f;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

class AutoplayPath {
public:
    struct Habits {
        // A target that moved farther than this from the one the path leads to asks for a
        // new path; 0: only the frame count and the path's end do.
        float retarget = 1.0f;
        int repathFrames = 45;
        // A corner nearer than this is passed.
        float reach = 1.0f;
        // Off the mesh (no path found), the target itself is the one corner.
        bool straightOffMesh = false;
    };

    explicit AutoplayPath(Habits habits) : habits_(habits) {}

    // The corner to head for now, or null past the path's end or with no path.
    const Vector3* Next(const Vector3& me, const Vector3& target);
    // Takes a path already asked for elsewhere, from its first corner.
    void Set(std::vector<Vector3> corners);
    // Forgets the path: the next step asks for a new one.
    void Clear() { path_.clear(); }

private:
    Habits habits_;
    std::vector<Vector3> path_;
    size_t corner_ = 0;
    Vector3 pathTarget_{1e9f};
    int repath_ = 0;
};

}  // namespace gn::app
