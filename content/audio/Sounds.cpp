// The cues. One palette for all of them: soft bell and marimba tones (FM and a few partials),
// airy filtered noise for movement, a small room reverb, pitches from C major so cues that
// overlap the music never clash badly.

#include "content/audio/Sounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

#include <array>

namespace Velmora::Content::Sounds {
namespace {

using namespace Engine::Synth;
using Engine::SoundBuffer;

// Bell, Marimba, Brass and Finish also exist in Palette.h for the cues that include it. The copies
// here belong to this file alone, so a change of timbre has to be made in both places to keep all
// the cues in one palette.
Tone Bell(float midi, float gain, float decay = 0.35f, float pan = 0.0f) {
    // The note is only struck (0.02 s); decay is used for the release as well, so that one
    // argument sets the whole ring. The 3.5 FM ratio is not a whole number, which gives the
    // inharmonic overtones of metal, and fmDecay lets them fade before the default 0.35 s ring
    // does. A tick with a 0.05 s decay is over first and stays metallic to its end. Designated
    // initializers must keep the order in which Tone declares its fields.
    return {.hz = Note(midi),
            .seconds = 0.02f,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.002f, .decay = decay, .release = decay},
            .partials = {1.0f, 0.0f, 0.12f},
            .fmRatio = 3.5f,
            .fmIndex = 1.6f,
            .fmDecay = 0.12f};
}

Tone Marimba(float midi, float gain, float pan = 0.0f) {
    // Wood rather than metal: the ratio of 1 keeps the FM overtones harmonic, and they are gone in
    // 0.03 s, leaving only a knock at the start. The fourth partial is the overtone, two octaves
    // up, that real marimba bars are tuned to. The decay is fixed, so every marimba note rings
    // equally long.
    return {.hz = Note(midi),
            .seconds = 0.02f,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.002f, .decay = 0.16f, .release = 0.16f},
            .partials = {1.0f, 0.0f, 0.0f, 0.3f},
            .fmRatio = 1.0f,
            .fmIndex = 0.8f,
            .fmDecay = 0.03f};
}

Tone Brass(float midi, float seconds, float gain, float pan = 0.0f) {
    // The only palette tone with a sustain level, so it takes its length from the caller: it holds
    // at 0.7 for as long as seconds lasts, then releases over 0.18 s. The 0.03 s attack is many
    // times slower than the struck tones' 0.002 s, which makes it swell instead of click.
    return {.hz = Note(midi),
            .seconds = seconds,
            .gain = gain,
            .pan = pan,
            .env = {.attack = 0.03f, .decay = 0.4f, .sustain = 0.7f, .release = 0.18f},
            .partials = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f, 0.08f},
            .vibratoHz = 5.5f,
            .vibratoDepth = 0.08f};
}

// The last step of every cue in this file. It adds no frames of its own, so the length a cue gives
// to Silence has to cover its notes and their ring-out too. The buffer is taken by value: the
// caller's stays unprocessed, and the finished one is what it returns.
SoundBuffer Finish(SoundBuffer sound, float peak, float reverb = 0.15f, float lowPass = 9000.0f) {
    LowPass(sound, lowPass);
    if (reverb > 0.0f) {
        Reverb(sound, {.mix = reverb, .room = 0.55f, .damping = 0.5f});
    }
    // Must follow the filter and the reverb, since both change the level. It also means the gains
    // inside a cue only balance its layers against each other: doubling all of them changes
    // nothing, and peak alone sets how loud the cue ends up.
    Normalize(sound, peak);
    Trim(sound, 0.002f); // -54 dB under the peak: the rest of the reverb tail is inaudible
    return sound;
}

SoundBuffer MakeTap() {
    SoundBuffer s = Silence(0.3);
    AddTone(s, 0.0,
            {.hz = Note(84),
             .seconds = 0.01f,
             .gain = 0.5f,
             .env = {.attack = 0.001f, .decay = 0.045f, .release = 0.04f},
             .partials = {1.0f, 0.2f},
             .fmRatio = 2.0f,
             .fmIndex = 1.0f,
             .fmDecay = 0.015f,
             .glide = 0.85f});
    // A 4 ms burst for the click of contact. Both ends of the sweep are 3500 Hz, so its colour
    // stays put.
    AddNoise(s, 0.0,
             {.seconds = 0.004f,
              .gain = 0.25f,
              .env = {.attack = 0.0005f, .decay = 0.006f},
              .fromHz = 3500.0f,
              .toHz = 3500.0f,
              .q = 1.5f});
    return Finish(s, 0.45f, 0.08f);
}

