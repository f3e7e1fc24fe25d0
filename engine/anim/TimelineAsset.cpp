/*
 * Collects the markers, activation spans and clip spans of a sequence and tracks how long it runs.
 * Each Add call checks its times before storing anything and raises derived_ to the latest time
 * seen, which Duration returns unless an explicit length was set.
 */
#include "TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {
void CheckRange(double start, double end) {
    // NaN would slip through the comparisons, hence isfinite. An empty range passes, which
    // AddMarker relies on.
    if (!std::isfinite(start) || !std::isfinite(end) || start < 0.0 || end < start) {
        throw std::invalid_argument("timeline: a clip needs 0 <= start <= end");
    }
}
} // namespace

TimelineAsset& TimelineAsset::AddMarker(double time, std::string track, std::string markerName,
                                        std::any payload) {
    CheckRange(time, time);
    TimelineMarker marker{time, std::move(track), std::move(markerName), std::move(payload)};
    // Inserts behind markers of equal time, so those keep the order they were added in.
    // FireMarkers needs the list sorted to stop early.
    auto at = std::upper_bound(markers_.begin(), markers_.end(), time,
                               [](double t, const TimelineMarker& m) { return t < m.time; });
    markers_.insert(at, std::move(marker));
    derived_ = std::max(derived_, time);
    return *this;
}

TimelineAsset& TimelineAsset::AddActivation(std::string track, double start, double end) {
    CheckRange(start, end);
    activations_.push_back({std::move(track), start, end});
    derived_ = std::max(derived_, end);
    return *this;
}

TimelineAsset& TimelineAsset::AddAnimation(std::string track, std::shared_ptr<const AnimationClip> clip,
                                           double start, std::optional<double> end, double clipIn) {
    if (!clip) {
        throw std::invalid_argument("timeline: an animation track clip is missing");
    }
    // A 2 s clip started at 0.5 without an end stops at 2.5.
    const double stop = end.value_or(start + clip->Length());
    CheckRange(start, stop);
    animations_.push_back({std::move(track), std::move(clip), start, stop, clipIn});
    derived_ = std::max(derived_, stop);
    return *this;
}

TimelineAsset& TimelineAsset::SetDuration(double seconds) {
    CheckRange(0.0, seconds);
    duration_ = seconds;
    return *this;
}

double TimelineAsset::Duration() const {
    return duration_.value_or(derived_);
}

} // namespace Engine
