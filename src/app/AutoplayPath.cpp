/*
 * Keeps a list of corners and an index into it: Next refills a stale list, then moves the index
 * past corners already reached, while Set puts in a ready list.
 */
#include "app/AutoplayPath.h"

#include <utility>

#include "platform/navigation/NavMesh.h"

namespace gn::app {

const Vector3* AutoplayPath::Next(const Vector3& me, const Vector3& target) {
    bool moved = habits_.retarget > 0.0f && Vec3::Distance(target, pathTarget_) > habits_.retarget;
    if (moved || --repath_ <= 0 || corner_ >= path_.size()) {
        NavMeshPath path;
        path_.clear();
        corner_ = 0;
        if (NavMesh::CalculatePath(me, target, NavMesh::AllAreas, path)) path_ = path.corners;
        if (path_.empty() && habits_.straightOffMesh) path_ = {target};
        pathTarget_ = target;
        repath_ = habits_.repathFrames;
    }
    while (corner_ < path_.size() && Vec3::Distance(Flat(path_[corner_]), Flat(me)) < habits_.reach) ++corner_;
    // Points into path_, so it holds only until the path is next replaced or cleared.
    return corner_ < path_.size() ? &path_[corner_] : nullptr;
}

void AutoplayPath::Set(std::vector<Vector3> corners) {
    path_ = std::move(corners);
    corner_ = 0;
    repath_ = habits_.repathFrames;
}

}  // namespace gn::app