SoundBuffer MakeImpact() {
    SoundBuffer s = Silence(0.3);
    // Set in plain Hz, not through Note: this is a thud, not a pitch that has to fit the music.
    AddTone(s, 0.0,
            {.hz = 210.0f,
             .seconds = 0.05f,
             .gain = 0.6f,
             .env = {.attack = 0.001f, .decay = 0.06f, .release = 0.05f},
             .partials = {1.0f, 0.3f},
             .glide = 0.6f});
    AddNoise(s, 0.0,
             {.seconds = 0.01f,
              .gain = 0.3f,
              .env = {.attack = 0.001f, .decay = 0.015f},
              .fromHz = 1400.0f,
              .toHz = 700.0f});
    return Finish(s, 0.4f, 0.06f, 5000.0f);
}

SoundBuffer MakeCoinTick() {
    SoundBuffer s = Silence(0.25);
    AddTone(s, 0.0, Bell(96, 0.4f, 0.05f));
    // The second bell is a fifth above the first (103 against 96) and only 12 ms behind it, too
    // close to be heard as a separate note. It brightens the tick.
    AddTone(s, 0.012, Bell(103, 0.2f, 0.04f));
    return Finish(s, 0.3f, 0.05f, 12000.0f);
}

SoundBuffer MakeCoinsFly() {
    SoundBuffer s = Silence(1.2);
    static constexpr std::array<float, 8> Notes{84, 88, 91, 96, 91, 96, 100, 103};
    for (std::size_t i = 0; i < Notes.size(); ++i) {
        // Coins alternate between the two sides and close in on the centre as they arrive: i = 0
        // gives -0.4, i = 1 gives 0.36, i = 7 gives 0.12. The divisor has to stay above the last
        // index, or the final notes would reach the centre or swap sides.
        const float pan = (i % 2 == 0 ? -0.4f : 0.4f) * (1.0f - static_cast<float>(i) / 10.0f);
        AddTone(s, 0.06 * static_cast<double>(i), Bell(Notes[i], 0.3f, 0.12f, pan));
    }
    AddNoise(s, 0.0,
             {.seconds = 0.35f,
              .gain = 0.15f,
              .env = {.attack = 0.12f, .decay = 0.3f, .release = 0.1f},
              .fromHz = 1500.0f,
              .toHz = 5000.0f,
              .q = 0.9f});
    return Finish(s, 0.5f, 0.2f);
}

SoundBuffer MakeClear() {
    SoundBuffer s = Silence(2.5);
    static constexpr std::array<float, 4> Arp{72, 76, 79, 84};
    for (std::size_t i = 0; i < Arp.size(); ++i) {
        AddTone(s, 0.09 * static_cast<double>(i), Marimba(Arp[i], 0.45f));
        // The same note an octave higher and much quieter, to add shimmer to the marimba without
        // being heard as a second tune.
        AddTone(s, 0.09 * static_cast<double>(i), Bell(Arp[i] + 12, 0.12f, 0.25f));
    }
    // The arpeggio starts its last note at 0.27 s, so the chord at 0.38 s lands roughly one more
    // step later. Pan follows pitch: 72 sits at -0.4, 84 at 0.2 and 88 at 0.4. A much wider chord
    // would need a larger divisor to stay within -1 to 1.
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f}) {
        AddTone(s, 0.38, Bell(midi, 0.22f, 0.9f, (midi - 80.0f) / 20.0f));
    }
    AddTone(s, 0.38, Brass(60, 0.5f, 0.12f));
    AddNoise(s, 0.38,
             {.seconds = 0.6f,
              .gain = 0.05f,
              .env = {.attack = 0.01f, .decay = 0.5f, .release = 0.3f},
              .fromHz = 7000.0f,
              .toHz = 11000.0f,
              .q = 2.0f});
    return Finish(s, 0.6f, 0.25f);
}

