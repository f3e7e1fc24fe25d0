// The mini-games' own cues, one or two for each game's main action, in the palette of the
// shared cues (Palette.h).

#include "content/audio/Palette.h"
#include "content/audio/Sounds.h"
#include "engine/audio/Audio.h"

#include <array>

namespace Velmora::Content::Sounds {
namespace {

// Both layers start together and move upward, the tone by its glide of 1.5 and the noise from 2000
// to 4500 Hz. The noise takes 0.02 s to swell against the tone's 0.003 s, so the pitched pluck is
// heard first.
SoundBuffer MakePinPull() {
    SoundBuffer s = Silence(0.6);
    AddTone(s, 0.0,
            {.hz = Note(79),
             .seconds = 0.15f,
             .gain = 0.3f,
             .env = {.attack = 0.003f, .decay = 0.12f, .release = 0.06f},
             .partials = {1.0f, 0.3f, 0.1f},
             .glide = 1.5f});
    AddNoise(s, 0.0,
             {.seconds = 0.15f,
              .gain = 0.2f,
              .env = {.attack = 0.02f, .decay = 0.12f},
              .fromHz = 2000.0f,
              .toHz = 4500.0f,
              .q = 1.4f});
    return Finish(s, 0.45f, 0.12f);
}

SoundBuffer MakePour() {
    SoundBuffer s = Silence(1.2);
    // Nine short blips, 0.07 s apart, make the bubbling. Each group of three climbs by two
    // semitones a step while the whole line drifts up 0.6 per blip, like a glass filling: 70,
    // 72.6, 75.2, then back to 71.8, and 78.8 for the last.
    for (int i = 0; i < 9; ++i) {
        AddTone(s, 0.07 * i,
                {.hz = Note(70.0f + static_cast<float>(i % 3) * 2.0f + static_cast<float>(i) * 0.6f),
                 .seconds = 0.02f,
                 .gain = 0.18f,
                 .env = {.attack = 0.002f, .decay = 0.035f, .release = 0.03f},
                 .glide = 1.8f});
    }
    // The stream under the bubbles. Its 0.6 s covers the last blip, which starts at 0.07 * 8 =
    // 0.56 s; more blips or a wider spacing need a longer noise and perhaps a longer buffer.
    AddNoise(s, 0.0,
             {.seconds = 0.6f,
              .gain = 0.12f,
              .env = {.attack = 0.05f, .decay = 0.6f, .sustain = 0.6f, .release = 0.1f},
              .fromHz = 1200.0f,
              .toHz = 1800.0f,
              .q = 0.7f});
    return Finish(s, 0.4f, 0.15f);
}

SoundBuffer MakeHonk() {
    SoundBuffer s = Silence(0.8);
    // Both notes start at 0 and sound as one two-tone horn, four semitones apart. The high sustain
    // keeps them level instead of letting them die away like the plucked cues.
    for (float midi : {64.0f, 68.0f}) {
        AddTone(s, 0.0,
                {.hz = Note(midi),
                 .seconds = 0.25f,
                 .gain = 0.25f,
                 .env = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.8f, .release = 0.05f},
                 .partials = {1.0f, 0.7f, 0.5f, 0.3f, 0.2f}});
    }
    return Finish(s, 0.45f, 0.1f, 3500.0f);
}

SoundBuffer MakeDrop() {
    SoundBuffer s = Silence(0.6);
    // The fall: a glide of 0.5 takes the pitch down an octave within 0.08 s.
    AddTone(s, 0.0,
            {.hz = Note(74),
             .seconds = 0.08f,
             .gain = 0.4f,
             .env = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f},
             .glide = 0.5f});
    // The landing, placed just after the 0.08 s fall so that the two are heard as cause and
    // effect.
    AddTone(s, 0.09, Marimba(55, 0.4f));
    return Finish(s, 0.42f, 0.12f);
}

