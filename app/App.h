#pragma once
// The `velmora` program as a function, so tests run the command line in-process:
//
//   char* argv[] = {"velmora", "--headless", "--seconds", "1"};
//   int code = Velmora::App::Run(4, argv);
//
// `velmora save dump [--data-dir DIR]` prints the saved values found in DIR (default: the private
// files directory) and exits with the dump's code; no game runs.
//
// Exit codes: 0 success; 2 usage or script error (nothing has run yet); 1 run-time failure
// (a scenario step failed, the window could not open, an uncaught exception). Messages go to
// standard error as "velmora: <what is wrong>"; --help goes to standard output.
//
// Each run starts from fresh engine services (world, scenes, clock, input, application, SDK
// profile, screen, trace, random generator); ScreenPoints resolvers registered beforehand stay.
// When the run ends Application::Quit runs (OnQuitting), the world is torn down, `quit {code,
// reason}` is traced and the trace file closed; the kept trace events stay readable
// (Engine::Trace::Events()). Reasons: "requested" (a quit step, the window closed, the game
// quit), "seconds" (--seconds ran out), "failure" (a script step failed), "exception".

namespace Velmora::App {

[[nodiscard]] int Run(int argc, char** argv);

} // namespace Velmora::App