SoundBuffer MakeFail() {
    SoundBuffer s = Silence(2.0);
    // Two soft falling notes with a wobble: a sigh, not a buzzer.
    static constexpr std::array<float, 3> Fall{67, 66, 63};
    // Starts from Brass and overrides it: fewer and weaker partials take off the bite, and only
    // the last note is long, wobbles strongly and glides. The notes start at 0, 0.27 and 0.54 s;
    // the first two are held 0.22 s, so they stay separate steps.
    for (std::size_t i = 0; i < Fall.size(); ++i) {
        const bool last = i + 1 == Fall.size();
        Tone t = Brass(Fall[i], last ? 0.55f : 0.22f, 0.25f);
        t.partials = {1.0f, 0.35f, 0.2f, 0.08f};
        t.vibratoDepth = last ? 0.25f : 0.05f;
        t.vibratoHz = 6.0f;
        t.glide = last ? 0.94f : 1.0f;
        AddTone(s, 0.27 * static_cast<double>(i), t);
    }
    return Finish(s, 0.5f, 0.2f, 3000.0f);
}

SoundBuffer MakeHeartPop() {
    SoundBuffer s = Silence(0.6);
    AddTone(s, 0.0,
            {.hz = Note(67),
             .seconds = 0.06f,
             .gain = 0.5f,
             .env = {.attack = 0.002f, .decay = 0.05f, .release = 0.04f},
             .partials = {1.0f, 0.15f},
             .glide = 2.6f});
    // Two quiet bells on opposite sides, started while the pop is still dying away so that they
    // seem to come out of it.
    AddTone(s, 0.05, Bell(91, 0.2f, 0.2f, 0.2f));
    AddTone(s, 0.1, Bell(96, 0.14f, 0.25f, -0.2f));
    return Finish(s, 0.5f, 0.15f);
}

SoundBuffer MakeKissWhoosh() {
    SoundBuffer s = Silence(0.9);
    AddNoise(s, 0.0,
             {.seconds = 0.25f,
              .gain = 0.5f,
              .pan = -0.3f,
              .env = {.attack = 0.12f, .decay = 0.25f, .release = 0.12f},
              .fromHz = 500.0f,
              .toHz = 2600.0f,
              .q = 1.1f,
              .seed = 7});
    AddTone(s, 0.0,
            {.hz = Note(76),
             .seconds = 0.12f,
             .gain = 0.18f,
             .env = {.attack = 0.01f, .decay = 0.1f, .release = 0.05f},
             .partials = {1.0f},
             .glide = 1.5f});
    return Finish(s, 0.45f, 0.15f);
}

SoundBuffer MakeKissLand() {
    SoundBuffer s = Silence(1.2);
    // A little smack, then a sparkle.
    AddTone(s, 0.0,
            {.hz = 480.0f,
             .seconds = 0.03f,
             .gain = 0.5f,
             .env = {.attack = 0.001f, .decay = 0.025f, .release = 0.02f},
             .partials = {1.0f, 0.4f},
             .glide = 0.55f});
    AddNoise(s, 0.0,
             {.seconds = 0.01f,
              .gain = 0.3f,
              .env = {.attack = 0.0005f, .decay = 0.012f},
              .fromHz = 2500.0f,
              .toHz = 1500.0f});
    for (int i = 0; i < 3; ++i) {
        // The notes are 88, 91 and 95. The extra semitone on the last one matters: steps of 3
        // alone would end on 94, a B flat, outside C major.
        AddTone(s, 0.08 + 0.07 * i,
                Bell(static_cast<float>(88 + 3 * i + (i == 2 ? 1 : 0)), 0.2f, 0.4f,
                     0.3f * static_cast<float>(i - 1)));
    }
    return Finish(s, 0.55f, 0.22f);
}

SoundBuffer MakePunch() {
    SoundBuffer s = Silence(0.5);
    AddTone(s, 0.0,
            {.hz = 140.0f,
             .seconds = 0.1f,
             .gain = 0.7f,
             .env = {.attack = 0.001f, .decay = 0.09f, .release = 0.06f},
             .partials = {1.0f, 0.25f},
             .glide = 0.35f});
    // The noise falls from 2200 to 500 Hz along with the tone's downward glide, so both layers are
    // heard as one blow.
    AddNoise(s, 0.0,
             {.seconds = 0.04f,
              .gain = 0.6f,
              .env = {.attack = 0.001f, .decay = 0.04f, .release = 0.03f},
              .fromHz = 2200.0f,
              .toHz = 500.0f,
              .q = 0.8f,
              .seed = 3});
    return Finish(s, 0.65f, 0.06f, 4500.0f);
}

