// Three gentle loops, composed here and rendered once: "home" (F major, 84 bpm, electric piano,
// bell melody, brushed drums), "play" (C major, 112 bpm, marimba arpeggios, light kit) and
// "drama" (A minor, 70 bpm, pad, piano arpeggios, a flute-like melody). Each is eight bars that
// fold their reverb tail back onto their start, so they loop without a seam.

#include "content/audio/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmora::Content::Sounds {
namespace {

using namespace Engine::Synth;
using Engine::SoundBuffer;

// Turns beats into seconds at one tempo. At gives a position in the buffer, in double because it
// grows along the loop; Beats gives a note's length. At 84 bpm, beat 2.5 falls at 2.5 * 60 / 84 =
// 1.79 s. The tempo must not be zero.
struct Song {
    float bpm;
    [[nodiscard]] double At(float beat) const { return static_cast<double>(beat) * 60.0 / bpm; }
    [[nodiscard]] float Beats(float beats) const { return beats * 60.0f / bpm; }
};

// One melody note: start beat within the loop, pitch, length in beats.
struct Step {
    // Counted from the start of the loop, not of the bar, so it runs from 0 up to 32.
    float beat;
    float midi;
    float beats;
};

using Chord = std::array<float, 4>; // 0 marks no note

// Eight bars of four beats make 32 beats, and the melodies below are written to that length. The
// four-chord patterns repeat by bar % 4, so they go round twice.
constexpr int Bars = 8;
constexpr float BeatsPerBar = 4.0f;
// Extra room after the loop point for releases and reverb, which Finish folds back onto the start.
// Without it the last notes would be cut off.
constexpr double TailSeconds = 3.0;

void EPiano(SoundBuffer& out, double at, float midi, float seconds, float gain, float pan) {
    AddTone(out, at,
            {.hz = Note(midi),
             .seconds = seconds,
             .gain = gain,
             .pan = pan,
             .env = {.attack = 0.004f, .decay = 0.9f, .sustain = 0.15f, .release = 0.25f},
             .partials = {1.0f, 0.12f, 0.04f},
             .fmRatio = 1.0f,
             .fmIndex = 1.1f,
             .fmDecay = 0.3f});
}

// The ratio of 3.5 is not a whole number, so the modulation adds overtones outside the harmonic
// series, which the ear takes for metal.
void BellNote(SoundBuffer& out, double at, float midi, float seconds, float gain, float pan) {
    AddTone(out, at,
            {.hz = Note(midi),
             .seconds = seconds,
             .gain = gain,
             .pan = pan,
             .env = {.attack = 0.003f, .decay = 0.5f, .sustain = 0.1f, .release = 0.3f},
             .partials = {1.0f, 0.0f, 0.08f},
             .fmRatio = 3.5f,
             .fmIndex = 1.2f,
             .fmDecay = 0.15f});
}

// Takes no length: the hold is a fixed 0.02 s, and what rings on is decay and release. The fourth
// partial lies two octaves above the note, where a marimba bar's first overtone is tuned.
void MarimbaNote(SoundBuffer& out, double at, float midi, float gain, float pan) {
    AddTone(out, at,
            {.hz = Note(midi),
             .seconds = 0.02f,
             .gain = gain,
             .pan = pan,
             .env = {.attack = 0.002f, .decay = 0.2f, .release = 0.2f},
             .partials = {1.0f, 0.0f, 0.0f, 0.25f},
             .fmRatio = 1.0f,
             .fmIndex = 0.7f,
             .fmDecay = 0.03f});
}

// The 0.09 s attack lets each note swell like breath. It also makes the flute speak late, so very
// short notes would hardly reach full level.
void FluteNote(SoundBuffer& out, double at, float midi, float seconds, float gain) {
    AddTone(out, at,
            {.hz = Note(midi),
             .seconds = seconds,
             .gain = gain,
             .pan = 0.1f,
             .env = {.attack = 0.09f, .decay = 0.8f, .sustain = 0.7f, .release = 0.2f},
             .partials = {1.0f, 0.18f, 0.06f},
             .vibratoHz = 5.0f,
             .vibratoDepth = 0.1f});
}

void PadChord(SoundBuffer& out, double at, const Chord& chord, float seconds, float gain) {
    for (float midi : chord) {
        // Zero is the chord's empty slot. Passed on as a pitch it would be MIDI note 0, a rumble
        // near 8 Hz.
        if (midi == 0.0f) {
            continue;
        }
        // Each note is played twice, 0.06 semitones flat and sharp, so the pair beats slowly
        // against itself. The same number sets the sides, -0.48 and 0.48. Two tones per note, up
        // to eight per chord, is why callers pass a small gain.
        for (float detune : {-0.06f, 0.06f}) {
            AddTone(out, at,
                    {.hz = Note(midi + detune),
                     .seconds = seconds,
                     .gain = gain,
                     .pan = detune * 8.0f,
                     .env = {.attack = 0.7f, .decay = 1.5f, .sustain = 0.75f, .release = 0.9f},
                     .partials = {1.0f, 0.45f, 0.25f, 0.15f, 0.08f},
                     .vibratoHz = 0.3f,
                     .vibratoDepth = 0.03f});
        }
    }
}

// Centred, with a short 0.07 s release so that one low note does not blur into the next.
void BassNote(SoundBuffer& out, double at, float midi, float seconds, float gain) {
    AddTone(out, at,
            {.hz = Note(midi),
             .seconds = seconds,
             .gain = gain,
             .env = {.attack = 0.008f, .decay = 0.4f, .sustain = 0.55f, .release = 0.07f},
             .partials = {1.0f, 0.3f, 0.1f}});
}

// The drop from 120 to about 46 Hz (120 * 0.38) is what makes a sine-like tone sound like a drum.
void Kick(SoundBuffer& out, double at, float gain) {
    AddTone(out, at,
            {.hz = 120.0f,
             .seconds = 0.11f,
             .gain = gain,
             .env = {.attack = 0.001f, .decay = 0.12f, .release = 0.06f},
             .glide = 0.38f});
}

// Noise for the wires and a 200 Hz tone at 40 % of its gain for the shell. The caller picks the
// seed so that hits need not sound identical.
void Snare(SoundBuffer& out, double at, float gain, std::uint32_t seed) {
    AddNoise(out, at,
             {.seconds = 0.02f,
              .gain = gain,
              .env = {.attack = 0.001f, .decay = 0.07f, .release = 0.05f},
              .fromHz = 1900.0f,
              .toHz = 1500.0f,
              .q = 0.8f,
              .seed = seed});
    AddTone(out, at,
            {.hz = 200.0f,
             .seconds = 0.02f,
             .gain = gain * 0.4f,
             .env = {.attack = 0.001f, .decay = 0.04f, .release = 0.03f},
             .glide = 0.8f});
}

void Hat(SoundBuffer& out, double at, float gain, float pan, std::uint32_t seed) {
    AddNoise(out, at,
             {.seconds = 0.005f,
              .gain = gain,
              .pan = pan,
              .env = {.attack = 0.001f, .decay = 0.022f, .release = 0.015f},
              .fromHz = 8500.0f,
              .toHz = 8500.0f,
              .q = 1.3f,
              .seed = seed});
}

// Loop end: reverb over everything, fold the tail, level.
SoundBuffer Finish(SoundBuffer music, double loopSeconds, float reverb, float lowPass, float peak) {
    // The filters run before the reverb, so the low rumble and harsh top they take out do not feed
    // it.
    LowPass(music, lowPass);
    HighPass(music, 30.0f);
    Reverb(music, {.mix = reverb, .room = 0.7f, .damping = 0.45f});
    // Folding must follow the reverb, or the reverb's tail would be left out of the loop.
    // Levelling comes last because the folded tail adds to the opening bars and can raise the
    // peak.
    FoldLoop(music, loopSeconds);
    Normalize(music, peak);
    return music;
}

SoundBuffer Home() {
    const Song song{84.0f};
    // 32 beats at 84 bpm, about 22.9 s; the buffer is 3 s longer.
    const double loop = song.At(Bars * BeatsPerBar);
    SoundBuffer out = Silence(loop + TailSeconds);
    // Chords and Roots share the index bar % 4 and must be edited together. All four slots need a
    // note here, since the strum below does not skip zeros.
    static constexpr std::array<Chord, 4> Chords{
        {{53, 57, 60, 64}, {50, 57, 60, 65}, {58, 62, 65, 69}, {55, 58, 60, 64}}};
    static constexpr std::array<float, 4> Roots{41, 38, 46, 36};
    // The steps cover the 32 beats without a rest, the last one ending on beat 32. Keep the array
    // size equal to the entries: a missing one is filled with zeros and would play MIDI note 0 at
    // beat 0.
    static constexpr std::array<Step, 30> Melody{{
        {0, 81, 1},       {1, 84, 0.5f},    {1.5f, 81, 0.5f},  {2, 79, 1},        {3, 77, 1},
        {4, 74, 1.5f},    {5.5f, 77, 0.5f}, {6, 81, 2},        {8, 82, 1},        {9, 81, 0.5f},
        {9.5f, 79, 0.5f}, {10, 77, 1},      {11, 74, 1},       {12, 76, 1.5f},    {13.5f, 79, 0.5f},
        {14, 79, 2},      {16, 81, 1},      {17, 84, 0.5f},    {17.5f, 86, 0.5f}, {18, 84, 1},
        {19, 81, 1},      {20, 77, 1.5f},   {21.5f, 79, 0.5f}, {22, 81, 2},       {24, 82, 1},
        {25, 81, 1},      {26, 79, 2},      {28, 76, 1},       {29, 79, 1},       {30, 77, 2},
    }};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[static_cast<std::size_t>(bar % 4)];
        const auto beat = static_cast<float>(bar) * BeatsPerBar;
        // The second hit falls on beat 2.5, off the beat, together with the second bass note and
        // the second kick.
        for (float hit : {0.0f, 2.5f}) {
            for (std::size_t n = 0; n < chord.size(); ++n) {
                // A slight strum: the notes of a chord arrive a few ms apart.
                EPiano(out, song.At(beat + hit) + 0.008 * static_cast<double>(n), chord[n], song.Beats(1.4f),
                       0.11f, static_cast<float>(n) * 0.2f - 0.3f);
            }
        }
        const float root = Roots[static_cast<std::size_t>(bar % 4)];
        BassNote(out, song.At(beat), root, song.Beats(1.8f), 0.32f);
        // Seven semitones up is the fifth: root 41 is answered by 48.
        BassNote(out, song.At(beat + 2.5f), root + 7.0f, song.Beats(1.3f), 0.22f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Every second eighth comes 0.08 beats late, about 57 ms at this tempo, for a light
            // shuffle.
            const float swing = eighth % 2 == 1 ? 0.08f : 0.0f;
            // The seeds run from 1 to 64 over the loop, one per hit, and stay clear of the snare's
            // 100 to 107 and 200 to 207.
            Hat(out, song.At(beat + static_cast<float>(eighth) * 0.5f + swing),
                eighth % 2 == 0 ? 0.05f : 0.03f, 0.3f, static_cast<std::uint32_t>(bar * 8 + eighth + 1));
        }
        Kick(out, song.At(beat), 0.28f);
        Kick(out, song.At(beat + 2.5f), 0.18f);
        Snare(out, song.At(beat + 1.0f), 0.05f, static_cast<std::uint32_t>(100 + bar));
        Snare(out, song.At(beat + 3.0f), 0.06f, static_cast<std::uint32_t>(200 + bar));
    }
    for (const Step& step : Melody) {
        // Sounding 90 % of the written length leaves a small gap, so repeated pitches are struck
        // anew.
        BellNote(out, song.At(step.beat), step.midi, song.Beats(step.beats * 0.9f), 0.12f, 0.15f);
    }
    return Finish(std::move(out), loop, 0.22f, 7000.0f, 0.42f);
}

