/*
 * Simulates full-screen ads, a banner and a cross-promotion block on one static state. A show
 * request passes the readiness and pacing checks, then StartAd stores the session and schedules
 * its countdown. FinishAd, reached from that countdown or from CloseAd, clears the session and
 * runs its callbacks. Deferred work goes through Later, which ties it to the current generation so
 * that Reset cancels it.
 */
#include "AdsMediation.h"

#include "engine/async/Routines.h"
#include "engine/platform/Trace.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/ServicesKit.h"
#include "engine/sdk/overlay/AdOverlay.h"
#include "engine/sdk/overlay/PlacementOverlay.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// The ad on screen, from Show until its callbacks have run.
struct AdSession {
    // Lets a countdown or close scheduled for one ad tell it from a later one.
    int id = 0;
    AdsMediation::AdKind kind = AdsMediation::AdKind::Interstitial;
    std::string placement;
    double startTime = 0.0;
    // Decided when the ad starts.
    bool interactive = false;
    // Used only when the timer ends the ad; a close by the player reports `countdownOver` instead.
    bool watchedWhenTimedOut = true;
    bool countdownOver = false;
    // Set from CloseAd until the next tick: it blocks a second close and makes the countdown
    // callback stand down.
    bool closing = false;
    std::function<void()> onReward;
    std::function<void()> onHidden;
};

struct AdsState {
    bool initialized = false;
    std::vector<std::function<void()>> waiting;
    std::map<std::string, std::string> remote;
    bool showing = false;
    bool banner = false;
    std::optional<AdsMediation::CrossPromoBlock> crossPromo;
    std::optional<AdSession> ad;
    int lastAdId = 0;
    // Game time at which the last ad of each kind ended (for pacing).
    std::optional<double> lastInterstitialEnd;
    std::optional<double> lastRewardedEnd;
};

AdsState& State() {
    static AdsState state;
    return state;
}

// Kept outside AdsState because Reset replaces that whole object; a counter inside it would return
// to 0 and let old callbacks match again.
int& Generation() {
    static int generation = 0;
    return generation;
}

// Runs `action` at the next scheduler tick unless a reset came first.
void Later(float seconds, std::function<void()> action) {
    (void)Routines::DelayCall(seconds, [generation = Generation(), action = std::move(action)] {
        // Work scheduled at generation 3 is dropped once Reset has made it 4. Empty actions are
        // accepted, so callers pass optional callbacks on unchecked.
        if (generation == Generation() && action) {
            action();
        }
    });
}

} // namespace

// Starts the services kit before reading the flag, so a caller that only polls still sets
// initialisation going.
bool AdsMediation::IsInitialized() {
    ServicesKit::Start();
    return State().initialized;
}

void AdsMediation::WhenInitialized(std::function<void()> action) {
    if (!action) {
        return;
    }
    ServicesKit::Start();
    if (State().initialized) {
        action();
    } else {
        State().waiting.push_back(std::move(action));
    }
}

void AdsMediation::CompleteInitialization() {
    AdsState& state = State();
    if (state.initialized) {
        return;
    }
    // Set before the queue is run; otherwise a callback that calls WhenInitialized would join a
    // queue that is not run again.
    state.initialized = true;
    // Moved out first: a callback may register another, which then runs at once.
    auto waiting = std::move(state.waiting);
    state.waiting.clear();
    for (auto& action : waiting) {
        action();
    }
}

// A key stored with an empty value returns that empty value, not the fallback.
std::string AdsMediation::GetRemoteVariable(const std::string& key, const std::string& fallback) {
    const auto& remote = State().remote;
    auto it = remote.find(key);
    return it == remote.end() ? fallback : it->second;
}

void AdsMediation::SetRemoteVariables(std::map<std::string, std::string> values) {
    State().remote = std::move(values);
}