SoundBuffer MakeGiftOpen() {
    SoundBuffer s = Silence(2.2);
    AddNoise(s, 0.0,
             {.seconds = 0.25f,
              .gain = 0.25f,
              .env = {.attack = 0.03f, .decay = 0.2f, .release = 0.08f},
              .fromHz = 2500.0f,
              .toHz = 6000.0f,
              .q = 0.8f,
              .seed = 11});
    // The lid's pop, placed inside the 0.25 s rustle so that there is no gap between the two.
    AddTone(s, 0.18,
            {.hz = 300.0f,
             .seconds = 0.04f,
             .gain = 0.35f,
             .env = {.attack = 0.001f, .decay = 0.04f, .release = 0.03f},
             .glide = 2.2f});
    static constexpr std::array<float, 7> Up{72, 76, 79, 83, 84, 88, 91};
    for (std::size_t i = 0; i < Up.size(); ++i) {
        // One bell every 0.05 s, from 0.25 to 0.55 s, moving across the stereo field from -0.4 to
        // about 0.46 as the pitch climbs. The marimba chord at 0.62 s closes the run, so more
        // notes in Up would mean moving that chord later.
        AddTone(s, 0.25 + 0.05 * static_cast<double>(i),
                Bell(Up[i], 0.18f, 0.5f, static_cast<float>(i) / 7.0f - 0.4f));
    }
    for (float midi : {60.0f, 64.0f, 67.0f, 72.0f}) {
        AddTone(s, 0.62, Marimba(midi, 0.25f));
    }
    return Finish(s, 0.6f, 0.28f);
}

SoundBuffer MakeStageUp() {
    SoundBuffer s = Silence(3.0);
    // A short fanfare: two pickups and a held major chord.
    AddTone(s, 0.0, Brass(67, 0.1f, 0.3f));
    AddTone(s, 0.14, Brass(67, 0.1f, 0.3f));
    AddTone(s, 0.28, Brass(72, 0.18f, 0.32f));
    // The held chord. Pan is centred on 68, the middle of its range, so 60 and 76 sit at -0.33 and
    // 0.33. The bells and the bass below start from the same 0.52 s, and all of them have to move
    // together.
    for (float midi : {60.0f, 64.0f, 67.0f, 72.0f, 76.0f}) {
        AddTone(s, 0.52, Brass(midi, 1.0f, 0.17f, (midi - 68.0f) / 24.0f));
    }
    for (float midi : {84.0f, 88.0f, 91.0f, 96.0f}) {
        // The start time comes from the pitch, which rolls the bells upward: 84 at 0.52 s, 88 at
        // 0.56, 91 at 0.59 and 96 at 0.64.
        AddTone(s, 0.52 + (midi - 84.0f) * 0.01, Bell(midi, 0.1f, 0.8f));
    }
    AddTone(s, 0.52,
            {.hz = Note(48),
             .seconds = 1.0f,
             .gain = 0.3f,
             .env = {.attack = 0.01f, .decay = 0.6f, .sustain = 0.4f, .release = 0.3f},
             .partials = {1.0f, 0.3f}});
    return Finish(s, 0.65f, 0.25f, 6000.0f);
}

SoundBuffer MakeCameraWhoosh() {
    SoundBuffer s = Silence(1.0);
    AddNoise(s, 0.0,
             {.seconds = 0.3f,
              .gain = 0.35f,
              .pan = 0.3f,
              .env = {.attack = 0.18f, .decay = 0.3f, .release = 0.15f},
              .fromHz = 300.0f,
              .toHz = 1300.0f,
              .q = 0.6f,
              .seed = 5});
    // A second layer on the opposite side, 0.02 s later and with a slightly different sweep. Its
    // own seed keeps the two sides from being the same noise, which would be heard as one sound in
    // the middle instead of a wide one.
    AddNoise(s, 0.02,
             {.seconds = 0.28f,
              .gain = 0.25f,
              .pan = -0.3f,
              .env = {.attack = 0.2f, .decay = 0.3f, .release = 0.15f},
              .fromHz = 350.0f,
              .toHz = 1100.0f,
              .q = 0.6f,
              .seed = 9});
    return Finish(s, 0.3f, 0.2f, 5000.0f);
}

