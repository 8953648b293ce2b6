/*
 * Plays one clip at a time into a render texture and keeps the locks of the clip buttons in the
 * player prefs. A pick passes through OnVideoChange to Prepare, which hooks up the player's events
 * and starts preparing on the next frame. OnPrepared then starts playback, while an error or the
 * timeout leads to OnError, which may lower the tier and sends the same index through Prepare
 * again. These steps share activeTier and countdummy, and Awake has to choose the tier before a
 * pick can do anything. The locks run separately: UnlockShape asks for a rewarded ad, and a
 * granted or skipped request ends in UnlockOne.
 */
#include "games/toys/videos/videos.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "games/common/phone.h"
#include "shell/game_api.h"

namespace games::videos {

using engine::Log;
using engine::PlayerPrefs;

// Set in Awake and cleared in OnDestroy. Code outside the class reads it to reach the live toy, so
// it has to be checked for null.
engine::Ref<VideoManager> VideoManager::ins;
// The start indexes of 2 keep clips 0 and 1 out of the lock loops below, so those two stay open.
const kit::LockTable VideoManager::kLocks{"videos", "videoUnlock", 2, 2, 2, /*markerChild*/ 1};

namespace {
// activeVideos returns a reference, so the empty answer needs an object that outlives the call.
const Clips kNoClips;

std::string Lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold for bytes beyond ASCII.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

// Info and Warning are silent when enableDebugLogs is off. The missing-player error in Awake and
// the line in SetUI go to Log directly and appear either way.
void VideoManager::Info(const std::string& line) const {
    if (enableDebugLogs) Log::Info(line);
}
void VideoManager::Warning(const std::string& line) const {
    if (enableDebugLogs) Log::Warning(line);
}

const Clips& VideoManager::activeVideos() const {
    if (!hasActiveVideos) return kNoClips;
    switch (activeTier) {
        case Tier::High:
            return highResVideos;
        case Tier::Medium:
            return mediumResVideos;
        case Tier::Low:
            return lowResVideos;
    }
    return kNoClips;
}

// One weak figure is enough for Low, but High by memory needs both to be strong. With 8000 MB of
// RAM and 300 MB of video memory the result is Low if that list has clips. With 4000 and 600 it is
// Medium, or High when the medium list is empty.
VideoManager::Tier VideoManager::ChooseTier(int ram, int vram, const Clips& high, const Clips& medium,
                                            const Clips& low) {
    (void)high;
    if ((ram < 2500 || vram < 400) && !low.empty()) return Tier::Low;
    if (ram >= 5000 && vram >= 800) return Tier::High;
    if (!medium.empty()) return Tier::Medium;
    return Tier::High;
}

// ---- creation and entry -------------------------------------------------------------------

void VideoManager::Awake() {
    ins = this;
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) {
        Log::Error("[VideoManager] Missing VideoPlayer reference!");
        // Leaving here keeps hasActiveVideos false, so activeVideos stays empty and later picks
        // stop in OnVideoChange.
        return;
    }
    player->renderMode = engine::VideoRenderMode::RenderTexture;
    // The player draws into the same texture that displayImage shows; this shared object is the
    // only link between the two.
    player->targetTexture = renderTexture;
    if (displayImage) displayImage->texture = renderTexture;
    player->isLooping = true;
    player->waitForFirstFrame = true;
    player->skipOnDrop = true;
    player->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
    if (sound) player->SetTargetAudioSource(0, sound.get());
    // The engine draws with OpenGL: no render texture needs remaking for another graphics interface.

    const kit::DeviceInfoData device = kit::DeviceInfo();
    activeTier = ChooseTier(device.systemMemorySizeMB, device.graphicsMemorySizeMB, highResVideos, mediumResVideos,
                            lowResVideos);
    // Until this is set activeVideos returns the empty list, so it has to come before
    // LogDeviceAndList, which prints the active one.
    hasActiveVideos = true;
    switch (activeTier) {
        case Tier::Low:
            Info("[VideoManager] Using LOW-RES videos (480p tier).");
            break;
        case Tier::High:
            Info("[VideoManager] Using HIGH-RES videos (1080p tier).");
            break;
        case Tier::Medium:
            Info("[VideoManager] Using MEDIUM-RES videos (720p tier).");
            break;
    }
    LogDeviceAndList();
}

void VideoManager::LogDeviceAndList() const {
    if (!enableDebugLogs) return;
    const kit::DeviceInfoData d = kit::DeviceInfo();
    Log::Info("<b>[Device Info]</b>");
    Log::Info("• Device: " + d.deviceModel);
    Log::Info("• OS: " + d.operatingSystem);
    Log::Info(engine::fmt::Format("• GPU: {0} ({1} MB)", d.graphicsDeviceName, d.graphicsMemorySizeMB));
    Log::Info(engine::fmt::Format("• API: {0}", std::string("OpenGLCore")));
    Log::Info(engine::fmt::Format("• RAM: {0} MB", d.systemMemorySizeMB));
    Log::Info(engine::fmt::Format("• RenderTexture Format: {0}", std::string(renderTexture ? "ARGB32" : "")));
    const Clips& list = activeVideos();
    if (list.empty()) {
        Log::Warning("[VideoManager] No active video list found!");
        return;
    }
    Log::Info(engine::fmt::Format("[VideoManager] Active Video List ({0} clips):", static_cast<int>(list.size())));
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        // An empty slot is reported and keeps its number, because a clip's index is also the index
        // of its button.
        if (!c) {
            Log::Warning(engine::fmt::Format("  [{0}] Missing clip", static_cast<int>(i)));
            continue;
        }
        Log::Info(engine::fmt::Format("  [{0}] {1} ({2}x{3}) {4:F1}s", static_cast<int>(i), c->name, c->width,
                                      c->height, c->length));
    }
}

