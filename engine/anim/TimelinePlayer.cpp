/*
 * Moves a playhead over a timeline and applies what it passes to the bound scene objects. Advance
 * works out the new time, then fires the markers in the span just covered and updates the tracks;
 * a loop does this once up to the end and once from the start. fresh_ carries over from a rewind
 * or jump to the next Advance, so that markers lying exactly at the starting time are included.
 * Being registered with AnimationSystem follows the enabled state of the component.
 */
#include "TimelinePlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <exception>
#include <set>

namespace Engine {

// Rewinds and drops the cached poses, but keeps the bindings and the playing state, so a running
// player carries on with the new asset from 0.
void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    asset_ = std::move(asset);
    poses_.clear();
    time_ = 0.0;
    fresh_ = true;
}

void TimelinePlayer::SetBinding(std::string_view track, GameObject* object) {
    bindings_[std::string(track)] = object;
    // The cached pose was rooted at the former object; ApplyTracks creates a new one the next time
    // the track is sampled.
    poses_.erase(std::string(track));
}

GameObject* TimelinePlayer::Binding(std::string_view track) const {
    auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.Get();
}

GameObject* TimelinePlayer::Target(const std::string& track) {
    return track.empty() ? &gameObject() : Binding(track);
}

void TimelinePlayer::Play() {
    if (!asset_) {
        Log::Warning("TimelinePlayer on '" + gameObject().name + "': nothing to play");
        return;
    }
    // Only a stopped player standing at its end is rewound; one paused midway resumes where it
    // was. At time 0 there is nothing to rewind.
    if (!playing_ && time_ >= Duration() && time_ > 0.0) {
        time_ = 0.0;
        fresh_ = true;
    }
    playing_ = true;
}

void TimelinePlayer::Pause() {
    playing_ = false;
}

void TimelinePlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    fresh_ = true;
}

void TimelinePlayer::SetTime(double seconds) {
    const double previous = time_;
    time_ = std::clamp(seconds, 0.0, Duration());
    fresh_ = true;
    ApplyTracks(previous, time_, true);
}

void TimelinePlayer::Awake() {
    if (playOnAwake && asset_) {
        Play();
    }
}

void TimelinePlayer::OnEnable() {
    AnimationSystem::Register(*this);
}

void TimelinePlayer::OnDisable() {
    AnimationSystem::Unregister(*this);
}

// Covers times after from up to and including to, plus from itself when includeFrom is set. With
// frames 0.98 to 1.0 and 1.0 to 1.02, a marker at 1.0 fires in the first only.
void TimelinePlayer::FireMarkers(double from, double to, bool includeFrom) {
    for (const auto& marker : asset_->Markers()) {
        if (marker.time > to) {
            break;
        }
        if (!(marker.time > from || (includeFrom && marker.time == from))) {
            continue;
        }
        GameObject* target = Target(marker.track);
        if (target == nullptr) {
            continue;
        }
        for (auto* receiver : target->GetComponents<ITimelineMarkerReceiver>()) {
            try {
                receiver->OnNotify(marker);
            } catch (const std::exception& e) {
                Log::Error("Exception in a timeline marker receiver ('" + marker.name + "'): " + e.what());
            }
        }
    }
}

