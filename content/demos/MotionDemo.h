#pragma once
// A small showcase scene of the engine's moving parts, runnable headless: boxes dropping onto a
// floor, a figure of primitives walking a looped path while the view blends between two
// virtual cameras on a timeline, and liquid pouring into a glass built from box colliders.

namespace Velmora::Content::Demos {

inline constexpr const char* MotionDemoSceneName = "MotionDemo";

// Builds the scene's objects into the current scene (call from a scene builder).
void BuildMotionDemo();

} // namespace Velmora::Content::Demos
