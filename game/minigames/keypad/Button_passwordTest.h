#pragma once
// The four-digit keypad of 3D push buttons with a 3D text display (a card terminal's PIN pad).
//
//   auto& pad = root.AddComponent<Keypad::Button_passwordTest>();
//   pad.button1 = key1; ... pad.button9 = key9; pad.generalButton = enter; pad.cancelButton = cancel;
//   pad.text = display; pad.girlCtrl = girl;
//   key1.AddComponent<Engine::PushButton3D>().listener = pad;   // every key reports to the pad
//   ...
//   pad.SetPass("1234");                       // armed: keys are taken from now on
//   pad.OnCorrectAsObservable().Take(1).Subscribe([](bool right) { ... });
//
// Keys 1 to 9 (there is no 0 key) add a digit; Cancel empties the entry. With an Enter key
// (generalButton) the entry is checked when Enter is pressed, whatever its length; without one it
// is checked 0.5 s after the fourth digit. A right code locks the pad and blinks "CONFIRMED"
// until the scene is left; a wrong one shows "incorrect", angers the girl and empties the entry.
// Every accepted press beeps (KeyCue, a little lower for Cancel) and gives a medium haptic impact;
// presses before SetPass give nothing. The verdict sounds RightCue or WrongCue.

#include "engine/async/Routines.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/PushButton3D.h"
#include "engine/ui/WorldLabel.h"
#include "game/toolkit/CharacterControllers.h"

#include <array>
#include <string>

namespace Velmora::Game::Keypad {

class Button_passwordTest : public Engine::Component, public Engine::IPushButtonListener {
public:
    // The display texts of the two verdicts.
    static constexpr const char* ConfirmedText = "CONFIRMED";
    static constexpr const char* IncorrectText = "incorrect";
    // Without an Enter key the check waits this long after the fourth digit.
    static constexpr float AutoCheckDelay = 0.5f;
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr const char* KeyCue = "beep";
    static constexpr const char* RightCue = "unlock";
    static constexpr const char* WrongCue = "buzz";

    // Content.
    Engine::Ref<Engine::GameObject> button1, button2, button3, button4, button5, button6, button7, button8,
        button9;
    Engine::Ref<Engine::GameObject> generalButton; // the Enter key; may be empty
    Engine::Ref<Engine::GameObject> cancelButton;
    Engine::Ref<Engine::WorldLabel> text;
    Engine::Ref<GirlController> girlCtrl;

    // Run time.
    std::string secret;
    std::array<Engine::Ref<Engine::GameObject>, 9> buttons; // buttons[i] types the digit i + 1
    bool iWait = false;
    std::string nSecret;

    void Awake() override;

    void SetPass(std::string pass);
    // One value per check: true for the right code.
    [[nodiscard]] Engine::Observable<bool> OnCorrectAsObservable() const {
        return _correctSubject.AsObservable();
    }
    // One key press, as the key's PushButton3D reports it.
    void button(const Engine::PushButtonMessage& message);
    void OnPushButton(const Engine::PushButtonMessage& message) override { button(message); }
    // Brings secret to four characters and tells whether the entry matches it.
    [[nodiscard]] bool testSecret();

    [[nodiscard]] bool IsSelectable() const { return _isSelectable; }

private:
    Engine::Routine animInformer(bool unused);
    void NormaliseSecret();
    void Show(const std::string& shown);

    bool _isSelectable = false;
    Engine::Subject<bool> _correctSubject;
};

} // namespace Velmora::Game::Keypad