void VideoManager::Start() {
    // The saved keys are read back only when videoUnlock is non-zero. Otherwise LockAllShapes
    // writes 0 to the keys from index 2 on, as well as closing their buttons.
    if (PlayerPrefs::GetInt("videoUnlock", 0) != 0)
        ApplyKeys();
    else
        LockAllShapes();
    // countdummy starts at -1, so the first clip, index 0 by default, is not mistaken for the one
    // already chosen.
    if (firstClip >= 0) OnVideoChange(firstClip);
}

void VideoManager::OnDestroy() {
    RemoveHandlers();
    // If a newer manager has already put itself in ins, the end of the old one must not clear it.
    if (ins.get() == this) ins.reset();
}

// ---- selecting and preparing ------------------------------------------------------------------

void VideoManager::OnVideoChange(int counter) {
    const Clips& list = activeVideos();
    if (list.empty()) {
        Warning("[VideoManager] No active videos found!");
        return;
    }
    // Picking the current clip again changes nothing. Retry needs the same index prepared once
    // more, which is why it calls Prepare directly.
    if (counter == countdummy) return;
    Prepare(counter);
}

void VideoManager::Prepare(int index) {
    const Clips& list = activeVideos();
    // The index is checked against the list of the current tier, which may differ from the one in
    // use when the clip was first picked.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Warning("[VideoManager] Invalid index: " + std::to_string(index));
        return;
    }
    // Remembered before the clip is looked up, since Retry reads it to know which clip to try
    // again.
    countdummy = index;
    if (loading) loading->SetActive(true);
    for (size_t i = 0; i < selections.size(); ++i)
        if (selections[i]) selections[i]->SetActive(static_cast<int>(i) == index);
    std::shared_ptr<engine::VideoClip> clip = list[static_cast<size_t>(index)];
    if (!clip) {
        Warning("[VideoManager] Clip is null at index " + std::to_string(index));
        return;
    }
    Info(engine::fmt::Format("[VideoManager] Preparing video: {0} ({1}x{2}) {3:F1}s", clip->name, clip->width,
                             clip->height, clip->length));
    // The timer of the previous clip would otherwise run on and report a timeout against the new
    // one.
    if (prepareTimeoutRoutine) StopCoroutine(prepareTimeoutRoutine);
    prepareTimeoutRoutine = {};
    // If the previous clip never became ready its handlers are still attached. Removing them first
    // leaves one pair on the player, so one event is not handled twice.
    RemoveHandlers();
    AddHandlers();
    StartCoroutine(BeginPrepare(std::move(clip)));
}

// The clip is taken by value because the coroutine outlives the caller's local variable. The
// timeout starts after Prepare has been called, so the waiting frame does not count towards its 5
// seconds.
engine::Routine VideoManager::BeginPrepare(std::shared_ptr<engine::VideoClip> clip) {
    co_await engine::NextFrame{};
    if (engine::VideoPlayer* player = videoPlayer.get()) {
        player->clip = std::move(clip);
        player->Prepare();
    }
    prepareTimeoutRoutine = StartCoroutine(PrepareTimeout());
}

engine::Routine VideoManager::PrepareTimeout() {
    co_await engine::WaitForSeconds(5);
    engine::VideoPlayer* player = videoPlayer.get();
    // OnPrepared normally stops this timer; the check covers a player that became ready all the
    // same. Otherwise a timeout takes the same path as a real error.
    if (player && !player->isPrepared()) {
        Warning("[VideoManager] ⏱ Prepare timeout — retrying...");
        OnError(player, "Timeout");
    }
}

