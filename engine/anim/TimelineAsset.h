#pragma once
// TimelineAsset: a short authored sequence (an introduction, a cutscene) as content.
//
//   auto intro = std::make_shared<TimelineAsset>("Intro");
//   intro->AddActivation("Logo", 0.0, 1.5)                     // "Logo" active during [0, 1.5)
//       .AddAnimation("Girl", waveClip, 0.5)                   // waveClip on "Girl" from 0.5 s
//       .AddMarker(1.0, "Girl", "ModelAnimationMarker", GirlCue{"Smile", 0.2f})
//       .SetDuration(3.0);
//
// Tracks are named; a TimelinePlayer binds each name to a scene object (SetBinding). A marker on
// the unnamed track ("") goes to the player's own object. Times are seconds from the start.

#include "engine/anim/AnimationClip.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct TimelineMarker {
    double time = 0.0;
    std::string track;
    std::string name; // what kind of marker, for the receiver to tell them apart
    std::any payload; // content-defined; receivers std::any_cast it
};

struct TimelineActivation {
    std::string track;
    double start = 0.0;
    double end = 0.0;
};

struct TimelineAnimation {
    std::string track;
    std::shared_ptr<const AnimationClip> clip;
    double start = 0.0;
    double end = 0.0;
    double clipIn = 0.0; // seconds into the clip at `start`
};

class TimelineAsset {
public:
    explicit TimelineAsset(std::string assetName = {}) : name(std::move(assetName)) {}

    std::string name;

    TimelineAsset& AddMarker(double time, std::string track, std::string markerName, std::any payload = {});
    // The bound object is active during [start, end) and inactive elsewhere on the timeline.
    TimelineAsset& AddActivation(std::string track, double start, double end);
    // Plays the clip on the bound object during [start, end]; end defaults to one pass of the
    // clip. Clips on one track should not overlap (the later one wins).
    TimelineAsset& AddAnimation(std::string track, std::shared_ptr<const AnimationClip> clip, double start,
                                std::optional<double> end = std::nullopt, double clipIn = 0.0);
    // Overrides the duration derived from the latest end or marker.
    TimelineAsset& SetDuration(double seconds);
    [[nodiscard]] double Duration() const;

    // Sorted by time.
    [[nodiscard]] const std::vector<TimelineMarker>& Markers() const { return markers_; }
    [[nodiscard]] const std::vector<TimelineActivation>& Activations() const { return activations_; }
    [[nodiscard]] const std::vector<TimelineAnimation>& Animations() const { return animations_; }

private:
    std::vector<TimelineMarker> markers_;
    std::vector<TimelineActivation> activations_;
    std::vector<TimelineAnimation> animations_;
    std::optional<double> duration_;
    double derived_ = 0.0;
};

class ITimelineMarkerReceiver {
public:
    virtual ~ITimelineMarkerReceiver() = default;
    // The marker is valid for the duration of the call only.
    virtual void OnNotify(const TimelineMarker& marker) = 0;
};

} // namespace Engine