// The rewarded window is tested first, so AfterRewarded wins when both apply. The comparison is
// strict: with a window of 30 seconds and an ad that ended at 100, a request at 129 is paced and
// one at 130 is not. A kind with no ended ad since the last reset sets no limit.
std::optional<AdsMediation::PacingReason> AdsMediation::InterstitialPacing() {
    const AdsState& state = State();
    const SdkProfile& profile = Sdk::Profile();
    const double now = Time::GameTime();
    if (state.lastRewardedEnd && now - *state.lastRewardedEnd < profile.interstitialAfterRewarded) {
        return PacingReason::AfterRewarded;
    }
    if (state.lastInterstitialEnd && now - *state.lastInterstitialEnd < profile.interstitialInterval) {
        return PacingReason::Interval;
    }
    return std::nullopt;
}

bool AdsMediation::IsInterstitialReady() {
    return IsInitialized() && Sdk::Profile().interstitialReady && !State().showing && !InterstitialPacing();
}

void AdsMediation::ShowInterstitial(std::function<void()> onHidden, std::function<void()> onFailedToDisplay) {
    // Pacing is tested before fill, so a paced request is skipped even when the profile has no
    // interstitial. Without initialisation, or with an ad already playing, it falls through to the
    // failure below.
    if (const auto pacing = InterstitialPacing(); pacing && IsInitialized() && !State().showing) {
        // Skipped, not failed: the caller goes on as after a closed ad, without waiting.
        Trace::Write("ad_skipped",
                     {{"kind", "interstitial"},
                      {"reason", *pacing == PacingReason::Interval ? "interval" : "after_rewarded"}});
        Later(0.0f, std::move(onHidden));
        return;
    }
    if (!IsInterstitialReady()) {
        Later(0.0f, std::move(onFailedToDisplay));
        return;
    }
    // The `true` only sets the `watched` value traced when the timer ends the ad, since an
    // interstitial has no reward.
    StartAd(AdKind::Interstitial, "", true, nullptr, std::move(onHidden));
}

bool AdsMediation::IsRewardedReady() {
    return IsInitialized() && Sdk::Profile().rewardedReady && !State().showing;
}

void AdsMediation::ShowRewarded(const RewardedRequest& request, std::function<void()> onRewardReceived,
                                std::function<void()> onHidden, std::function<void()> onFailedToDisplay) {
    if (!IsRewardedReady()) {
        Later(0.0f, std::move(onFailedToDisplay));
        return;
    }
    // Whether the player watches to the end is decided when the video starts.
    StartAd(AdKind::Rewarded, request.placement, Sdk::Profile().rewardedWatched, std::move(onRewardReceived),
            std::move(onHidden));
}

// Callers check readiness first: emplace would replace a playing session without running its
// callbacks.
void AdsMediation::StartAd(AdKind kind, std::string placement, bool watchedWhenTimedOut,
                           std::function<void()> onReward, std::function<void()> onHidden) {
    AdsState& state = State();
    state.showing = true;
    AdSession& ad = state.ad.emplace();
    ad.id = ++state.lastAdId;
    ad.kind = kind;
    ad.placement = std::move(placement);
    ad.startTime = Time::GameTime();
    ad.interactive = Sdk::Interactive();
    ad.watchedWhenTimedOut = watchedWhenTimedOut;
    ad.onReward = std::move(onReward);
    ad.onHidden = std::move(onHidden);
    // Looks the ad up by id because it may be gone by now: a rewarded video closed after 0.5
    // seconds still has its callback fire at 2, when another ad may be playing.
    Later(AdSeconds, [id = ad.id] {
        AdsState& now = State();
        if (!now.ad || now.ad->id != id || now.ad->closing) {
            return;
        }
        now.ad->countdownOver = true;
        // An interactive ad stays up; the flag alone makes an interstitial closable and a later
        // close count as watched.
        if (!now.ad->interactive) {
            FinishAd(now.ad->watchedWhenTimedOut, false);
        }
    });
    AdOverlay::Open();
}

