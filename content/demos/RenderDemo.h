#pragma once
// A showcase of the renderer: two characters of rounded primitives (named bones "Hips",
// "Spine", "Head", "Arm_L", "Hand_L", ...) in a pastel room, hearts rising between them, a
// panel of greetings in the game's eight languages, a round masked portrait and a row of
// rounded buttons. Meant for screenshots and for eyeballing lighting and text.

namespace Velmora::Content::Demos {

inline constexpr const char* RenderDemoSceneName = "RenderDemo";

// Builds the scene's objects into the current scene (call from a scene builder).
void BuildRenderDemo();

} // namespace Velmora::Content::Demos