SoundBuffer MakeBeep() {
    SoundBuffer s = Silence(0.4);
    // The second partial is zero and the third faint, which leaves an almost pure, slightly hollow
    // tone, as a keypad makes.
    AddTone(s, 0.0,
            {.hz = Note(88),
             .seconds = 0.06f,
             .gain = 0.3f,
             .env = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.6f, .release = 0.03f},
             .partials = {1.0f, 0.0f, 0.1f}});
    return Finish(s, 0.2f, 0.08f);
}

SoundBuffer MakeBuzz() {
    SoundBuffer s = Silence(0.6);
    // Two equal pulses. The step of 0.13 s is longer than the 0.09 s note plus its 0.03 s release,
    // so a short gap remains; a smaller step would run them together into one buzz. The partials
    // fall as 1/n, the series of a sawtooth, which gives the rasp.
    for (int i = 0; i < 2; ++i) {
        AddTone(s, 0.13 * i,
                {.hz = Note(52),
                 .seconds = 0.09f,
                 .gain = 0.3f,
                 .env = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.7f, .release = 0.03f},
                 .partials = {1.0f, 0.5f, 0.33f, 0.25f, 0.2f}});
    }
    return Finish(s, 0.4f, 0.06f, 2500.0f);
}

// A small petrol engine catching and revving once: a buzzy low tone rising, its flutter the
// cylinders, and a breath of exhaust. Kept low so it sits under the music.
// A toy pop rather than a bang: a soft thump under a short puff of noise.
SoundBuffer MakeGunShot() {
    // Thump and puff start together and both fall: the tone from 180 Hz to about 81 Hz (180 *
    // 0.45), the noise band from 3000 to 800 Hz. The 1 ms attacks make the pop crisp.
    SoundBuffer s = Silence(0.45);
    AddTone(s, 0.0,
            {.hz = 180.0f,
             .seconds = 0.04f,
             .gain = 0.5f,
             .env = {.attack = 0.001f, .decay = 0.07f, .release = 0.05f},
             .partials = {1.0f, 0.2f},
             .glide = 0.45f});
    AddNoise(s, 0.0,
             {.seconds = 0.03f,
              .gain = 0.5f,
              .env = {.attack = 0.001f, .decay = 0.05f, .release = 0.04f},
              .fromHz = 3000.0f,
              .toHz = 800.0f,
              .q = 0.7f,
              .seed = 7});
    return Finish(s, 0.4f, 0.1f, 4000.0f);
}

// A quick swish with a small glint of the blade at its end.
SoundBuffer MakeKnifeSlash() {
    SoundBuffer s = Silence(0.5);
    AddNoise(s, 0.0,
             {.seconds = 0.1f,
              .gain = 0.35f,
              .env = {.attack = 0.03f, .decay = 0.08f, .release = 0.04f},
              .fromHz = 1500.0f,
              .toHz = 6000.0f,
              .q = 1.6f,
              .seed = 11});
    // Starts at 0.09 s, just before the 0.1 s swish has run its length, so the glint overlaps the
    // tail and does not sound like a separate event.
    AddTone(s, 0.09, Bell(98, 0.15f, 0.08f));
    return Finish(s, 0.35f, 0.12f, 10000.0f);
}

// A short, airy swish: a fork or a can leaving the hand.
SoundBuffer MakeThrow() {
    SoundBuffer s = Silence(0.6);
    // The slow 0.05 s attack, about a third of the length, is what makes this a swish; with an
    // attack of a millisecond or so it would begin as a hit.
    AddNoise(s, 0.0,
             {.seconds = 0.16f,
              .gain = 0.45f,
              .pan = 0.2f,
              .env = {.attack = 0.05f, .decay = 0.14f, .release = 0.08f},
              .fromHz = 900.0f,
              .toHz = 3200.0f,
              .q = 1.4f,
              .seed = 11});
    return Finish(s, 0.4f, 0.1f);
}

