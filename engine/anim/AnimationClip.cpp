/*
 * Builds a clip's tracks and events from chained calls and answers a player's questions about
 * them. An added key has its time checked, then goes into the curve of the track matching its
 * path, property and property name, which is created on first use. For playback, ClipTime turns
 * play time into clip time, Sample reads a track there, and CollectEvents gathers the events
 * passed on the way.
 */
#include "AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

float AnimationClip::Track::LastTime() const {
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
        return vector.LastTime();
    case ClipProperty::Rotation:
        return rotation.LastTime();
    case ClipProperty::Float:
    case ClipProperty::Active:
        return scalar.LastTime();
    case ClipProperty::Color:
        return color.LastTime();
    }
    return 0.0f;
}

// Packs whichever curve the property uses into one Vector4 with unused components at zero, so the
// caller must unpack it by property. A rotation track without keys gives the identity, 0, 0, 0, 1.
Vector4 AnimationClip::Track::Sample(float time) const {
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
        return Vector4(vector.Evaluate(time), 0.0f);
    case ClipProperty::Rotation: {
        const Quaternion q = rotation.Evaluate(time);
        return {q.x, q.y, q.z, q.w};
    }
    case ClipProperty::Float:
    case ClipProperty::Active:
        return {scalar.Evaluate(time), 0, 0, 0};
    case ClipProperty::Color:
        return color.Evaluate(time);
    }
    return {};
}

AnimationClip& AnimationClip::SetInterpolation(Interpolation interpolation) {
    interpolation_ = interpolation;
    // The curves hold their own copy of the mode, so existing tracks must be updated here; those
    // with an override keep it.
    for (auto& track : tracks_) {
        ApplyInterpolation(track);
    }
    return *this;
}

AnimationClip& AnimationClip::SetCurveInterpolation(std::string_view path, ClipProperty property,
                                                    Interpolation interpolation,
                                                    std::string_view propertyName) {
    // Creates the track if it is absent, so the mode may be set before the first key is added.
    Track& track = TrackFor(path, property, propertyName);
    track.interpolationOverride = interpolation;
    ApplyInterpolation(track);
    return *this;
}

void AnimationClip::ApplyInterpolation(Track& track) const {
    Interpolation mode = track.interpolationOverride.value_or(interpolation_);
    if (track.property == ClipProperty::Active) {
        mode = Interpolation::Constant; // on/off never blends between keys
    }
    track.vector.interpolation = mode;
    track.rotation.interpolation = mode;
    track.scalar.interpolation = mode;
    track.color.interpolation = mode;
}

// The reference points into tracks_ and is valid only until another track is added, so use it at
// once.
AnimationClip::Track& AnimationClip::TrackFor(std::string_view path, ClipProperty property,
                                              std::string_view propertyName) {
    for (auto& track : tracks_) {
        if (track.property == property && track.path == path && track.propertyName == propertyName) {
            return track;
        }
    }
    Track& track = tracks_.emplace_back();
    track.path = std::string(path);
    track.property = property;
    track.propertyName = std::string(propertyName);
    ApplyInterpolation(track);
    return track;
}

namespace {
void CheckFinite(float time) {
    // The negated comparison also rejects NaN, which would break the sorted order that key and
    // event insertion search by.
    if (!(time >= 0.0f) || !std::isfinite(time)) {
        throw std::invalid_argument("animation key time must be finite and >= 0");
    }
}
} // namespace

// Runs before TrackFor in the Add methods, so a rejected time leaves neither an empty track nor a
// changed length.
void AnimationClip::CheckTime(float time) {
    CheckFinite(time);
    derivedLength_ = std::max(derivedLength_, time);
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, const Vector3& position) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Position, {}).vector.AddKey(time, position);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, const Vector3& eulerDegrees) {
    // Whole turns are lost in the quaternion: keys at 0 and 270 degrees about one axis blend
    // through -90, the short way. A longer turn needs keys in between.
    return AddRotationKey(path, time, Math::Euler(eulerDegrees));
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, const Quaternion& rotation) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Rotation, {}).rotation.AddKey(time, rotation);
    return *this;
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, const Vector3& scale) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Scale, {}).vector.AddKey(time, scale);
    return *this;
}

AnimationClip& AnimationClip::AddFloatKey(std::string_view path, std::string_view property, float time,
                                          float value) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Float, property).scalar.AddKey(time, value);
    return *this;
}

AnimationClip& AnimationClip::AddColorKey(std::string_view path, std::string_view property, float time,
                                          const Color& value) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Color, property).color.AddKey(time, {value.r, value.g, value.b, value.a});
    return *this;
}

AnimationClip& AnimationClip::AddActiveKey(std::string_view path, float time, bool active) {
    CheckTime(time);
    TrackFor(path, ClipProperty::Active, {}).scalar.AddKey(time, active ? 1.0f : 0.0f);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName, std::string stringParameter,
                                       float floatParameter, int intParameter) {
    CheckTime(time);
    AnimationEvent event{time, std::move(eventName), std::move(stringParameter), floatParameter,
                         intParameter};
    // upper_bound places an event after those with the same time, so simultaneous events keep the
    // order they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    // Uses CheckFinite, not CheckTime, to leave derivedLength_ alone. Keys and events beyond a
    // shorter length stay stored.
    CheckFinite(seconds);
    length_ = seconds;
    return *this;
}

float AnimationClip::Length() const {
    return length_.value_or(derivedLength_);
}

const AnimationClip::Track* AnimationClip::FindTrack(std::string_view path, ClipProperty property,
                                                     std::string_view propertyName) const {
    for (const auto& track : tracks_) {
        if (track.property == property && track.path == path && track.propertyName == propertyName) {
            return &track;
        }
    }
    return nullptr;
}

float AnimationClip::ClipTime(double playTime) const {
    const double length = Length();
    if (length <= 0.0 || playTime <= 0.0) {
        return 0.0f;
    }
    // At exactly the length a clamped clip holds its end while a looping one restarts: with length
    // 1, play time 1 gives 1 or 0, and 2.25 gives 1 or 0.25.
    if (!IsLooping()) {
        return static_cast<float>(std::min(playTime, length));
    }
    return static_cast<float>(std::fmod(playTime, length));
}

void AnimationClip::CollectEvents(float from, float to, bool includeFrom,
                                  std::vector<AnimationEvent>& out) const {
    for (const auto& event : events_) {
        // Relies on events_ being sorted. The open start keeps adjoining steps from reporting an
        // event twice: one at 0.5 belongs to the step 0.3 to 0.5, not to 0.5 to 0.7 unless
        // includeFrom is set.
        if (event.time > to) {
            break;
        }
        if (event.time > from || (includeFrom && event.time == from)) {
            out.push_back(event);
        }
    }
}

} // namespace Engine
