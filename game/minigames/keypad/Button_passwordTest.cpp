/*
 * Runs a four-digit code lock. SetPass stores the code and unlocks the keys, button() handles each
 * key press, and animInformer compares the entry and announces the outcome through
 * _correctSubject. With an Enter key the player asks for the check; without one it starts by
 * itself at the fourth digit. iWait blocks digits and further checks while one is pending.
 */
#include "Button_passwordTest.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/services/HapticManager.h"

namespace Velmora::Game::Keypad {

void Button_passwordTest::Awake() {
    // Pointers to the nine fields, so that index k stands for digit k + 1. A missing key is logged
    // and leaves an empty slot, which button() skips.
    const std::array<Engine::Ref<Engine::GameObject>*, 9> keys = {
        &button1, &button2, &button3, &button4, &button5, &button6, &button7, &button8, &button9};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        buttons[k] = *keys[k];
        if (!buttons[k]) {
            Engine::Log::Error("Button_passwordTest on \"" + gameObject().name + "\": button" +
                               std::to_string(k + 1) + " is missing");
        }
    }
    if (!generalButton) {
        Engine::Log::Error("Button_passwordTest on \"" + gameObject().name +
                           "\": generalButton (Enter) is missing");
    }
}

void Button_passwordTest::SetPass(std::string pass) {
    secret = std::move(pass);
    _isSelectable = true;
}

// Makes the code exactly four characters, so its size can serve as the entry limit: "12" becomes
// "1200" and "12345" becomes "1234".
void Button_passwordTest::NormaliseSecret() {
    // No key types a 0, so a short code padded with zeros can never be typed; that is the
    // terminal's rule, not a fault to repair here.
    while (secret.size() < 4) {
        secret += '0';
    }
    secret.resize(4);
}

bool Button_passwordTest::testSecret() {
    NormaliseSecret();
    return secret == nSecret;
}

void Button_passwordTest::Show(const std::string& shown) {
    if (text) {
        text->SetText(shown);
    }
}

void Button_passwordTest::button(const Engine::PushButtonMessage& message) {
    if (!_isSelectable) {
        return;
    }
    // Needed before the length tests below, which compare the entry with secret.size().
    NormaliseSecret();
    Engine::GameObject* pressed = message.button;
    const bool hasEnter = static_cast<bool>(generalButton);
    Engine::Audio::Play(KeyCue, {.pitch = pressed == cancelButton.Get() ? 0.84f : 1.0f});
    // Enter checks whatever has been typed, so an entry of two digits is simply judged wrong.
    // During a pending check it falls through to the iWait test and only gives its sound and
    // haptic.
    if (hasEnter && pressed == generalButton.Get() && !iWait) {
        Engine::StartRoutine(*this, animInformer(false));
        HapticManager::ImpactMedium();
        return;
    }
    if (cancelButton && pressed == cancelButton.Get()) {
        nSecret.clear();
        Show("");
        HapticManager::ImpactMedium();
        return;
    }
    // A full entry or a pending check swallows the key, so nSecret never grows past the code's
    // length.
    if (nSecret.size() >= secret.size() || iWait) {
        HapticManager::ImpactMedium();
        return;
    }
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k] && pressed == buttons[k].Get()) {
            // Slot 4 is button5 and adds '5'.
            nSecret += static_cast<char>('1' + k);
            Show(nSecret);
            break;
        }
    }
    if (!hasEnter && nSecret.size() == secret.size() && !iWait) {
        Engine::StartRoutine(*this, animInformer(false));
    }
    HapticManager::ImpactMedium();
}

Engine::Routine Button_passwordTest::animInformer(bool /*unused*/) {
    // Set before the delay, so keys pressed during the wait cannot start a second check.
    iWait = true;
    if (!generalButton) {
        // Without Enter the check waits a moment, which leaves the last digit on the display
        // before the verdict replaces it.
        co_await Engine::WaitForSeconds(AutoCheckDelay);
    }
    const bool right = testSecret();
    Engine::Audio::Play(right ? RightCue : WrongCue);
    if (right) {
        // The keys stay dead after a correct code until SetPass is called again.
        _isSelectable = false;
        Show(ConfirmedText);
        if (text) {
            // The tween callbacks hold their own reference and test it, so they do not depend on
            // this component while the endless blink runs.
            Engine::Ref<Engine::WorldLabel> label = text;
            Engine::Tweens::Fade([label] { return label ? label->color : Engine::Color::White; },
                                 [label](const Engine::Color& c) {
                                     if (label) {
                                         label->color = c;
                                     }
                                 },
                                 0.0f, BlinkSeconds)
                .SetEase(Engine::Ease::InOutElastic)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetLink(text->gameObject());
        }
    } else {
        Show(IncorrectText);
        if (girlCtrl) {
            girlCtrl->SetAngryEffect(true);
        }
    }
    // Subscribers are told before the entry is cleared and iWait drops, so during this call
    // nSecret still holds what was typed. After a wrong code the message stays up until a digit or
    // cancel replaces it.
    _correctSubject.OnNext(right);
    iWait = false;
    nSecret.clear();
}

} // namespace Velmora::Game::Keypad
