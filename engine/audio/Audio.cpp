/*
 * Keeps one process-wide table of named cues and turns requests by name into mixer commands. A cue
 * goes from its definition, through a render that may run on worker threads, to a `ready` flag
 * that lets the main thread hand its samples over. Music is held as a wish (`music`) beside what
 * the mixer was last told (`sentMusic`); each request reconciles the two, and so does the end of
 * the frame. That frame hook, attached lazily, also settles the quiet fallback, follows the ad's
 * ducking and drives the null device when no card is open.
 */
#include "Audio.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/rx/Subscription.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

constexpr float PauseFadeSeconds = 0.3f;
constexpr float DuckFadeSeconds = 0.4f;
constexpr float SwitchFadeSeconds = 0.25f;

// The main thread fills in the recipe and definition; a renderer then writes `buffer` and
// publishes it through `ready`. Read `buffer` only after an acquire load of `ready` gave true, as
// Ready does.
struct Cue {
    std::string name;
    bool music = false;
    CueDef def;
    std::function<SoundBuffer()> render;
    std::unique_ptr<SoundBuffer> buffer; // written once by the renderer before `ready`
    std::atomic<bool> ready{false};
    // Far in the past, so the first play passes the minInterval test even at time zero.
    double lastPlayed = -1e9;
};

struct AudioState {
    // Definitions survive Reset; a deque keeps each Cue where it is while more are added.
    std::deque<Cue> cues;
    // Holds positions in `cues`, which stay right because cues are appended and not removed.
    std::unordered_map<std::string, std::size_t> byName;
    // Stays set across ResetState. Once true, redefinitions are ignored and unknown names are
    // warned about.
    bool renderStarted = false;
    std::atomic<bool> cancelRender{false};
    std::string buttonCue;
    std::vector<std::thread> renderers;
    std::vector<Cue*> jobs; // read by the renderers until they are joined
    std::atomic<std::size_t> nextJob{0};

    // Declared before both devices because they are built on it, and members are destroyed in
    // reverse order.
    std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>();
    std::unique_ptr<SdlAudioDevice> card;
    std::unique_ptr<NullAudioDevice> null = std::make_unique<NullAudioDevice>(*mixer);

    bool soundOn = true;
    bool musicOn = true;
    bool ducked = false;
    bool paused = false;
    std::string music;                      // asked for
    const SoundBuffer* sentMusic = nullptr; // what the mixer was told to play
    std::string tracedMusic;                // the last `music` event's track
    // Counts plays that pass the sound switch and the interval test, even those without samples.
    int startedThisFrame = 0;
    std::optional<std::pair<std::string, VoiceParams>> ifQuiet;
    std::set<std::string> warned;

    int hook = 0;
    Subscription pausedSubscription;

    AudioState() = default;
    AudioState(const AudioState&) = delete;
    AudioState& operator=(const AudioState&) = delete;
    // A joinable std::thread must not be destroyed, and the renderers still use `jobs` and `cues`,
    // so the join comes first.
    ~AudioState() {
        cancelRender.store(true);
        for (std::thread& renderer : renderers) {
            renderer.join();
        }
        card.reset();
    }
};

AudioState& S();

// Each renderer finishes the recipe it is in before it sees the cancel flag, so this can block for
// as long as the longest one.
void JoinRenderer(AudioState& s) {
    if (s.renderers.empty()) {
        return;
    }
    s.cancelRender.store(true);
    for (std::thread& renderer : s.renderers) {
        renderer.join();
    }
    s.renderers.clear();
    // Cleared after the joins, or a renderer could miss the request; left set, it would make the
    // next RenderJobs return at once.
    s.cancelRender.store(false);
}

// Rebuilds the playing side and keeps cues, samples, `renderStarted` and `buttonCue`. References
// from GetMixer or NullDevice taken earlier dangle afterwards.
void ResetState() {
    AudioState& s = S();
    JoinRenderer(s);
    s.card.reset(); // the callback stops before the mixer goes
    s.null.reset();
    s.mixer = std::make_unique<Mixer>();
    s.null = std::make_unique<NullAudioDevice>(*s.mixer);
    s.soundOn = s.musicOn = true;
    s.ducked = s.paused = false;
    s.music.clear();
    s.sentMusic = nullptr;
    s.tracedMusic.clear();
    s.startedThisFrame = 0;
    s.ifQuiet.reset();
    s.warned.clear();
    for (Cue& cue : s.cues) {
        cue.lastPlayed = -1e9; // the clock starts again
    }
    s.hook = 0;
    s.pausedSubscription.Dispose();
    s.pausedSubscription = {};
}