void VideoManager::AddHandlers() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    // The handlers hold a Ref and look the manager up when the event arrives, so an event that
    // comes after the manager has gone does nothing.
    engine::Ref<VideoManager> self(this);
    preparedHandler_ = player->prepareCompleted.Add([self](engine::VideoPlayer* p) {
        if (VideoManager* m = self.get()) m->OnPrepared(p);
    });
    errorHandler_ = player->errorReceived.Add([self](engine::VideoPlayer* p, const std::string& message) {
        if (VideoManager* m = self.get()) m->OnError(p, message);
    });
}

void VideoManager::RemoveHandlers() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (player) {
        if (preparedHandler_) player->prepareCompleted.Remove(preparedHandler_);
        if (errorHandler_) player->errorReceived.Remove(errorHandler_);
    }
    // Zero means not attached. Resetting both ids even without a player makes a second call remove
    // nothing.
    preparedHandler_ = errorHandler_ = 0;
}

void VideoManager::OnPrepared(engine::VideoPlayer* player) {
    // Once a clip is ready the error handler goes too, so an error during playback does not reach
    // OnError or lower the tier.
    RemoveHandlers();
    player->Play();
    StartCoroutine(StartSoundNextFrame());
    if (loading) loading->SetActive(false);
    if (prepareTimeoutRoutine) StopCoroutine(prepareTimeoutRoutine);
    prepareTimeoutRoutine = {};
    Info("[VideoManager] ▶ Playing video: " + (player->clip ? player->clip->name : std::string()));
}

engine::Routine VideoManager::StartSoundNextFrame() {
    co_await engine::NextFrame{};
    // The source may still be playing from the clip before, in which case it is left to run.
    if (sound && !sound->isPlaying()) sound->Play();
}

void VideoManager::OnError(engine::VideoPlayer* player, const std::string& message) {
    (void)player;
    Warning("[VideoManager] ⚠ Video error: " + message);
    // Goes down one tier at most per error. A timeout at High switches to Medium when that list
    // has clips, and a second one switches to Low. At Low, or when the next list is empty, the
    // tier stays and the same clip is tried again there.
    if (activeTier == Tier::High && !mediumResVideos.empty()) {
        activeTier = Tier::Medium;
        Info("[VideoManager] Fallback → Medium-res");
    } else if (activeTier == Tier::Medium && !lowResVideos.empty()) {
        activeTier = Tier::Low;
        Info("[VideoManager] Fallback → Low-res");
    }
    retryRoutine_ = StartCoroutine(Retry());
}

engine::Routine VideoManager::Retry() {
    if (loading) loading->SetActive(true);
    if (videoPlayer) videoPlayer->Stop();
    co_await engine::WaitForSeconds(1);
    // countdummy is read after the one-second wait, so a clip picked in the meantime is the one
    // prepared.
    Prepare(countdummy);
}

// ---- focus ---------------------------------------------------------------------------------

void VideoManager::OnApplicationFocus(bool focused) {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!focused) {
        if (player && player->isPlaying()) player->Pause();
        return;
    }
    StartCoroutine(ResumeAfterFocus());
}

engine::Routine VideoManager::ResumeAfterFocus() {
    co_await engine::WaitForSeconds(0.5f);
    engine::VideoPlayer* player = videoPlayer.get();
    // Only a prepared, paused clip is resumed. One that is still preparing is started by
    // OnPrepared when it is ready.
    if (player && player->isPrepared() && !player->isPlaying()) player->Play();
}

// ---- locks ---------------------------------------------------------------------------------

void VideoManager::SetButton(int index, bool unlocked) {
    // The index is not checked here; callers pass one inside popModelsButtons. An empty slot is
    // skipped.
    engine::Button* b = popModelsButtons[static_cast<size_t>(index)].get();
    if (!b) return;
    // Child 1 is the lock marker, shown exactly while the button is locked. The count check allows
    // for a button without one.
    if (b->transform()->childCount() > 1) b->transform()->GetChild(1)->gameObject()->SetActive(!unlocked);
    b->SetInteractable(unlocked);
}

void VideoManager::ApplyKeys() {
    for (int i = kLocks.unlockKeyFrom; i < static_cast<int>(popModelsButtons.size()); ++i)
        SetButton(i, PlayerPrefs::GetInt(kit::ItemKey(kLocks, i)) == 1);
}

void VideoManager::UnlockShapes() { ApplyKeys(); }

// Writes the closed state to the prefs as well as to the buttons, so a later ApplyKeys finds the
// clips locked.
void VideoManager::LockAllShapes() {
    for (int i = kLocks.lockFrom; i < static_cast<int>(popModelsButtons.size()); ++i) {
        PlayerPrefs::SetInt(kit::ItemKey(kLocks, i), 0);
        SetButton(i, false);
    }
}