// A low tone carries the motor and a quieter noise layer the exhaust. The glide of 1.7 lifts the
// tone from 82 to about 139 Hz for the rev, and the 22 Hz vibrato gives roughly seven flutters in
// 0.32 s.
SoundBuffer MakeEngine() {
    SoundBuffer s = Silence(1.0);
    AddTone(s, 0.0,
            {.hz = 82.0f,
             .seconds = 0.32f,
             .gain = 0.45f,
             .env = {.attack = 0.04f, .decay = 0.35f, .sustain = 0.55f, .release = 0.12f},
             // Strong upper harmonics: a phone's speaker plays little of the fundamental.
             .partials = {0.7f, 1.0f, 0.8f, 0.6f, 0.4f, 0.25f, 0.12f},
             .glide = 1.7f,
             .vibratoHz = 22.0f,
             .vibratoDepth = 0.5f});
    AddNoise(s, 0.0,
             {.seconds = 0.3f,
              .gain = 0.14f,
              .env = {.attack = 0.05f, .decay = 0.3f, .sustain = 0.4f, .release = 0.1f},
              .fromHz = 250.0f,
              .toHz = 600.0f,
              .q = 0.8f,
              .seed = 21});
    return Finish(s, 0.45f, 0.08f, 2600.0f);
}

// A car door shutting: the dull thump of the panel, then the latch.
SoundBuffer MakeDoor() {
    SoundBuffer s = Silence(0.6);
    // The panel is this falling tone together with the noise below it, both at time 0; they are
    // meant to fuse into a single thump.
    AddTone(s, 0.0,
            {.hz = 110.0f,
             .seconds = 0.04f,
             .gain = 0.6f,
             .env = {.attack = 0.002f, .decay = 0.06f, .release = 0.05f},
             .partials = {1.0f, 0.8f, 0.5f, 0.3f},
             .glide = 0.7f});
    AddNoise(s, 0.0,
             {.seconds = 0.03f,
              .gain = 0.45f,
              .env = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f},
              .fromHz = 1100.0f,
              .toHz = 500.0f,
              .q = 0.8f,
              .seed = 23});
    // The latch comes at 0.045 s, after the 0.04 s thump, so that it is heard as a second event.
    // Its band stays at 2600 Hz rather than sweeping, and its own seed keeps it from repeating the
    // panel's noise.
    AddNoise(s, 0.045,
             {.seconds = 0.004f,
              .gain = 0.16f,
              .env = {.attack = 0.0005f, .decay = 0.006f},
              .fromHz = 2600.0f,
              .toHz = 2600.0f,
              .q = 2.0f,
              .seed = 25});
    return Finish(s, 0.55f, 0.1f, 4500.0f);
}

// A soft rubbery bump: a car nudging another, nothing broken.
SoundBuffer MakeBump() {
    SoundBuffer s = Silence(0.5);
    // The pitch sinks from 150 to about 83 Hz, which reads as something soft giving way. The noise
    // follows 5 ms later and at about a third of the gain, so the contact stays dull rather than
    // sharp.
    AddTone(s, 0.0,
            {.hz = 150.0f,
             .seconds = 0.06f,
             .gain = 0.6f,
             .env = {.attack = 0.002f, .decay = 0.07f, .release = 0.05f},
             .partials = {1.0f, 0.6f, 0.3f},
             .glide = 0.55f});
    AddNoise(s, 0.005,
             {.seconds = 0.025f,
              .gain = 0.22f,
              .env = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f},
              .fromHz = 1300.0f,
              .toHz = 500.0f,
              .q = 0.9f,
              .seed = 27});
    return Finish(s, 0.5f, 0.08f, 3500.0f);
}

