#include "PourLiquid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Velmora::Content::Scenes {
namespace {

using Engine::MeshVertex;
using Engine::Vector2;
using Engine::Vector3;

constexpr int Segments = 20;
constexpr int StreamSamples = 18;
// Particles faster than this (units per second) are in the air, not part of the body.
constexpr float FlyingSpeed = 0.6f;
// How quickly the shown level and tilt follow the particles (per second).
constexpr float LevelFollow = 14.0f;
constexpr float SlopeFollow = 5.0f;
// Tilt of the surface per unit of mean sideways speed, and its limit.
constexpr float SlopePerSpeed = 0.6f;
constexpr float MaxSlope = 0.22f;

float Follow(float current, float goal, float rate) {
    const float k = 1.0f - std::exp(-rate * std::max(Engine::Time::DeltaTime(), 0.0f));
    return current + (goal - current) * k;
}

} // namespace

void PourLiquid::Awake() {
    bodyMesh_ = std::make_shared<Engine::Mesh>();
    bodyMesh_->name = "LiquidBody";
    bodyMesh_->smoothShading = true;
    streamMesh_ = std::make_shared<Engine::Mesh>();
    streamMesh_->name = "LiquidStream";
    streamMesh_->smoothShading = true;
    if (body) {
        body->mesh = bodyMesh_;
    }
    if (stream) {
        stream->mesh = streamMesh_;
    }
}

float PourLiquid::SurfaceY() const {
    return transform().Position().y + level_ * transform().LossyScale().y;
}

void PourLiquid::LateUpdate() {
    if (!solver) {
        return;
    }
    const Engine::Transform& t = transform();
    const Vector3 origin = t.Position();
    const float scale = t.LossyScale().y;
    const float r = solver->ParticleRadius();
    // The particles resting in the glass: their upper edge (a few from the top, so one drop
    // bouncing on the surface does not lift it) and their mean sideways drift.
    std::vector<float> heights;
    float drift = 0.0f;
    for (const Engine::FluidParticle& p : solver->Particles()) {
        const float x = (p.position.x - origin.x) / scale;
        const float y = (p.position.y - origin.y) / scale;
        if (std::abs(x) > innerHalfWidth || y < bottom - r || y > rim + 4 * r ||
            glm::length(p.velocity) > FlyingSpeed) {
            continue;
        }
        heights.push_back(y);
        drift += p.velocity.x;
    }
    float goalLevel = bottom - 1.0f;
    float goalSlope = 0.0f;
    if (heights.size() >= 3) {
        const std::size_t k = std::min(heights.size() - 1, 1 + heights.size() / 40);
        std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(k), heights.end(),
                         std::greater<>());
        goalLevel = std::min(heights[k] + r / scale, rim);
        goalSlope =
            std::clamp(drift / static_cast<float>(heights.size()) * SlopePerSpeed, -MaxSlope, MaxSlope);
    }
    // An empty glass empties at once (the back button); filling follows smoothly.
    const bool wasEmpty = level_ < bottom;
    level_ = goalLevel < bottom ? goalLevel : wasEmpty ? goalLevel : Follow(level_, goalLevel, LevelFollow);
    slope_ = Follow(slope_, goalSlope, SlopeFollow);
    UpdateBody(level_, slope_);
    UpdateStream(level_ < bottom ? origin.y + bottom * scale : SurfaceY());
    if (emitter) {
        const Engine::Color color = emitter->ParticleColor();
        for (Engine::MeshRenderer* renderer : {body.Get(), stream.Get()}) {
            if (renderer != nullptr && renderer->SharedMaterial()) {
                renderer->SharedMaterial()->SetColor(color);
            }
        }
    }
}

void PourLiquid::UpdateBody(float level, float slope) {
    Engine::Mesh& m = *bodyMesh_;
    m.vertices.clear();
    m.indices.clear();
    if (body) {
        body->SetEnabled(level > bottom);
    }
    if (level <= bottom) {
        m.MarkChanged();
        return;
    }
    const float w = innerHalfWidth;
    // The tilt never lifts the surface out of the glass or sinks it through the floor.
    const float depth = level - bottom;
    const float s = std::clamp(slope, -depth / w, depth / w);
    const float topSlope = std::clamp(s, -(rim - level) / w - 1e-3f, (rim - level) / w + 1e-3f);
    std::array<MeshVertex, Segments + 1> low{}, high{};
    for (int j = 0; j <= Segments; ++j) {
        const float a = 2.0f * Engine::Math::Pi * static_cast<float>(j) / Segments;
        const float x = w * std::cos(a);
        const float z = w * std::sin(a);
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        const float u = static_cast<float>(j) / Segments;
        low[static_cast<std::size_t>(j)] = {{x, bottom, z}, n, {u, 0}};
        high[static_cast<std::size_t>(j)] = {{x, std::max(bottom, level + topSlope * x), z}, n, {u, 1}};
    }
    // Sides, wound as the engine's own cylinders are.
    for (int j = 0; j < Segments; ++j) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(),
                          {low[static_cast<std::size_t>(j)], high[static_cast<std::size_t>(j)],
                           high[static_cast<std::size_t>(j + 1)], low[static_cast<std::size_t>(j + 1)]});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The top, a fan round its centre, with the tilted surface's normal.
    const Vector3 up = Engine::Math::Normalized(Vector3{-topSlope, 1, 0});
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, level, 0}, up, {0.5f, 1}});
    for (int j = 0; j <= Segments; ++j) {
        MeshVertex v = high[static_cast<std::size_t>(j)];
        v.normal = up;
        m.vertices.push_back(v);
    }
    for (int j = 0; j < Segments; ++j) {
        const auto rimAt = centre + 1 + static_cast<std::uint32_t>(j);
        m.indices.insert(m.indices.end(), {rimAt, centre, rimAt + 1});
    }
    m.MarkChanged();
}

