/*
 * Queues raw contact samples per id and turns them into one stable picture of input per frame.
 * InjectTouch appends to a contact's queue, and BeginFrame drains what it can through Apply and
 * rebuilds the touch list from the result. The queries read only that finished state, so samples
 * injected mid-frame stay invisible until the next BeginFrame. All of it shares the single
 * InputState behind State().
 */
#include "Input.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

enum class SampleKind { Press, Release, Move };

struct Sample {
    SampleKind kind;
    glm::vec2 position;
};

struct Contact {
    // This frame's state.
    bool held = false;
    bool down = false;
    bool up = false;
    glm::vec2 position{0.0f};
    glm::vec2 previous{0.0f};
    // Samples not applied yet, and the held state they leave the contact in.
    std::deque<Sample> pending;
    // Compared against at injection time instead of `held`, because queued transitions may not
    // have reached `held` yet.
    bool injectedHeld = false;
};

struct InputState {
    std::map<int, Contact> contacts;
    std::vector<Touch> touches;
};
InputState& State() {
    static InputState state;
    return state;
}

// Applies queued samples until one would need a second transition in the same frame; that one
// and everything after it wait for the next frame.
void Apply(Contact& contact) {
    // Taken once before the loop, so the frame's delta spans every sample applied below.
    contact.previous = contact.position;
    contact.down = false;
    contact.up = false;
    while (!contact.pending.empty()) {
        const Sample& sample = contact.pending.front();
        if (sample.kind == SampleKind::Press) {
            // Queued press, release, press takes three frames: down, then up, then down again,
            // since each opposite transition stops the loop.
            if (contact.up) {
                break;
            }
            contact.held = true;
            contact.down = true;
        } else if (sample.kind == SampleKind::Release) {
            if (contact.down) {
                break;
            }
            contact.held = false;
            contact.up = true;
        }
        // Presses and releases carry a position too, so this runs for every kind. It must precede
        // pop_front, which destroys the element `sample` refers to.
        contact.position = sample.position;
        contact.pending.pop_front();
    }
}

const Contact* Pointer() {
    const auto& contacts = State().contacts;
    // Uses find, not operator[], so that asking never creates a contact.
    auto it = contacts.find(Input::PointerId);
    return it == contacts.end() ? nullptr : &it->second;
}

} // namespace

bool Input::GetPointerHeld() {
    const Contact* pointer = Pointer();
    return pointer != nullptr && pointer->held;
}
bool Input::GetPointerDown() {
    const Contact* pointer = Pointer();
    return pointer != nullptr && pointer->down;
}
bool Input::GetPointerUp() {
    const Contact* pointer = Pointer();
    return pointer != nullptr && pointer->up;
}
glm::vec2 Input::PointerPosition() {
    const Contact* pointer = Pointer();
    return pointer != nullptr ? pointer->position : glm::vec2(0.0f);
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches");
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

void Input::InjectTouch(int id, glm::vec2 position, bool held) {
    Contact& contact = State().contacts[id];
    // A first sample with held false matches the default and is queued as a move, which is how a
    // mouse hovers.
    if (held != contact.injectedHeld) {
        contact.pending.push_back({held ? SampleKind::Press : SampleKind::Release, position});
        contact.injectedHeld = held;
    } else if (!contact.pending.empty() && contact.pending.back().kind == SampleKind::Move) {
        // Consecutive moves collapse into the latest one. A move is never merged into a press or
        // release, which keeps the position it happened at.
        contact.pending.back().position = position;
    } else {
        contact.pending.push_back({SampleKind::Move, position});
    }
}

void Input::BeginFrame() {
    InputState& state = State();
    state.touches.clear();
    for (auto it = state.contacts.begin(); it != state.contacts.end();) {
        Contact& contact = it->second;
        Apply(contact);
        if (contact.down || contact.up || contact.held) {
            Touch touch;
            touch.id = it->first;
            touch.position = contact.position;
            // On a press, `previous` may be an old hover position or the zero default, so the
            // difference would be a false jump.
            touch.deltaPosition = contact.down ? glm::vec2(0.0f) : contact.position - contact.previous;
            if (contact.down) {
                touch.phase = TouchPhase::Began;
            } else if (contact.up) {
                touch.phase = TouchPhase::Ended;
            } else if (contact.position != contact.previous) {
                touch.phase = TouchPhase::Moved;
            } else {
                touch.phase = TouchPhase::Stationary;
            }
            state.touches.push_back(touch);
        }
        // Finished fingers are forgotten; the pointer stays to keep its hover position.
        bool finished = !contact.held && !contact.up && contact.pending.empty();
        // An empty queue with `held` false means `injectedHeld` is false as well, so a later
        // sample for this id can start from a fresh Contact.
        if (finished && it->first != PointerId) {
            it = state.contacts.erase(it);
        } else {
            ++it;
        }
    }
}

void Input::Reset() {
    // Also drops queued samples; a finger still held afterwards counts as a new press on its next
    // sample.
    State() = InputState{};
}

} // namespace Engine