// A lock opening: a small click and a gentle rising chime.
SoundBuffer MakeUnlock() {
    SoundBuffer s = Silence(1.4);
    AddNoise(s, 0.0,
             {.seconds = 0.004f,
              .gain = 0.2f,
              .env = {.attack = 0.0005f, .decay = 0.005f},
              .fromHz = 3000.0f,
              .toHz = 3000.0f,
              .q = 2.0f,
              .seed = 29});
    // The chime is two steps, at 0.03 and 0.12 s, each a marimba note doubled by a bell an octave
    // higher: 72 with 84, then 79 with 91. The second step lies a fifth above the first; move both
    // notes of a pair together to keep the octave.
    AddTone(s, 0.03, Marimba(72, 0.3f, -0.15f));
    AddTone(s, 0.03, Bell(84, 0.22f, 0.4f, -0.15f));
    AddTone(s, 0.12, Bell(91, 0.2f, 0.5f, 0.15f));
    AddTone(s, 0.12, Marimba(79, 0.2f, 0.15f));
    return Finish(s, 0.45f, 0.2f);
}

// Found her: a quick sparkle up the major chord.
SoundBuffer MakeFound() {
    SoundBuffer s = Silence(1.4);
    AddTone(s, 0.0, Marimba(79, 0.35f));
    // C, E, G and the C above, as MIDI notes.
    static constexpr std::array<float, 4> Up{84, 88, 91, 96};
    for (std::size_t i = 0; i < Up.size(); ++i) {
        // The bells start at 0.04, 0.09, 0.14 and 0.19 s, close enough to ring over one another.
        // The last argument runs -0.3, -0.1, 0.1, 0.3, spread evenly about zero; the 1.5 in it is
        // half of the last index, so it must change if Up gets another length.
        AddTone(s, 0.04 + 0.05 * static_cast<double>(i),
                Bell(Up[i], 0.2f, 0.35f, 0.3f * (static_cast<float>(i) - 1.5f) / 1.5f));
    }
    return Finish(s, 0.5f, 0.2f);
}

// A wrong tap: two dull wooden notes stepping down, a shrug rather than an alarm.
SoundBuffer MakeMiss() {
    SoundBuffer s = Silence(0.6);
    AddTone(s, 0.0, Marimba(64, 0.4f));
    // Four semitones below the first note and a little softer, so the pair sinks.
    AddTone(s, 0.09, Marimba(60, 0.35f));
    return Finish(s, 0.35f, 0.08f, 2500.0f);
}

// A reply sent: a short upward swish.
SoundBuffer MakeSend() {
    SoundBuffer s = Silence(0.4);
    // Tone and breath rise together, the tone by its glide of 1.5 and the noise from 1500 to 4000
    // Hz. The noise has a third of the gain and a slower attack, so it only trails the note.
    AddTone(s, 0.0,
            {.hz = Note(79),
             .seconds = 0.06f,
             .gain = 0.35f,
             .env = {.attack = 0.004f, .decay = 0.05f, .release = 0.04f},
             .partials = {1.0f, 0.1f},
             .glide = 1.5f});
    AddNoise(s, 0.0,
             {.seconds = 0.06f,
              .gain = 0.12f,
              .env = {.attack = 0.02f, .decay = 0.05f, .release = 0.03f},
              .fromHz = 1500.0f,
              .toHz = 4000.0f,
              .q = 1.0f,
              .seed = 31});
    return Finish(s, 0.4f, 0.1f);
}

// A message arrives: a round bubble pop with a tiny bell on top.
SoundBuffer MakeMessagePop() {
    SoundBuffer s = Silence(0.5);
    // A glide of 2 sweeps the bubble up one octave, from 72 to 84, in 0.035 s. The bell then
    // enters at 0.03 s on 96, another octave up, so it seems to pop out of the sweep.
    AddTone(s, 0.0,
            {.hz = Note(72),
             .seconds = 0.035f,
             .gain = 0.5f,
             .env = {.attack = 0.002f, .decay = 0.035f, .release = 0.03f},
             .partials = {1.0f, 0.1f},
             .glide = 2.0f});
    AddTone(s, 0.03, Bell(96, 0.1f, 0.12f));
    return Finish(s, 0.4f, 0.1f);
}