SoundBuffer Play() {
    const Song song{112.0f};
    const double loop = song.At(Bars * BeatsPerBar);
    SoundBuffer out = Silence(loop + TailSeconds);
    static constexpr std::array<Chord, 4> Chords{
        {{60, 64, 67, 72}, {59, 62, 67, 71}, {60, 64, 69, 72}, {60, 65, 69, 72}}};
    static constexpr std::array<float, 4> Roots{36, 43, 45, 41};
    // Indexes into the chord, so each entry must be 0 to 3.
    static constexpr std::array<int, 8> Arp{0, 1, 2, 3, 2, 1, 2, 1};
    // Nothing starts between beats 24 and 28: the seventh bar is left to the arpeggio before the
    // closing phrase.
    static constexpr std::array<Step, 36> Melody{{
        {0, 76, 0.5f},     {0.5f, 79, 0.5f},  {1, 81, 0.5f},    {1.5f, 79, 0.5f},  {2, 76, 1},
        {3, 72, 0.5f},     {3.5f, 74, 0.5f},  {4, 74, 1},       {5, 71, 0.5f},     {5.5f, 74, 0.5f},
        {6, 79, 2},        {8, 84, 0.5f},     {8.5f, 81, 0.5f}, {9, 79, 0.5f},     {9.5f, 76, 0.5f},
        {10, 81, 1.5f},    {11.5f, 79, 0.5f}, {12, 77, 0.5f},   {12.5f, 76, 0.5f}, {13, 74, 0.5f},
        {13.5f, 72, 0.5f}, {14, 74, 2},       {16, 76, 0.5f},   {16.5f, 79, 0.5f}, {17, 81, 0.5f},
        {17.5f, 79, 0.5f}, {18, 76, 1},       {19, 72, 0.5f},   {19.5f, 74, 0.5f}, {20, 74, 1},
        {21, 71, 0.5f},    {21.5f, 74, 0.5f}, {22, 79, 2},      {28, 76, 0.5f},    {28.5f, 74, 0.5f},
        {29, 72, 3},
    }};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[static_cast<std::size_t>(bar % 4)];
        const auto beat = static_cast<float>(bar) * BeatsPerBar;
        for (int eighth = 0; eighth < 8; ++eighth) {
            // One octave below the written chord, which keeps the arpeggio under the melody. In
            // the first bar it runs 48, 52, 55, 60 and back down. Zeros are not skipped here
            // either.
            const float midi = chord[static_cast<std::size_t>(Arp[static_cast<std::size_t>(eighth)])] - 12.0f;
            MarimbaNote(out, song.At(beat + static_cast<float>(eighth) * 0.5f), midi,
                        eighth % 2 == 0 ? 0.16f : 0.11f, eighth % 2 == 0 ? -0.35f : 0.35f);
            Hat(out, song.At(beat + static_cast<float>(eighth) * 0.5f), eighth % 2 == 0 ? 0.06f : 0.035f,
                0.35f, static_cast<std::uint32_t>(bar * 8 + eighth + 1));
        }
        const float root = Roots[static_cast<std::size_t>(bar % 4)];
        BassNote(out, song.At(beat), root, song.Beats(0.9f), 0.34f);
        BassNote(out, song.At(beat + 1.5f), root, song.Beats(0.4f), 0.22f);
        BassNote(out, song.At(beat + 2.0f), root + 12.0f, song.Beats(0.9f), 0.26f);
        BassNote(out, song.At(beat + 3.0f), root + 7.0f, song.Beats(0.9f), 0.26f);
        Kick(out, song.At(beat), 0.34f);
        Kick(out, song.At(beat + 2.0f), 0.3f);
        Kick(out, song.At(beat + 2.5f), 0.16f);
        Snare(out, song.At(beat + 1.0f), 0.11f, static_cast<std::uint32_t>(100 + bar));
        Snare(out, song.At(beat + 3.0f), 0.12f, static_cast<std::uint32_t>(200 + bar));
    }
    for (const Step& step : Melody) {
        BellNote(out, song.At(step.beat), step.midi, song.Beats(step.beats * 0.85f), 0.13f, -0.1f);
    }
    return Finish(std::move(out), loop, 0.16f, 8000.0f, 0.42f);
}

