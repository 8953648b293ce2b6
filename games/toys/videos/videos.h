#pragma once
// Satisfying videos: a screen that loops one relaxing clip at a time into a render texture, a row of
// clip buttons to switch, and rewarded-ad locks on the clips from the third on. The clips come in
// three quality tiers (1080, 720, 480) picked from the device's memory; a clip that fails or takes
// more than 5 s to prepare is tried again one tier lower. Playback pauses while the app is away.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "games/common/locks.h"

namespace games::videos {

using Clips = std::vector<std::shared_ptr<engine::VideoClip>>;

class VideoManager : public engine::Behaviour {
public:
    enum class Tier { High, Medium, Low };

    static engine::Ref<VideoManager> ins;
    static const kit::LockTable kLocks;

    // Designer-set.
    Clips highResVideos, mediumResVideos, lowResVideos;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::RawImage> displayImage;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::GameObject> loading;
    std::vector<engine::Ref<engine::GameObject>> selections;
    kit::Buttons popModelsButtons;
    bool enableDebugLogs = true;
    // The clip the toy opens with (-1: none until the player picks one).
    int firstClip = 0;

    // Live.
    int countdummy = -1;
    bool hasActiveVideos = false;
    Tier activeTier = Tier::High;
    engine::Coroutine prepareTimeoutRoutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // The tier list in use (empty before the tier is chosen).
    const Clips& activeVideos() const;
    static Tier ChooseTier(int ramMB, int vramMB, const Clips& high, const Clips& medium, const Clips& low);

    void OnVideoChange(int counter);
    void UnlockShape(const std::string& shape);
    void UnlockShapes();
    void LockAllShapes();
    void UnlockAllShapes();
    void SetUI(int count);
    int FindButtonIndexByShape(const std::string& shape) const;
    void OnRewardedAdSuccess(const std::string& shape);
    void OnRewardedAdFailed(const std::string& shape);
    void SkipUnlock(const std::string& shape);

private:
    void Info(const std::string& line) const;
    void Warning(const std::string& line) const;
    void LogDeviceAndList() const;
    // Steps 3 to 8 of a selection, also the retry's.
    void Prepare(int index);
    engine::Routine BeginPrepare(std::shared_ptr<engine::VideoClip> clip);
    engine::Routine PrepareTimeout();
    engine::Routine Retry();
    engine::Routine StartSoundNextFrame();
    engine::Routine ResumeAfterFocus();
    void OnPrepared(engine::VideoPlayer* player);
    void OnError(engine::VideoPlayer* player, const std::string& message);
    void AddHandlers();
    void RemoveHandlers();
    // Unlocks by key state from 2 on: key 1 opens, anything else locks.
    void ApplyKeys();
    void SetButton(int index, bool unlocked);
    void UnlockOne(const std::string& shape, bool rewarded);

    int preparedHandler_ = 0, errorHandler_ = 0;
    engine::Coroutine retryRoutine_;
};

}  // namespace games::videos