// A flower pulled from the planter: the stem snaps, the leaves rustle.
SoundBuffer MakePick() {
    SoundBuffer s = Silence(0.5);
    // The snap is this 6 ms noise and the short falling tone under it, both at time 0.
    AddNoise(s, 0.0,
             {.seconds = 0.006f,
              .gain = 0.3f,
              .env = {.attack = 0.0005f, .decay = 0.008f},
              .fromHz = 2200.0f,
              .toHz = 1600.0f,
              .q = 1.6f,
              .seed = 33});
    AddTone(s, 0.0,
            {.hz = Note(76),
             .seconds = 0.03f,
             .gain = 0.25f,
             .env = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f},
             .glide = 0.7f});
    // The rustle begins at 0.02 s, once the snap is over, and swells slowly at a low gain. A
    // separate seed keeps its noise from matching the snap's.
    AddNoise(s, 0.02,
             {.seconds = 0.12f,
              .gain = 0.08f,
              .env = {.attack = 0.03f, .decay = 0.1f, .release = 0.05f},
              .fromHz = 2500.0f,
              .toHz = 4000.0f,
              .q = 0.8f,
              .seed = 35});
    return Finish(s, 0.5f, 0.1f, 6000.0f);
}

// A card drawn through a reader: a quick rasp of plastic, rising, and the reader's tick.
SoundBuffer MakeSwipe() {
    SoundBuffer s = Silence(0.5);
    AddNoise(s, 0.0,
             {.seconds = 0.14f,
              .gain = 0.3f,
              .pan = -0.2f,
              .env = {.attack = 0.04f, .decay = 0.12f, .release = 0.04f},
              .fromHz = 1200.0f,
              .toHz = 3200.0f,
              .q = 1.2f,
              .seed = 37});
    // The tick waits until 0.16 s, after the 0.14 s rasp, and sits on the other side from it, so
    // the card seems to travel across the reader.
    AddTone(s, 0.16, Marimba(84, 0.18f, 0.2f));
    return Finish(s, 0.33f, 0.1f, 6000.0f);
}

} // namespace

// The makers are passed as functions and not called here, so registering costs no synthesis. The
// names are the keys the cues are defined under; a renamed cue must be renamed wherever it is
// played.
void RegisterActionSounds() {
    using Engine::Audio;
    Audio::Define("pin_pull", MakePinPull);
    Audio::Define("throw", MakeThrow, {.minInterval = 0.1f});
    Audio::Define("gun_shot", MakeGunShot, {.volume = 0.8f, .minInterval = 0.1f});
    Audio::Define("knife_slash", MakeKnifeSlash, {.volume = 0.8f, .minInterval = 0.1f});
    Audio::Define("pour", MakePour);
    Audio::Define("honk", MakeHonk);
    Audio::Define("drop", MakeDrop);
    Audio::Define("beep", MakeBeep, {.minInterval = 0.04f});
    Audio::Define("buzz", MakeBuzz);
    // The largest minInterval in the table, longer than the 0.32 s tone, while beep's 0.04 is
    // shorter than its own note so that quick typing keeps up.
    Audio::Define("engine", MakeEngine, {.volume = 0.8f, .minInterval = 0.5f});
    Audio::Define("door", MakeDoor);
    Audio::Define("bump", MakeBump, {.minInterval = 0.1f});
    Audio::Define("unlock", MakeUnlock);
    Audio::Define("found", MakeFound);
    Audio::Define("miss", MakeMiss, {.minInterval = 0.15f});
    Audio::Define("send", MakeSend, {.minInterval = 0.05f});
    Audio::Define("message_pop", MakeMessagePop, {.minInterval = 0.05f});
    Audio::Define("pick", MakePick, {.minInterval = 0.1f});
    Audio::Define("swipe", MakeSwipe, {.minInterval = 0.2f});
}

} // namespace Velmora::Content::Sounds
