/*
 * Keeps a coin label in step with the saved balance. Awake writes the balance at once and then
 * watches it, handing each change to Count, which runs one tween at a time through counted_ and
 * lets Set write the label. No separate record of the displayed number is kept: Shown parses it
 * back from the label text.
 */
#include "MoneyCounter.h"

#include "engine/core/GameObject.h"
#include "engine/rx/FrameSources.h"
#include "engine/tween/Tweens.h"
#include "game/persistence/SaveData.h"
#include "game/services/HapticManager.h"

#include <cstdlib>
#include <string>

namespace Velmora {

void MoneyCounter::Awake() {
    Set(SaveData::Coin());
    Engine::EveryValueChanged(*this, [] {
        return SaveData::Coin();
    }).Subscribe([this](int coin) {
          Count(coin);
      }).AddTo(*this);
}

void MoneyCounter::Set(int coin) {
    if (Engine::Label* label = coinLabel.Get()) {
        label->SetText(std::to_string(coin));
    }
}

int MoneyCounter::Shown() const {
    const Engine::Label* label = coinLabel.Get();
    return label != nullptr ? std::atoi(label->Text().c_str()) : 0;
}

void MoneyCounter::Count(int to) {
    const int from = Shown();
    if (from == to) {
        return;
    }
    // The old count must stop first, or two tweens would write counted_. The new one starts from
    // the number on display: with 14 shown on the way from 10 to 20, a change to 70 counts from 14
    // to 70.
    countTween_.Kill();
    counted_ = static_cast<float>(from);
    countTween_ = Engine::Tweens::To([this] { return counted_; },
                                     [this](float value) {
                                         counted_ = value;
                                         // The cast drops the fraction, so 14.9 shows as 14;
                                         // OnComplete writes the exact integer at the end.
                                         Set(static_cast<int>(value));
                                         HapticManager::Feedback(HapticManager::FeedbackType::Selection);
                                     },
                                     static_cast<float>(to), CountSeconds)
                      .SetLink(*this)
                      .OnComplete([this, to] { Set(to); });
}

Engine::Vector3 MoneyCounter::LocaterPosition() const {
    if (const Engine::Transform* t = locater.Get()) {
        return t->Position();
    }
    return transform().Position();
}

} // namespace Velmora