AudioState& S() {
    static AudioState state;
    static const bool registered = [] {
        FrameLoop::RegisterReset(ResetState);
        return true;
    }();
    (void)registered;
    return state;
}

Cue* Find(const std::string& name) {
    AudioState& s = S();
    const auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : &s.cues[it->second];
}

// The acquire load pairs with the release store after rendering, so the samples are complete when
// seen. A ready buffer is not replaced, which lets the mixer keep the raw pointer. Null is
// accepted so that Find can be passed straight in.
const SoundBuffer* Ready(const Cue* cue) {
    return cue != nullptr && cue->ready.load(std::memory_order_acquire) ? cue->buffer.get() : nullptr;
}

float MusicBusVolume(const AudioState& s) {
    if (!s.musicOn) {
        return 0.0f;
    }
    return s.ducked ? Audio::DuckedMusicVolume : 1.0f;
}

// With music off the effective track is "", which is remembered without an event. Switching music
// on again therefore differs from it and traces the track anew.
void TraceMusic(AudioState& s) {
    const std::string track = s.musicOn ? s.music : std::string();
    if (track != s.tracedMusic) {
        s.tracedMusic = track;
        if (s.musicOn) {
            Trace::Write("music", {{"track", track}});
        }
    }
}

// Tells the mixer about the track asked for, once its samples are ready.
void SendMusic(AudioState& s, float fadeSeconds) {
    // A track not rendered yet counts as nullptr, so asking for one fades out the current music;
    // EndOfFrame tries again until the samples are there.
    const Cue* cue = s.music.empty() ? nullptr : Find(s.music);
    const SoundBuffer* track = s.musicOn ? Ready(cue) : nullptr;
    if (track == s.sentMusic) {
        return;
    }
    s.sentMusic = track;
    s.mixer->PlayMusic(track, fadeSeconds);
    if (track != nullptr && cue != nullptr) {
        // The bus carries the track's own volume too, so it is set anew with each track. On a stop
        // it is left alone, and the tracks' own fade does the work.
        s.mixer->SetBusVolume(AudioBus::Music, MusicBusVolume(s) * cue->def.volume, SwitchFadeSeconds);
    }
}

void EndOfFrame() {
    AudioState& s = S();
    if (s.ifQuiet && s.startedThisFrame == 0) {
        // Copied out before the reset, since Play takes the name by reference and the reset
        // destroys the stored string.
        auto [name, params] = *s.ifQuiet;
        s.ifQuiet.reset();
        Audio::Play(name, params);
    }
    // Also drops a request that another cue made needless. The counter is cleared after the
    // fallback has played, so that play does not count for the next frame.
    s.ifQuiet.reset();
    s.startedThisFrame = 0;
    // Ducking set by hand lasts until this check unless an ad is showing.
    if (AdsMediation::IsShowing() != s.ducked) {
        Audio::SetDucked(!s.ducked);
    }
    SendMusic(s, Audio::MusicCrossFadeSeconds); // a track that became ready since
    // The mixer's command ring has one consumer, so the null device must not render while a card
    // does. It comes last, so that it picks up this frame's commands.
    if (s.card == nullptr && s.null != nullptr) {
        s.null->Advance(Time::UnscaledDeltaTime());
    }
}

void Attach() {
    AudioState& s = S();
    if (s.hook != 0) {
        return;
    }
    // The render phase runs on frozen frames too, so the music fades out while the game is paused.
    s.hook = FrameLoop::AddHook(FramePhase::Render, EndOfFrame);
    s.pausedSubscription = Application::OnPaused().Subscribe([](bool paused) {
        // Looked up at call time because ResetState replaces the mixer.
        AudioState& state = S();
        state.paused = paused;
        state.mixer->SetMusicPaused(paused, PauseFadeSeconds);
    });
}