void PourLiquid::UpdateStream(float surfaceY) {
    Engine::Mesh& m = *streamMesh_;
    m.vertices.clear();
    m.indices.clear();
    const bool pouring = emitter && emitter->emissionSpeed > 0.0f;
    // The stream runs between the highest and the lowest drop in the air (or the mouth while it
    // flows): it forms at the mouth and, once the bottle stands up, falls away from it.
    float top = -1e9f;
    float low = 1e9f;
    const Vector3 glassAt = transform().Position();
    const float halfWidth = innerHalfWidth * transform().LossyScale().x;
    for (const Engine::FluidParticle& p : solver->Particles()) {
        const bool inGlass =
            std::abs(p.position.x - glassAt.x) <= halfWidth && p.position.y <= surfaceY + 0.01f;
        if (p.velocity.y < -FlyingSpeed && !inGlass) {
            top = std::max(top, p.position.y);
            low = std::min(low, p.position.y);
        }
    }
    Vector3 mouth{0, 0, 0};
    Vector2 v0{0, 0};
    if (emitter) {
        mouth = emitter->transform().Position();
        const Vector3 d = emitter->transform().TransformDirection(emitter->direction);
        const Vector2 dir =
            glm::length(Vector2{d.x, d.y}) > 1e-6f ? glm::normalize(Vector2{d.x, d.y}) : Vector2{0, -1};
        v0 = dir * pourSpeed;
    }
    if (pouring) {
        top = mouth.y + 0.01f;
    }
    low = std::max(low, surfaceY);
    const bool shown = emitter && top > low + 0.005f;
    if (stream) {
        stream->SetEnabled(shown);
    }
    if (!shown) {
        m.MarkChanged();
        return;
    }
    // Where the liquid would be `time` after leaving the mouth.
    const Vector2 g = solver->settings.gravity;
    const float z = solver->PlaneZ() - 2.0f * solver->ParticleRadius();
    auto at = [&](float time) {
        return Vector2{mouth.x, mouth.y} + v0 * time + 0.5f * g * time * time;
    };
    // The time the path drops to the surface (the path falls monotonically past its apex).
    float end = 0.0f;
    while (end < 1.5f && at(end).y > low) {
        end += 0.01f;
    }
    const float r = solver->ParticleRadius();
    std::vector<Vector2> points;
    for (int i = 0; i <= StreamSamples; ++i) {
        const float time = end * static_cast<float>(i) / StreamSamples;
        const Vector2 p = at(time);
        if (p.y <= top) {
            points.push_back(p);
        }
    }
    if (points.size() < 2) {
        m.MarkChanged();
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vector2 along = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : Vector2{0, -1};
        const Vector2 side{-along.y, along.x};
        // Thick at the mouth, thinning as it speeds up.
        const float f = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float half = r * (1.9f - 0.5f * f);
        const Vector3 c{points[i].x, points[i].y, z};
        const Vector3 s{side.x * half, side.y * half, 0};
        const float v = 1.0f - f;
        const Vector3 toViewer{0, 0, -1};
        m.vertices.push_back({c - s, Engine::Math::Normalized(Vector3{-side.x, -side.y, -1.2f}), {0, v}});
        m.vertices.push_back({c, toViewer, {0.5f, v}});
        m.vertices.push_back({c + s, Engine::Math::Normalized(Vector3{side.x, side.y, -1.2f}), {1, v}});
        if (i > 0) {
            const auto b = static_cast<std::uint32_t>(m.vertices.size() - 6);
            for (std::uint32_t k = 0; k < 2; ++k) {
                const std::uint32_t a0 = b + k, a1 = b + k + 1, b0 = b + 3 + k, b1 = b + 4 + k;
                m.indices.insert(m.indices.end(), {a0, b0, b1, a0, b1, a1});
            }
        }
    }
    m.MarkChanged();
}

} // namespace Velmora::Content::Scenes