// Main actions of the mini-games still being made: small, in the same palette.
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
    for (int i = 0; i < 9; ++i) {
        AddTone(s, 0.07 * i,
                {.hz = Note(70.0f + static_cast<float>(i % 3) * 2.0f + static_cast<float>(i) * 0.6f),
                 .seconds = 0.02f,
                 .gain = 0.18f,
                 .env = {.attack = 0.002f, .decay = 0.035f, .release = 0.03f},
                 .glide = 1.8f});
    }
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
    // Two notes a major third apart sounding together, like the paired horns of a car. Five strong
    // partials make it reedy, and the 3500 Hz low-pass keeps it from being harsh.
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
    AddTone(s, 0.0,
            {.hz = Note(74),
             .seconds = 0.08f,
             .gain = 0.4f,
             .env = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f},
             .glide = 0.5f});
    // The landing: it comes just after the 0.08 s falling tone ends, and much lower.
    AddTone(s, 0.09, Marimba(55, 0.4f));
    return Finish(s, 0.5f, 0.12f);
}

SoundBuffer MakeBeep() {
    SoundBuffer s = Silence(0.4);
    AddTone(s, 0.0,
            {.hz = Note(88),
             .seconds = 0.06f,
             .gain = 0.3f,
             .env = {.attack = 0.003f, .decay = 0.2f, .sustain = 0.6f, .release = 0.03f},
             .partials = {1.0f, 0.0f, 0.1f}});
    return Finish(s, 0.35f, 0.08f);
}

SoundBuffer MakeBuzz() {
    SoundBuffer s = Silence(0.6);
    for (int i = 0; i < 2; ++i) {
        // Each pulse lasts 0.09 s plus a 0.03 s release, just under the 0.13 s spacing, so two
        // separate buzzes are heard. The partials follow 1/n, the series of a sawtooth wave.
        AddTone(s, 0.13 * i,
                {.hz = Note(52),
                 .seconds = 0.09f,
                 .gain = 0.3f,
                 .env = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.7f, .release = 0.03f},
                 .partials = {1.0f, 0.5f, 0.33f, 0.25f, 0.2f}});
    }
    return Finish(s, 0.4f, 0.06f, 2500.0f);
}

// A short, airy swish: a fork or a can leaving the hand.
SoundBuffer MakeThrow() {
    SoundBuffer s = Silence(0.6);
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

} // namespace

void RegisterSounds() {
    using Engine::Audio;
    // The names are the keys that Audio::Play looks for, so renaming one means changing its
    // callers and the list in Sounds.h. Each cue is handed over as a function, not as a finished
    // buffer. Those that can come in quick bursts, such as taps and coin ticks, also set a
    // minInterval.
    Audio::Define("tap", MakeTap, {.volume = 0.8f, .minInterval = 0.03f});
    Audio::Define("impact", MakeImpact, {.volume = 0.8f, .minInterval = 0.05f});
    Audio::Define("coin_tick", MakeCoinTick, {.volume = 0.7f, .minInterval = 0.06f});
    Audio::Define("coins_fly", MakeCoinsFly, {.minInterval = 0.2f});
    Audio::Define("clear", MakeClear);
    Audio::Define("fail", MakeFail);
    Audio::Define("heart_pop", MakeHeartPop, {.minInterval = 0.08f});
    Audio::Define("kiss_whoosh", MakeKissWhoosh);
    Audio::Define("kiss_land", MakeKissLand);
    Audio::Define("punch", MakePunch);
    Audio::Define("gift_open", MakeGiftOpen);
    Audio::Define("stage_up", MakeStageUp);
    Audio::Define("camera_whoosh", MakeCameraWhoosh, {.volume = 0.7f, .minInterval = 0.3f});
    Audio::Define("pin_pull", MakePinPull);
    Audio::Define("pour", MakePour);
    Audio::Define("honk", MakeHonk);
    Audio::Define("drop", MakeDrop);
    Audio::Define("beep", MakeBeep, {.minInterval = 0.04f});
    Audio::Define("buzz", MakeBuzz);
    Audio::Define("throw", MakeThrow, {.minInterval = 0.1f});
    // Has to match the name of a cue defined above.
    Audio::SetButtonCue("tap");
    RegisterMusic();
}

} // namespace Velmora::Content::Sounds
