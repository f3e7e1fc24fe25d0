#include "app/App.h"
#include "engine/platform/Trace.h"

int main(int argc, char** argv) {
    // The in-memory copy of the trace serves tests that run the app in their own process; the
    // game reads none of it, and over a long run it is megabytes that only sit there.
    Engine::Trace::SetCaptureLimit(0);
    return Velmora::App::Run(argc, argv);
}