void TimelinePlayer::ApplyTracks(double previous, double now, bool fresh) {
    // Activation: a track's object is active when any of its clips holds the time.
    std::map<std::string, bool, std::less<>> active;
    for (const auto& a : asset_->Activations()) {
        // Combines all clips of a track before any object is switched. With spans 0 to 1 and 2 to
        // 3, time 2.5 gives true although the first span alone would say false.
        active[a.track] = active[a.track] || (now >= a.start && now < a.end);
    }
    for (const auto& [track, on] : active) {
        if (GameObject* target = Target(track); target != nullptr && target->ActiveSelf() != on) {
            target->SetActive(on);
        }
    }

    std::map<std::string, std::vector<AnimationEvent>, std::less<>> events;
    std::set<std::string, std::less<>> posed;
    for (const auto& a : asset_->Animations()) {
        // Sampled while inside the clip, and once more on the frame that passes its end, so the
        // object lands on the last frame.
        const bool inside = now >= a.start && now <= a.end;
        // For an end at 2.0, a step from 1.99 to 2.01 still samples once, at 2.0. A step that
        // starts exactly at 2.0 does not, since the frame before already showed the end.
        const bool passedEnd = now > a.end && previous < a.end;
        if (!inside && !passedEnd) {
            continue;
        }
        GameObject* target = Target(a.track);
        if (target == nullptr) {
            continue;
        }
        AnimationPose& pose = poses_[a.track];
        pose.SetRoot(*target);
        posed.insert(a.track);
        // With start 0.5, clipIn 0.25 and now 1.0, the clip is read at 0.75 s.
        const double local = std::min(now, a.end) - a.start + a.clipIn;
        pose.Begin(); // a later clip on the same track wins
        pose.Add(a.clip, a.clip->ClipTime(local), 1.0f);
        const double before = std::max(previous, a.start) - a.start + a.clipIn;
        // The clip's first instant is included when the playhead enters during this step, since no
        // earlier frame could have delivered events lying there.
        a.clip->ForEachPass(before, local, fresh || previous < a.start,
                            [&](float from, float to, bool include) {
                                a.clip->CollectEvents(from, to, include, events[a.track]);
                            });
    }
    for (const auto& track : posed) {
        poses_[track].Apply();
    }
    // Events were only collected above and go out after the poses are applied, so handlers see
    // their object already posed for this frame.
    for (auto& [track, list] : events) {
        GameObject* target = Target(track);
        if (target == nullptr) {
            continue;
        }
        for (const auto& event : list) {
            for (auto* handler : target->GetComponents<IAnimationEventHandler>()) {
                try {
                    handler->OnAnimationEvent(event);
                } catch (const std::exception& e) {
                    Log::Error("Exception in an animation event handler ('" + event.name + "'): " + e.what());
                }
            }
        }
    }
}

void TimelinePlayer::Advance(double deltaTime) {
    if (!playing_ || !asset_) {
        return;
    }
    const double duration = Duration();
    const double previous = time_;
    const bool fresh = fresh_;
    // Cleared before any callback runs, so a receiver that calls SetTime or Stop can set it again
    // for the next step.
    fresh_ = false;
    double now = time_ + std::max(0.0, deltaTime);
    // Float steps of 1/60 s drift; treat a hair below the end as the end.
    constexpr double Tolerance = 1e-6;
    if (now >= duration - Tolerance) {
        switch (extrapolationMode) {
        case TimelineWrapMode::Hold:
        case TimelineWrapMode::None:
            // While holding, later steps run from the duration to the duration, an empty span, so
            // markers at the end do not fire again.
            now = duration;
            break;
        case TimelineWrapMode::Loop:
            // fmod by zero below would give NaN.
            if (duration <= 0.0) {
                now = 0.0;
                break;
            }
            FireMarkers(previous, duration, fresh);
            ApplyTracks(previous, duration, fresh);
            now -= duration;
            // The tolerance lets now be slightly under the duration, making the difference
            // negative, hence the max. With a duration of 3, a step from 2.95 to 3.05 continues at
            // 0.05, and fmod handles steps longer than a whole loop.
            now = std::fmod(std::max(0.0, now), duration);
            time_ = now;
            FireMarkers(0.0, now, true);
            ApplyTracks(0.0, now, true);
            return;
        }
    }
    // Stored before the callbacks, so receivers read the new time and a SetTime or Stop made by
    // one of them is not overwritten.
    time_ = now;
    FireMarkers(previous, now, fresh);
    ApplyTracks(previous, now, fresh);
    if (now >= duration && extrapolationMode == TimelineWrapMode::None) {
        playing_ = false;
    }
}

} // namespace Engine
