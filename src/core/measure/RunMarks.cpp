/*
 * Brackets a tick: BeforeTick settles the followed body and notes the clock, then AfterTick feeds
 * the tracker the watched sub-steps or, without them, the state the tick ended in. The marks
 * AfterTick returns by reference last until the next AfterTick or Reset.
 */
#include "core/measure/RunMarks.h"

#include "core/model/Model.h"

namespace kinemor {

int FollowedBody(const TItem& scene) {
    if (scene.Current >= 1 && scene.Current <= scene.Count) return scene.Current;
    return scene.Count >= 1 ? 1 : 0;
}

void RunMarks::BeforeTick(Model& m, bool watch) {
    const int body = FollowedBody(m.Scene);
    // A change of body restarts the tracker before the tick, so distances count from where that
    // body stands now.
    if (body != body_ || !tracker_.Started()) {
        body_ = body;
        tracker_.Reset();
        if (body != 0) {
            const TObj& o = m.Scene.Objs(body);
            tracker_.Start({m.Nature.Time, o.Pos, o.V});
        }
    }
    m.Watch.Body = watch ? body_ : 0;
    timeBefore_ = m.Nature.Time;
}

const std::vector<PathMark>& RunMarks::AfterTick(const Model& m) {
    found_.clear();
    // A halted tick moves nothing, and leaves the last tick's samples in the watch.
    if (body_ == 0 || body_ > m.Scene.Count || m.Nature.Time == timeBefore_) return found_;
    if (m.Watch.Body == body_ && !m.Watch.Samples.empty()) {
        found_ = tracker_.FollowTick(timeBefore_, m.Watch.Samples);
    } else {
        const TObj& o = m.Scene.Objs(body_);
        found_ = tracker_.Follow({m.Nature.Time, o.Pos, o.V});
    }
    return found_;
}

void RunMarks::Reset() {
    tracker_.Reset();
    body_ = 0;
    found_.clear();
}

} // namespace kinemor
