#include "tests/support/GameTest.h"

#include "app/TextFitCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Velmora;

// Every scene and dialog of the game, in one language per test (so CTest runs the eight side by
// side), on a notched 9:16 phone, a wider 3:4 screen and a tall notched phone.
class TextFitTest : public Testing::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TextFitTest, EveryTextOfEverySceneAndDialogFitsItsBoxTheScreenAndItsNeighbours) {
    for (const App::TextFitRunSettings& screen : App::StandardTextFitScreens(GetParam())) {
        const App::TextFitReport report = App::CheckTextFit(screen);
        // The check reached the scenes and the dialogs (a boot that stuck would check nothing).
        EXPECT_GT(report.phases.size(), 40u);
        std::string all;
        for (const std::string& line : report.faults) {
            all += line + "\n";
        }
        EXPECT_TRUE(report.faults.empty()) << report.faults.size() << " texts do not fit:\n" << all;
        NewGame();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest,
                         ::testing::Values("en", "ja", "zh-Hans", "zh-Hant", "de", "fr", "ko", "ru"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