Cue& Add(const std::string& name, bool music, std::function<SoundBuffer()> render, CueDef def) {
    AudioState& s = S();
    if (Cue* existing = Find(name)) {
        if (!s.renderStarted && !existing->ready.load(std::memory_order_acquire)) {
            existing->render = std::move(render);
            existing->def = def;
            existing->music = music;
        }
        return *existing;
    }
    // The size before the append is the new cue's index: with three cues present, the new one gets
    // 3.
    s.byName.emplace(name, s.cues.size());
    Cue& cue = s.cues.emplace_back();
    cue.name = name;
    cue.music = music;
    cue.def = def;
    cue.render = std::move(render);
    return cue;
}

// Takes the next job until none is left; several renderers share the list.
void RenderJobs(AudioState& s) {
    for (;;) {
        // Each index goes to exactly one thread, so no two renderers write the same cue.
        const std::size_t job = s.nextJob.fetch_add(1);
        if (job >= s.jobs.size() || s.cancelRender.load()) {
            return; // the rest stays unrendered; a later RenderAsync or RenderNow picks it up
        }
        Cue* cue = s.jobs[job];
        try {
            cue->buffer = std::make_unique<SoundBuffer>(cue->render());
            cue->ready.store(true, std::memory_order_release);
        } catch (const std::exception&) {
            // Left silent; the main thread cannot be told from here without a lock, and a
            // recipe that throws is a programming error the RenderNow tool run shows.
        }
    }
}

// Keeps definition order. Cues added through Register have no recipe and stay out.
std::vector<Cue*> Pending() {
    std::vector<Cue*> pending;
    for (Cue& cue : S().cues) {
        if (!cue.ready.load(std::memory_order_acquire) && cue.render) {
            pending.push_back(&cue);
        }
    }
    return pending;
}

} // namespace

void Audio::Define(const std::string& name, std::function<SoundBuffer()> render, CueDef def) {
    Add(name, false, std::move(render), def);
}

void Audio::DefineMusic(const std::string& track, std::function<SoundBuffer()> render, float volume) {
    Add(track, true, std::move(render), CueDef{.volume = volume});
}

// Unlike Define, a name already taken throws. The cue is ready at once, whether or not rendering
// has started.
void Audio::Register(const std::string& name, SoundBuffer buffer, CueDef def) {
    if (Find(name) != nullptr) {
        throw std::invalid_argument("Audio: \"" + name + "\" is already defined");
    }
    Cue& cue = Add(name, false, {}, def);
    cue.buffer = std::make_unique<SoundBuffer>(std::move(buffer));
    cue.ready.store(true, std::memory_order_release);
}

bool Audio::IsDefined(const std::string& name) {
    return Find(name) != nullptr;
}

std::vector<std::string> Audio::Names() {
    std::vector<std::string> names;
    for (const Cue& cue : S().cues) {
        names.push_back(cue.name);
    }
    return names;
}

void Audio::RenderAsync() {
    AudioState& s = S();
    // Running renderers read `jobs` without a lock, so they must be gone before it is replaced.
    JoinRenderer(s);
    s.renderStarted = true;
    s.jobs = Pending();
    s.nextJob.store(0);
    // Cues come first in the list, so the short ones are ready soonest; the long music tracks
    // then render side by side.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // Leaves a core for the main thread: 8 cores give 3 workers, 2 cores give 1, and an unknown
    // count (0) is taken as 2 and gives 1.
    const unsigned workers = std::min(3u, cores - 1);
    for (unsigned i = 0; i < workers; ++i) {
        s.renderers.emplace_back(RenderJobs, std::ref(s));
    }
}

void Audio::RenderNow() {
    AudioState& s = S();
    JoinRenderer(s);
    s.renderStarted = true;
    s.jobs = Pending();
    s.nextJob.store(0);
    RenderJobs(s);
}

const SoundBuffer* Audio::Buffer(const std::string& name) {
    return Ready(Find(name));
}

bool Audio::OpenDevice() {
    AudioState& s = S();
    Attach();
    if (s.card != nullptr) {
        return true;
    }
    try {
        // If construction throws, `card` stays null, the null device goes on, and a later call
        // tries again.
        s.card = std::make_unique<SdlAudioDevice>(*s.mixer);
        return true;
    } catch (const std::runtime_error& e) {
        Log::Info(std::string("Audio: ") + e.what() + "; playing silently");
        return false;
    }
}

