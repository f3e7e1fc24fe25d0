#pragma once
// Keyframed curves: the values an animation clip drives, sampled by time in seconds.
//
//   KeyframeCurve<Vector3> curve;
//   curve.AddKey(0.0f, {0, 0, 0});
//   curve.AddKey(1.0f, {0, 2, 0});
//   Vector3 v = curve.Evaluate(0.5f);
//
// Keys stay sorted by time; a key at an existing time replaces it. Smooth curves are cubic
// Hermite with automatic tangents (the slope between the neighbouring keys, flat at the ends),
// so a smooth curve never overshoots at its first or last key. Before the first key and after
// the last the curve holds the end values. Rotations are stored as quaternions: linear keys are
// slerped; smooth keys blend the (hemisphere-aligned) components and renormalise.

#include "engine/math/Math.h"

#include <algorithm>
#include <vector>

namespace Engine {

enum class Interpolation {
    Linear,
    Smooth,
    Constant, // holds each key's value until the next key (on/off properties)
};

template <class T> class KeyframeCurve {
public:
    Interpolation interpolation = Interpolation::Smooth;

    void AddKey(float time, const T& value) {
        auto it = std::lower_bound(times_.begin(), times_.end(), time);
        const auto index = static_cast<std::size_t>(it - times_.begin());
        if (it != times_.end() && *it == time) {
            values_[index] = value;
        } else {
            times_.insert(it, time);
            values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), value);
        }
        UpdateTangents();
    }

    [[nodiscard]] bool Empty() const { return times_.empty(); }
    [[nodiscard]] std::size_t KeyCount() const { return times_.size(); }
    [[nodiscard]] float FirstTime() const { return times_.empty() ? 0.0f : times_.front(); }
    [[nodiscard]] float LastTime() const { return times_.empty() ? 0.0f : times_.back(); }
    [[nodiscard]] const std::vector<float>& Times() const { return times_; }
    [[nodiscard]] const std::vector<T>& Values() const { return values_; }

    // Index i of the segment [times[i], times[i+1]] holding time, and the fraction along it.
    // Returns false when time is outside the keys (the caller holds an end value).
    [[nodiscard]] bool Locate(float time, std::size_t& index, float& fraction) const {
        if (times_.size() < 2 || time <= times_.front() || time >= times_.back()) {
            return false;
        }
        auto it = std::upper_bound(times_.begin(), times_.end(), time);
        index = static_cast<std::size_t>(it - times_.begin()) - 1;
        const float span = times_[index + 1] - times_[index];
        fraction = span > 0.0f ? (time - times_[index]) / span : 1.0f;
        return true;
    }

    // Hermite (or linear, or constant) value; T must support + and scalar *.
    [[nodiscard]] T Evaluate(float time) const {
        if (times_.empty()) {
            return T{};
        }
        std::size_t i = 0;
        float f = 0.0f;
        if (!Locate(time, i, f)) {
            return time <= times_.front() ? values_.front() : values_.back();
        }
        switch (interpolation) {
        case Interpolation::Constant:
            return values_[i];
        case Interpolation::Linear:
            return values_[i] * (1.0f - f) + values_[i + 1] * f;
        case Interpolation::Smooth:
            break;
        }
        const float span = times_[i + 1] - times_[i];
        const float f2 = f * f;
        const float f3 = f2 * f;
        const float h00 = 2 * f3 - 3 * f2 + 1;
        const float h10 = f3 - 2 * f2 + f;
        const float h01 = -2 * f3 + 3 * f2;
        const float h11 = f3 - f2;
        return values_[i] * h00 + tangents_[i] * (h10 * span) + values_[i + 1] * h01 +
               tangents_[i + 1] * (h11 * span);
    }

    // Rewrites the values in place (same count) and refreshes the tangents.
    template <class F> void EditValues(F&& edit) {
        edit(values_);
        UpdateTangents();
    }

private:
    void UpdateTangents() {
        const std::size_t n = times_.size();
        tangents_.assign(n, T{});
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const float span = times_[i + 1] - times_[i - 1];
            if (span > 0.0f) {
                tangents_[i] = (values_[i + 1] + values_[i - 1] * -1.0f) * (1.0f / span);
            }
        }
    }

    std::vector<float> times_;
    std::vector<T> values_;
    std::vector<T> tangents_; // slope per second at each key
};

// Rotation keys as quaternions (w, x, y, z kept in a Vector4 as x, y, z, w).
class RotationCurve {
public:
    Interpolation interpolation = Interpolation::Smooth;

    void AddKey(float time, const Quaternion& rotation);
    [[nodiscard]] Quaternion Evaluate(float time) const;
    [[nodiscard]] bool Empty() const { return curve_.Empty(); }
    [[nodiscard]] float LastTime() const { return curve_.LastTime(); }

private:
    KeyframeCurve<Vector4> curve_;
};

} // namespace Engine
