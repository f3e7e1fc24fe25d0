#pragma once
// TimelinePlayer: plays a TimelineAsset on the scene objects bound to its tracks.
//
//   auto& director = World::CreateGameObject("Director").AddComponent<TimelinePlayer>();
//   director.SetAsset(intro);       // set before Awake (scene builder): plays by itself when playOnAwake
//   director.SetBinding("Logo", logoObject);
//   ... each frame: if (director.Time() >= director.Duration()) ...
//
// A playing, enabled player advances once per frame after the animators (AnimationSystem) by the
// frame's game time. Each frame it fires the markers it passed (each once per pass, also when a
// long frame skips over them), switches activation-track objects, and samples animation tracks
// onto their objects (clip events reach their IAnimationEventHandler components). At the end:
//   Hold  time stays at the duration, the last frame stays applied, IsPlaying stays true
//   Loop  time wraps to the start and markers fire again
//   None  the player stops (IsPlaying false) with time at the duration
// Disabling the component pauses it where it is.

#include "engine/anim/AnimationPose.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

enum class TimelineWrapMode { Hold, Loop, None };
enum class TimelineTimeMode { GameTime, Unscaled };

class TimelinePlayer : public Component {
public:
    bool playOnAwake = true;
    TimelineWrapMode extrapolationMode = TimelineWrapMode::Hold;
    TimelineTimeMode timeUpdateMode = TimelineTimeMode::GameTime;

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    [[nodiscard]] const std::shared_ptr<const TimelineAsset>& Asset() const { return asset_; }
    void SetBinding(std::string_view track, GameObject* object);
    [[nodiscard]] GameObject* Binding(std::string_view track) const;

    // From the start, or on from a pause. A player that has run to its end starts again.
    void Play();
    void Pause();
    // Stops and rewinds to 0 (objects keep their current state).
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return playing_; }

    [[nodiscard]] double Time() const { return time_; }
    // Jumps without firing the markers in between; the tracks show the new time.
    void SetTime(double seconds);
    [[nodiscard]] double Duration() const { return asset_ ? asset_->Duration() : 0.0; }

    // Moves the playhead by deltaTime seconds when playing (the frame loop does this).
    void Advance(double deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FireMarkers(double from, double to, bool includeFrom);
    void ApplyTracks(double previous, double now, bool fresh);
    [[nodiscard]] GameObject* Target(const std::string& track);

    std::shared_ptr<const TimelineAsset> asset_;
    std::map<std::string, Ref<GameObject>, std::less<>> bindings_;
    std::map<std::string, AnimationPose, std::less<>> poses_;
    double time_ = 0.0;
    bool playing_ = false;
    bool fresh_ = false; // the playhead was just placed; markers at that time still fire
};

} // namespace Engine
