/*
 * Blends weighted clip samples into one running sum per animated property and writes the averages
 * to the scene. Add binds a clip on first use, turning its tracks into indices into channels_, and
 * sums the samples times the weight; Apply divides by the summed weight and keeps the result in
 * last. Hold copies last to held, which AddHeld can mix in like another clip. Begin has to open a
 * round, since the sums otherwise carry over from the one before.
 */
#include "AnimationPose.h"

#include "engine/core/GameObject.h"

namespace Engine {

AnimationPose::AnimationPose(GameObject& root) {
    SetRoot(root);
}

void AnimationPose::SetRoot(GameObject& root) {
    if (root.Id() != root_) {
        root_ = root.Id();
        Invalidate();
    }
}

// Both lists go together because bindings hold indices into channels_. The last and held values go
// too, so AddHeld adds nothing until Apply and Hold have run again.
void AnimationPose::Invalidate() {
    channels_.clear();
    bindings_.clear();
}

void AnimationPose::Begin() {
    for (auto& channel : channels_) {
        channel.sum = {};
        channel.weight = 0.0f;
    }
}

// Clips that animate the same property of the same target get the same channel, which is what
// makes them blend.
int AnimationPose::ChannelFor(const AnimationClip::Track& track) {
    auto* root = static_cast<GameObject*>(FindObject(root_));
    if (root == nullptr) {
        return -1;
    }
    Transform* target = track.path.empty() ? &root->transform() : root->transform().Find(track.path);
    if (target == nullptr) {
        return -1;
    }
    const bool onTransform = track.property == ClipProperty::Position ||
                             track.property == ClipProperty::Rotation ||
                             track.property == ClipProperty::Scale;
    // Apply casts the found object by property, so this choice of id must match its switch.
    const ObjectId id = onTransform ? target->Id() : target->gameObject().Id();
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        if (c.target == id && c.property == track.property && c.propertyName == track.propertyName) {
            return static_cast<int>(i);
        }
    }
    Channel channel;
    channel.target = id;
    channel.property = track.property;
    channel.propertyName = track.propertyName;
    channel.root = track.IsRoot();
    channels_.push_back(std::move(channel));
    return static_cast<int>(channels_.size() - 1);
}

// A track that resolves to -1 stays so until Invalidate, even if the path appears later. The
// returned reference lasts until bindings_ next grows or is cleared.
const AnimationPose::Binding& AnimationPose::BindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    for (const auto& binding : bindings_) {
        if (binding.clip == clip) {
            return binding;
        }
    }
    Binding binding;
    binding.clip = clip;
    for (const auto& track : clip->Tracks()) {
        binding.channels.push_back(ChannelFor(track));
    }
    bindings_.push_back(std::move(binding));
    return bindings_.back();
}

void AnimationPose::Accumulate(Channel& channel, const Vector4& value, float weight) {
    Vector4 v = value;
    if (channel.property == ClipProperty::Rotation && channel.weight > 0.0f &&
        glm::dot(channel.sum, v) < 0.0f) {
        v = -v; // same rotation, same hemisphere as what is already summed
    }
    channel.sum += v * weight;
    channel.weight += weight;
}

void AnimationPose::Add(const std::shared_ptr<const AnimationClip>& clip, float clipTime, float weight) {
    if (!clip || weight <= 0.0f) {
        return;
    }
    const Binding& binding = BindingFor(clip);
    const auto& tracks = clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int index = binding.channels[i];
        if (index < 0) {
            continue;
        }
        Channel& channel = channels_[static_cast<std::size_t>(index)];
        // Root scale still blends; root position and rotation gain no weight here.
        if (excludeRootMotion && channel.root &&
            (channel.property == ClipProperty::Position || channel.property == ClipProperty::Rotation)) {
            continue;
        }
        Accumulate(channel, tracks[i].Sample(clipTime), weight);
    }
}

void AnimationPose::Hold() {
    for (auto& channel : channels_) {
        channel.held = channel.last;
        channel.hasHeld = channel.hasLast;
    }
}

void AnimationPose::AddHeld(float weight) {
    if (weight <= 0.0f) {
        return;
    }
    for (auto& channel : channels_) {
        if (channel.hasHeld) {
            Accumulate(channel, channel.held, weight);
        }
    }
}

void AnimationPose::Apply() {
    for (auto& channel : channels_) {
        // Without weight there is nothing to average, and the object keeps the value it has.
        if (channel.weight <= 0.0f) {
            continue;
        }
        Object* object = FindObject(channel.target);
        if (object == nullptr) {
            continue;
        }
        // Weights need not add up to 1: a value of 8 from a single clip at 0.25 sums to 2, and 2 /
        // 0.25 gives 8 back.
        Vector4 value = channel.sum / channel.weight;
        if (channel.property == ClipProperty::Rotation) {
            // Dividing by the weight would not restore unit length, so the sum is normalized
            // instead.
            value = glm::normalize(channel.sum);
        }
        channel.last = value;
        channel.hasLast = true;
        switch (channel.property) {
        case ClipProperty::Position:
            static_cast<Transform*>(object)->SetLocalPosition(Vector3(value));
            break;
        case ClipProperty::Rotation:
            static_cast<Transform*>(object)->SetLocalRotation(Quaternion(value.w, value.x, value.y, value.z));
            break;
        case ClipProperty::Scale:
            static_cast<Transform*>(object)->SetLocalScale(Vector3(value));
            break;
        case ClipProperty::Float:
            for (auto* target : static_cast<GameObject*>(object)->GetComponents<IAnimatedProperties>()) {
                target->SetAnimatedFloat(channel.propertyName, value.x);
            }
            break;
        case ClipProperty::Color:
            for (auto* target : static_cast<GameObject*>(object)->GetComponents<IAnimatedProperties>()) {
                target->SetAnimatedColor(channel.propertyName, Color(value.x, value.y, value.z, value.w));
            }
            break;
        case ClipProperty::Active: {
            auto* go = static_cast<GameObject*>(object);
            // A clip saying 1 at weight 0.3 against one saying 0 at 0.7 averages 0.3, so the
            // object ends up inactive.
            const bool active = value.x >= 0.5f;
            if (go->ActiveSelf() != active) {
                go->SetActive(active);
            }
            break;
        }
        }
    }
}

} // namespace Engine