SoundBuffer Drama() {
    const Song song{70.0f};
    const double loop = song.At(Bars * BeatsPerBar);
    SoundBuffer out = Silence(loop + TailSeconds);
    // Two of these chords have three notes and a 0 in the last slot; both the pad and the piano
    // below leave it out.
    static constexpr std::array<Chord, 4> Chords{
        {{57, 60, 64, 0}, {53, 57, 60, 65}, {55, 60, 64, 0}, {55, 59, 62, 67}}};
    static constexpr std::array<float, 4> Roots{45, 41, 48, 43};
    static constexpr std::array<Step, 23> Melody{{
        {0, 76, 2},     {2, 72, 1},        {3, 74, 1},  {4, 72, 1.5f}, {5.5f, 69, 0.5f}, {6, 72, 2},
        {8, 79, 2},     {10, 76, 1},       {11, 79, 1}, {12, 74, 3},   {15, 71, 1},      {16, 76, 1},
        {17, 81, 1},    {18, 79, 1},       {19, 76, 1}, {20, 77, 2},   {22, 76, 1},      {23, 72, 1},
        {24, 76, 1.5f}, {25.5f, 74, 0.5f}, {26, 72, 2}, {28, 71, 2},   {30, 74, 2},
    }};
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Chords[static_cast<std::size_t>(bar % 4)];
        const auto beat = static_cast<float>(bar) * BeatsPerBar;
        // 3.6 of the bar's 4 beats, with the 0.9 s release reaching into the next bar, so the
        // chords melt into one another.
        PadChord(out, song.At(beat), chord, song.Beats(3.6f), 0.035f);
        // Piano: the chord's notes rising in quarters, the top an octave up.
        std::vector<float> notes;
        // The empty slots are dropped first so that the wrap below lands on a real note. A chord
        // of zeros only would leave notes empty and make the remainder divide by zero.
        for (float midi : chord) {
            if (midi != 0.0f) {
                notes.push_back(midi);
            }
        }
        for (int quarter = 0; quarter < 4; ++quarter) {
            // With three notes the fourth quarter wraps to the first: 57, 60, 64, then 57 + 12 =
            // 69. With four it takes the top one: 53, 57, 60, then 65 + 12 = 77.
            const float midi =
                notes[static_cast<std::size_t>(quarter) % notes.size()] + (quarter == 3 ? 12.0f : 0.0f);
            EPiano(out, song.At(beat + static_cast<float>(quarter)), midi, song.Beats(0.9f), 0.09f,
                   static_cast<float>(quarter) * 0.15f - 0.2f);
        }
        BassNote(out, song.At(beat), Roots[static_cast<std::size_t>(bar % 4)], song.Beats(3.5f), 0.26f);
        // The softer second beat follows 0.35 beats later, 0.3 s at 70 bpm.
        Kick(out, song.At(beat), 0.16f);
        Kick(out, song.At(beat + 0.35f), 0.09f); // a heartbeat
    }
    for (const Step& step : Melody) {
        FluteNote(out, song.At(step.beat), step.midi, song.Beats(step.beats * 0.92f), 0.11f);
    }
    return Finish(std::move(out), loop, 0.32f, 6000.0f, 0.4f);
}

} // namespace

// The loops are handed over as functions, so none of these long buffers is rendered here.
void RegisterMusic() {
    Engine::Audio::DefineMusic("home", Home, 0.85f);
    Engine::Audio::DefineMusic("play", Play, 0.75f);
    Engine::Audio::DefineMusic("drama", Drama, 0.85f);
}

} // namespace Velmora::Content::Sounds
