/*
 * Checks the coin label that counts towards the saved amount, and the label that prints a
 * multiplier. The counter shows the saved coins as soon as it becomes active, then notices later
 * changes in SaveData itself and animates the difference over half a second with a vibration tick
 * per frame. Count can also be called directly. Components are set up on an inactive object,
 * because they read their fields when it is activated.
 */
#include "game/result/MoneyCounter.h"

#include "tests/support/GameTest.h"

#include "content/scenes/Props.h"
#include "engine/sdk/Vibrator.h"
#include "engine/ui/Ui.h"
#include "game/persistence/SaveData.h"
#include "game/result/ScoreMultiplyText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Velmora {
namespace {

using namespace Engine;

class MoneyCounterTest : public Testing::GameTest {
protected:
    static Label& NewLabel(const char* name) {
        GameObject& canvas = Engine::Ui::CreateCanvas("Canvas");
        return Content::Props::Text(canvas, name, {0.5f, 0.5f}, {0, 0}, {400, 100}, 50, Color::Black);
    }

    // Adds up every selection tick in the recorded history, so the number grows over a test and is
    // not per count.
    [[nodiscard]] static int SelectionTicks() {
        int ticks = 0;
        for (const auto& record : Vibrator::History()) {
            ticks += record.type == "Selection" ? 1 : 0;
        }
        return ticks;
    }
};

TEST_F(MoneyCounterTest, CountsToTheSavedCoinsInHalfASecondWithATickPerStep) {
    SaveData::SetCoin(120);
    Label& label = NewLabel("Coins");
    // Kept inactive until coinLabel is assigned; the counter writes its first text on activation.
    label.gameObject().SetActive(false);
    auto& counter = label.gameObject().AddComponent<MoneyCounter>();
    counter.coinLabel = label;
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.Text(), "120");
    Step(3);
    EXPECT_EQ(SelectionTicks(), 0); // nothing to count

    SaveData::SetCoin(180);
    int shown = 120;
    int frames = 0;
    // The limit of 60 frames ends the loop if the label never arrives at 180.
    while (label.Text() != "180" && frames < 60) {
        Step();
        ++frames;
        const int now = std::atoi(label.Text().c_str());
        EXPECT_GE(now, shown);
        EXPECT_LE(now, 180);
        // One tick per frame from the very first, so the tick total and the frame count stay
        // equal.
        EXPECT_EQ(SelectionTicks(), frames) << "frame " << frames;
        shown = now;
    }
    // The watcher sees the change in the frame's routine step and the count starts in that
    // frame's tween step: 30 steps of 1/60 s.
    EXPECT_EQ(frames, 30);
    // Ten more frames show that both the text and the ticks stop once the target is reached.
    Step(10);
    EXPECT_EQ(label.Text(), "180");
    EXPECT_EQ(SelectionTicks(), 30);
}

TEST_F(MoneyCounterTest, CountingToTheShownNumberDoesNothing) {
    SaveData::SetCoin(75);
    Label& label = NewLabel("Coins");
    label.gameObject().SetActive(false);
    auto& counter = label.gameObject().AddComponent<MoneyCounter>();
    counter.coinLabel = label;
    label.gameObject().SetActive(true);
    counter.Count(75);
    // Forty frames outlast a full count of 30, so any count that had begun would have left ticks.
    Step(40);
    EXPECT_EQ(SelectionTicks(), 0);
    counter.Count(70); // down as well
    Step(40);
    EXPECT_EQ(label.Text(), "70");
}

TEST_F(MoneyCounterTest, AMultiplierLabelReadsTheLargestMultiplierLessItsSteps) {
    const std::pair<int, const char*> cases[] = {{0, "x6"}, {2, "x4"}, {3, "x3"}};
    for (const auto& [reduce, text] : cases) {
        Label& label = NewLabel("Multiplier");
        label.gameObject().SetActive(false);
        label.gameObject().AddComponent<ScoreMultiplyText>().reduceNum = reduce;
        label.gameObject().SetActive(true);
        // The largest multiplier is 6, so a reduction of 2 reads x4.
        EXPECT_EQ(label.Text(), text);
    }
}

} // namespace
} // namespace Velmora
