#pragma once
// AnimationPose: the animated values of one object tree, blended from weighted clip samples
// and written to the transforms and components once per evaluation.
//
// Used by Animator and by timeline animation tracks; game code does not need it.
//
//   pose.Begin();
//   pose.Add(clipA, timeA, 0.25f);
//   pose.Add(clipB, timeB, 0.75f);
//   pose.Apply();
//
// Each clip is bound once to the tree (paths resolved under the root); Invalidate() rebinds after
// the tree changed shape. A value animated by only some of the blended clips takes the weighted
// mean of those clips, so a clip never drags an unanimated bone back to some default pose.
// Hold/AddHeld blend a snapshot of the values written by the last Apply (an interrupted
// cross-fade continues from the pose on screen).

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace Engine {

class GameObject;

class AnimationPose {
public:
    AnimationPose() = default;
    explicit AnimationPose(GameObject& root);

    void SetRoot(GameObject& root);
    // Root position and rotation tracks are left out of Add (the animator applies them as motion).
    bool excludeRootMotion = false;

    void Begin();
    void Add(const std::shared_ptr<const AnimationClip>& clip, float clipTime, float weight);
    // Snapshots the values written by the last Apply; AddHeld blends that snapshot.
    void Hold();
    void AddHeld(float weight);
    void Apply();
    void Invalidate();

private:
    struct Channel {
        ObjectId target; // Transform for position, rotation, scale; GameObject otherwise
        ClipProperty property = ClipProperty::Position;
        std::string propertyName;
        bool root = false;
        Vector4 sum{};
        float weight = 0.0f;
        Vector4 last{};
        bool hasLast = false;
        Vector4 held{};
        bool hasHeld = false;
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip; // keeps the key alive
        std::vector<int> channels;                 // per track; -1 when the path is missing
    };
    const Binding& BindingFor(const std::shared_ptr<const AnimationClip>& clip);
    int ChannelFor(const AnimationClip::Track& track);
    static void Accumulate(Channel& channel, const Vector4& value, float weight);

    ObjectId root_;
    std::vector<Channel> channels_;
    std::vector<Binding> bindings_;
};

} // namespace Engine
