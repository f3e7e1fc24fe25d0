#pragma once
// AnimationClip: keyframed curves on the transforms and properties of an object tree, plus
// named events, built in code by content (procedural animation).
//
//   auto wave = std::make_shared<AnimationClip>("Wave");
//   wave->wrapMode = ClipWrapMode::Loop;
//   wave->AddRotationKey("Spine/RightArm", 0.0f, Vector3{0, 0, 0})
//       .AddRotationKey("Spine/RightArm", 0.5f, Vector3{0, 0, 80})
//       .AddRotationKey("Spine/RightArm", 1.0f, Vector3{0, 0, 0})
//       .AddEvent(0.5f, "OnEvent", "Wave");
//
// Paths are child names from the animated object separated by '/' ("" is the object itself).
// Position, rotation and scale are local. Float and colour properties reach components through
// IAnimatedProperties ("alpha", "color", ...); "active" switches the target object with
// GameObject::SetActive (at 0.5 and above it is active). Times are seconds; the clip's length is
// its last key or event unless SetLength gives it. A clip is immutable once an animator or a
// timeline plays it: share it with std::shared_ptr<const AnimationClip>.

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ClipWrapMode {
    Clamp, // holds the last frame; normalised time keeps growing past 1
    Loop,
};

enum class ClipProperty { Position, Rotation, Scale, Float, Color, Active };

class AnimationClip {
public:
    // One animated value of one target.
    struct Track {
        std::string path;
        ClipProperty property = ClipProperty::Position;
        std::string propertyName; // Float and Color only
        std::optional<Interpolation> interpolationOverride;
        KeyframeCurve<Vector3> vector; // Position, Scale
        RotationCurve rotation;        // Rotation
        KeyframeCurve<float> scalar;   // Float, Active
        KeyframeCurve<Vector4> color;  // Color as r, g, b, a

        [[nodiscard]] bool IsRoot() const { return path.empty(); }
        [[nodiscard]] float LastTime() const;
        [[nodiscard]] Vector4 Sample(float time) const; // rotation as x, y, z, w
    };

    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}

    std::string name;
    ClipWrapMode wrapMode = ClipWrapMode::Clamp;

    // Applies to every curve without an override, including curves added later.
    AnimationClip& SetInterpolation(Interpolation interpolation);
    AnimationClip& SetCurveInterpolation(std::string_view path, ClipProperty property,
                                         Interpolation interpolation, std::string_view propertyName = {});
    [[nodiscard]] Interpolation DefaultInterpolation() const { return interpolation_; }

    AnimationClip& AddPositionKey(std::string_view path, float time, const Vector3& position);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Vector3& eulerDegrees);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Quaternion& rotation);
    AnimationClip& AddScaleKey(std::string_view path, float time, const Vector3& scale);
    AnimationClip& AddFloatKey(std::string_view path, std::string_view property, float time, float value);
    AnimationClip& AddColorKey(std::string_view path, std::string_view property, float time,
                               const Color& value);
    AnimationClip& AddActiveKey(std::string_view path, float time, bool active);
    AnimationClip& AddEvent(float time, std::string eventName, std::string stringParameter = {},
                            float floatParameter = 0.0f, int intParameter = 0);

    // Overrides the length derived from the keys and events (seconds, >= 0).
    AnimationClip& SetLength(float seconds);
    [[nodiscard]] float Length() const;
    [[nodiscard]] bool IsLooping() const { return wrapMode == ClipWrapMode::Loop; }

    [[nodiscard]] const std::vector<Track>& Tracks() const { return tracks_; }
    [[nodiscard]] const Track* FindTrack(std::string_view path, ClipProperty property,
                                         std::string_view propertyName = {}) const;
    // Sorted by time.
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const { return events_; }

    // The time inside the clip of a playhead that has run `playTime` seconds (wraps or clamps).
    [[nodiscard]] float ClipTime(double playTime) const;

    // Calls visit(from, to, includeFrom) for each pass of the clip that the playhead crossed
    // moving from `previous` to `current` (seconds of play time, current >= previous), with
    // clip-local bounds. A looping clip crossed several times in one long frame yields one call
    // per pass (at most MaxPassesPerStep). `fresh` includes the start point of the first pass
    // (the playhead has just been placed there).
    static constexpr int MaxPassesPerStep = 64;
    template <class F> void ForEachPass(double previous, double current, bool fresh, F&& visit) const {
        const double length = Length();
        if (!IsLooping() || length <= 0.0) {
            const double cap = length > 0.0 ? length : 0.0;
            const double a = previous < cap ? previous : cap;
            const double b = current < cap ? current : cap;
            if (b > a || (fresh && b == a)) {
                visit(static_cast<float>(a), static_cast<float>(b), fresh);
            }
            return;
        }
        auto first = static_cast<long long>(previous / length);
        const auto last = static_cast<long long>(current / length);
        if (last - first >= MaxPassesPerStep) {
            first = last - MaxPassesPerStep + 1;
            fresh = true;
            previous = static_cast<double>(first) * length;
        }
        for (long long k = first; k <= last; ++k) {
            const double base = static_cast<double>(k) * length;
            const double a = k == first ? previous - base : 0.0;
            const double b = k == last ? current - base : length;
            const bool includeFrom = k != first || fresh;
            if (b > a || (includeFrom && b == a)) {
                visit(static_cast<float>(a), static_cast<float>(b), includeFrom);
            }
        }
    }

    // Events with from < time <= to (from <= time when includeFrom), appended in time order.
    void CollectEvents(float from, float to, bool includeFrom, std::vector<AnimationEvent>& out) const;

private:
    Track& TrackFor(std::string_view path, ClipProperty property, std::string_view propertyName);
    void ApplyInterpolation(Track& track) const;
    void CheckTime(float time); // throws on a negative or non-finite time; extends the length

    std::vector<Track> tracks_;
    std::vector<AnimationEvent> events_;
    Interpolation interpolation_ = Interpolation::Smooth;
    std::optional<float> length_;
    float derivedLength_ = 0.0f;
};

} // namespace Engine