std::optional<AdsMediation::ShowingAd> AdsMediation::CurrentAd() {
    const auto& ad = State().ad;
    if (!ad) {
        return std::nullopt;
    }
    ShowingAd showing;
    showing.kind = ad->kind;
    showing.placement = ad->placement;
    const double remaining = ad->startTime + AdSeconds - Time::GameTime();
    // An ad begun at 10 shows 0.5 at 11.5. The clamp covers a clock that passes the end before the
    // countdown callback has run.
    showing.remainingSeconds = ad->countdownOver ? 0.0f : std::max(0.0f, static_cast<float>(remaining));
    // Goes by the flag, not the clock, so an interstitial may show 0 seconds and not be closable
    // yet.
    showing.closable = !ad->closing && (ad->kind == AdKind::Rewarded || ad->countdownOver);
    return showing;
}

void AdsMediation::CloseAd() {
    const auto current = CurrentAd();
    if (!current || !current->closable) {
        return;
    }
    AdSession& ad = *State().ad;
    ad.closing = true;
    // `watched` is fixed at the moment of closing: a video closed at 1.9 seconds stays unwatched
    // even if the tick comes after 2.
    Later(0.0f, [id = ad.id, watched = ad.countdownOver] {
        if (State().ad && State().ad->id == id) {
            FinishAd(watched, true);
        }
    });
}

// Needs a playing ad; both callers confirm its id first.
void AdsMediation::FinishAd(bool watched, bool byPlayer) {
    AdsState& state = State();
    // The session leaves the state before its callbacks run, so `onHidden` may start another ad
    // without overwriting the callbacks in use.
    AdSession ad = std::move(*state.ad);
    state.ad.reset();
    state.showing = false;
    AdOverlay::Close();
    // The end time is stored ahead of the callbacks, so an interstitial requested from `onHidden`
    // is already paced against this ad.
    const bool rewarded = ad.kind == AdKind::Rewarded;
    (rewarded ? state.lastRewardedEnd : state.lastInterstitialEnd) = Time::GameTime();
    Trace::Write("ad_closed", {{"kind", rewarded ? "rewarded" : "interstitial"},
                               {"placement", ad.placement},
                               {"watched", watched},
                               {"by", byPlayer ? "player" : "timer"}});
    if (rewarded && watched && ad.onReward) {
        ad.onReward();
    }
    if (ad.onHidden) {
        ad.onHidden();
    }
}

bool AdsMediation::IsShowing() {
    return State().showing;
}

void AdsMediation::ShowBanner() {
    // Changed before the refresh, so an overlay that reads the flag then sees the new value.
    State().banner = true;
    PlacementOverlay::Refresh();
}

void AdsMediation::HideBanner() {
    State().banner = false;
    PlacementOverlay::Refresh();
}

bool AdsMediation::IsBannerShown() {
    return State().banner;
}

void AdsMediation::ShowCrossPromo(const CrossPromoBlock& block) {
    State().crossPromo = block;
    PlacementOverlay::Refresh();
    Trace::Write("cross_promo", {{"action", "shown"},
                                 {"horizontal", block.horizontal},
                                 {"vertical", block.vertical},
                                 {"width", block.width},
                                 {"height", block.height},
                                 {"rotation", block.rotation}});
}

void AdsMediation::HideCrossPromo() {
    // Hiding with no block up does nothing, so the trace gets no stray `hidden` line.
    if (State().crossPromo) {
        State().crossPromo.reset();
        PlacementOverlay::Refresh();
        Trace::Write("cross_promo", {{"action", "hidden"}});
    }
}

std::optional<AdsMediation::CrossPromoBlock> AdsMediation::CrossPromoShown() {
    return State().crossPromo;
}

void AdsMediation::Reset() {
    // An ad playing at this point is dropped silently: neither its reward nor its hidden callback
    // runs.
    ++Generation();
    State() = AdsState{};
    AdOverlay::Reset();
    PlacementOverlay::Reset();
}

} // namespace Engine
