#pragma once
// A multiplier label on the result gauge: "x" and the largest multiplier minus reduceNum,
// written on the label of its own object whenever it is enabled.

#include "engine/core/Component.h"

class ScoreMultiplyText : public Engine::Component {
public:
    int reduceNum = 0; // content: steps below the largest multiplier

    void OnEnable() override;
};
