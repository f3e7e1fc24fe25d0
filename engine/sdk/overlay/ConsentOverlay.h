#pragma once
// ConsentOverlay: the stand-in consent dialog as the player sees it. ConsentDialog opens it with
// the dialog and closes it with the answer; nothing else needs to call these.
//
// One root canvas (ObjectName) above every game canvas, in the scene that survives scene loads:
// a dark backdrop that takes every tap, and a centred card with a title, a short text and two
// buttons, AcceptName and DeclineName, which answer ConsentDialog::Answer(true / false). The
// names let a scenario's `tap_object` step and tests find them.

#include "engine/core/GameObject.h"

namespace Engine {

class ConsentOverlay {
public:
    static constexpr const char* ObjectName = "ConsentOverlay";
    static constexpr const char* AcceptName = "ConsentAccept";
    static constexpr const char* DeclineName = "ConsentDecline";

    // Builds the dialog (nothing when it is up).
    static void Open();
    // Destroys it (at the end of the frame); nothing when it is not up.
    static void Close();
    // The dialog's root while it is up (not once closed, even before the end of the frame).
    [[nodiscard]] static GameObject* Root();

    // Forgets the dialog (part of ConsentDialog::Reset, after the world is torn down).
    static void Reset();
};

} // namespace Engine