void VideoManager::UnlockAllShapes() {
    for (int i = kLocks.unlockAllFrom; i < static_cast<int>(popModelsButtons.size()); ++i) {
        PlayerPrefs::SetInt(kit::ItemKey(kLocks, i), 1);
        SetButton(i, true);
    }
}

void VideoManager::SetUI(int count) {
    Log::Info(engine::fmt::Format("[VideoManager] Updating UI for index {0}", count));
}

int VideoManager::FindButtonIndexByShape(const std::string& shape) const {
    if (shape.empty()) return -1;
    int number = 0;
    // A plain number inside the list is taken as the index itself. With ten buttons "7" gives 7,
    // while "12" is out of range and goes on to the name search.
    if (engine::fmt::TryParseInt(shape, number) && number >= 0 && number < static_cast<int>(popModelsButtons.size()))
        return number;
    const std::string wanted = Lower(shape);
    for (size_t i = 0; i < popModelsButtons.size(); ++i) {
        const engine::Button* b = popModelsButtons[i].get();
        if (!b) continue;
        const std::string name = Lower(b->gameObject()->name);
        // Part of a name is enough and case is ignored, so "VIDEOS3" finds a button called "Clip
        // videos3". The first match in button order wins, so the text asked for should fit one
        // button only.
        if (name == wanted || name.find(wanted) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

// Shared by a granted reward and a skipped ad; the two differ only in the line logged. A shape
// that matches no button stores nothing.
void VideoManager::UnlockOne(const std::string& shape, bool rewarded) {
    const int index = FindButtonIndexByShape(shape);
    if (index < 0 || index >= static_cast<int>(popModelsButtons.size())) return;
    // This key is put together by hand and has to equal what kit::ItemKey gives for the index,
    // because ApplyKeys reads it back through that.
    PlayerPrefs::SetInt("videos" + std::to_string(index), 1);
    SetButton(index, true);
    Info(engine::fmt::Format(
        rewarded ? "[VideoManager] Unlocked button index {0}" : "[VideoManager] Skip unlocked index {0}", index));
}

void VideoManager::OnRewardedAdSuccess(const std::string& shape) {
    Info("[VideoManager] Reward success for " + shape);
    UnlockOne(shape, true);
}

void VideoManager::SkipUnlock(const std::string& shape) { UnlockOne(shape, false); }

void VideoManager::OnRewardedAdFailed(const std::string& shape) {
    Warning("[VideoManager] Rewarded ad failed for " + shape);
}

void VideoManager::UnlockShape(const std::string& shape) {
    Info("[VideoManager] UnlockShape requested for " + shape);
    engine::Ref<VideoManager> self(this);
    // A refusal can come back inside the request; whether it was the facade's or "no facade at all"
    // is only known once the request has returned.
    auto inCall = std::make_shared<bool>(true);
    // Both flags are shared pointers because the failed callback may run long after this function
    // has returned.
    auto failedInCall = std::make_shared<bool>(false);
    auto rewarded = [self, shape] {
        if (VideoManager* m = self.get()) m->OnRewardedAdSuccess(shape);
    };
    auto closed = [self, shape] {
        if (VideoManager* m = self.get()) m->Info("[VideoManager] Rewarded ad closed for " + shape);
    };
    auto failed = [self, shape, inCall, failedInCall] {
        // During the call a refusal is only noted. If the request then returns false, the clip is
        // opened through SkipUnlock; if it returns true, the refusal was a real one and the clip
        // stays locked.
        if (*inCall) {
            *failedInCall = true;
            return;
        }
        if (VideoManager* m = self.get()) m->OnRewardedAdFailed(shape);
    };
    bool served = false;
    try {
        served = shell::RequestRewarded(shape, rewarded, closed, failed);
    } catch (const std::exception& e) {
        *inCall = false;
        // An exception counts as having no ad layer at all, so the player gets the clip instead of
        // being stuck behind the lock.
        Warning(std::string("[VideoManager] Ad call failed: ") + e.what());
        Warning("[VideoManager] No Ad SDK detected — skipping unlock.");
        SkipUnlock(shape);
        return;
    }
    *inCall = false;
    if (!served) {
        Warning("[VideoManager] No Ad SDK detected — skipping unlock.");
        SkipUnlock(shape);
        return;
    }
    Info("[VideoManager] Called AdmobAds.ShowRewardedAd");
    // Handles the refusal noted during the call, now that the request is known to have been
    // served.
    if (*failedInCall) OnRewardedAdFailed(shape);
}

}  // namespace games::videos