NullAudioDevice* Audio::NullDevice() {
    AudioState& s = S();
    return s.card == nullptr ? s.null.get() : nullptr;
}

Mixer& Audio::GetMixer() {
    return *S().mixer;
}

VoiceId Audio::Play(const std::string& name, VoiceParams params) {
    AudioState& s = S();
    Attach();
    if (!s.soundOn) {
        return 0;
    }
    Cue* cue = Find(name);
    if (cue != nullptr) {
        const double now = Time::UnscaledTime();
        // Frame times are floats: a cue every third frame at 0.05 s must not miss by a hair.
        if (now - cue->lastPlayed + 1e-6 < static_cast<double>(cue->def.minInterval)) {
            return 0;
        }
        // Skipped requests leave this alone, so rapid requests still play at the interval's pace:
        // at 0.05 s and 60 frames a second, frame 0 plays, 1 and 2 are skipped, 3 plays.
        cue->lastPlayed = now;
    } else if (s.renderStarted && s.warned.insert(name).second) {
        // Once per name, and not before rendering starts, since the name may still be defined.
        Log::Warning("Audio: no sound named \"" + name + "\"");
    }
    // Counted and traced before the samples are checked, so a silent run behaves like an audible
    // one.
    ++s.startedThisFrame;
    Trace::Write("sound", {{"name", name}});
    const SoundBuffer* buffer = Ready(cue);
    if (buffer == nullptr) {
        return 0;
    }
    params.volume *= cue->def.volume;
    // Can still be 0, when the mixer's command ring is full.
    return s.mixer->Play(*buffer, params);
}

void Audio::PlayIfQuiet(const std::string& name, VoiceParams params) {
    AudioState& s = S();
    Attach();
    // The first request of the frame wins; later ones are dropped.
    if (!s.ifQuiet) {
        s.ifQuiet.emplace(name, params);
    }
}

void Audio::Stop(VoiceId voice, float fadeSeconds) {
    S().mixer->Stop(voice, fadeSeconds);
}

void Audio::PlayMusic(const std::string& track, float fadeSeconds) {
    AudioState& s = S();
    Attach();
    s.music = track;
    TraceMusic(s);
    SendMusic(s, fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) {
    PlayMusic("", fadeSeconds);
}

const std::string& Audio::CurrentMusic() {
    return S().music;
}

void Audio::SetButtonCue(std::string name) {
    S().buttonCue = std::move(name);
}

void Audio::PlayButtonCue() {
    if (!S().buttonCue.empty()) {
        Play(S().buttonCue);
    }
}

void Audio::SetSoundEnabled(bool enabled) {
    AudioState& s = S();
    Attach();
    if (s.soundOn == enabled) {
        return;
    }
    s.soundOn = enabled;
    if (!enabled) {
        s.mixer->StopAll(SwitchFadeSeconds);
    }
}

bool Audio::IsSoundEnabled() {
    return S().soundOn;
}

void Audio::SetMusicEnabled(bool enabled) {
    AudioState& s = S();
    Attach();
    if (s.musicOn == enabled) {
        return;
    }
    // Set first, because TraceMusic and SendMusic both derive the effective track from it.
    s.musicOn = enabled;
    TraceMusic(s);
    // Music comes back from the start of its track, faded in.
    SendMusic(s, SwitchFadeSeconds);
}

bool Audio::IsMusicEnabled() {
    return S().musicOn;
}

void Audio::SetDucked(bool ducked) {
    AudioState& s = S();
    Attach();
    if (s.ducked == ducked) {
        return;
    }
    s.ducked = ducked;
    // The track's volume has to be multiplied in again: ducked, a track at 0.8 gets 0.25 * 0.8 =
    // 0.2.
    const Cue* cue = s.music.empty() ? nullptr : Find(s.music);
    s.mixer->SetBusVolume(AudioBus::Music, MusicBusVolume(s) * (cue != nullptr ? cue->def.volume : 1.0f),
                          DuckFadeSeconds);
}

bool Audio::IsDucked() {
    return S().ducked;
}

bool Audio::IsMusicPaused() {
    return S().paused;
}

void Audio::Reset() {
    ResetState();
}

} // namespace Engine
