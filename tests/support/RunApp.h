#pragma once
// The game's command line run in-process, as `velmora ARGS...`, with what it printed kept:
//
//   const AppRun run = RunApp({"check"});
//   EXPECT_EQ(run.code, 0) << run.err;

#include "app/App.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {

struct AppRun {
    int code = 0;    // App::Run's exit status
    std::string out; // standard output
    std::string err; // standard error
};

inline AppRun RunApp(std::vector<std::string> args) {
    args.insert(args.begin(), "velmora");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    AppRun run;
    run.code = App::Run(static_cast<int>(argv.size()), argv.data());
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

} // namespace Velmora::Testing
