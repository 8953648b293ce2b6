/*
 * Runs a game of pressing teeth until one hidden trap tooth snaps the mouth shut.
 * GameManager_tooth picks which animal shows and holds the shared sounds and flash; a ToothManager
 * plays the round for one animal. A press goes to PressTooth, which either pushes the tooth in or
 * calls Bite, and Bite starts the coroutine that ends in Reopen with a newly drawn trap.
 * ToothManager reaches the sounds through GameManager_tooth::Instance and carries on without them
 * when there is none.
 */
#include "games/toys/mouths/mouths.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::mouths {

engine::Ref<GameManager_tooth> GameManager_tooth::Instance;
engine::Ref<ToothManager> ToothManager::Instance;
const kit::LockTable GameManager_tooth::kLocks{"tooth", "toothUnlock", 0, 0, 0, 3};

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

void GameManager_tooth::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GameManager_tooth::OnDestroy() {
    // A duplicate destroyed by Awake can come through here too, so a manager clears Instance only
    // when it is the one stored there.
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager_tooth::Start() {
    for (size_t i = 0; i < Animals.size(); ++i) Show(Animals[i], i == 0);
    for (size_t i = 0; i < selectedBtns.size(); ++i) Show(selectedBtns[i], i == 0);
    kit::EntrySequence(kLocks, toothbuttons);
}

// Hides every entry before showing one, so an index outside a list leaves nothing shown from that
// list.
void GameManager_tooth::OnClickGameBtns(int val) {
    for (auto& a : Animals) Show(a, false);
    for (auto& s : selectedBtns) Show(s, false);
    if (val >= 0 && val < static_cast<int>(Animals.size())) {
        Show(Animals[val], true);
        if (auto* teeth = Animals[val]->GetComponentInChildren<ToothManager>(true)) teeth->ShowTeeth();
    }
    if (val >= 0 && val < static_cast<int>(selectedBtns.size())) Show(selectedBtns[val], true);
    engine::Log::Info("Game is activated");
}

void GameManager_tooth::FlashClick() {
    if (!click) return;
    click->SetActive(true);
    // The callback keeps its own Ref to the flash instead of using this, and Show skips it if the
    // Ref is empty 0.2 seconds later.
    engine::Ref<engine::GameObject> c = click;
    Invoke("HideClick", 0.2f, [c] { Show(c, false); });
}

void ToothManager::Awake() {
    Instance = this;
    // The upper bound is not drawn itself, so eight teeth give 0 to 7; with no teeth the draw is
    // skipped and num is 0.
    num = animalTeeth.empty() ? 0 : engine::Random::Range(0, static_cast<int>(animalTeeth.size()));
    for (auto& p : pressedAnimalTeeth) Show(p, false);
    Show(animalMouthOpen, true);
}

void ToothManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ToothManager::ShowTeeth() {
    for (auto& t : animalTeeth) Show(t, true);
}

void ToothManager::PressTooth(int val) {
    engine::Log::Info("Rnadom number " + std::to_string(num));
    auto* gm = GameManager_tooth::Instance.get();
    if (val == num) {
        engine::Log::Info("Tooth pressed at  " + std::to_string(num));
        Bite();
        return;
    }
    if (!isMouthOpen || val < 0 || val >= static_cast<int>(animalTeeth.size())) return;
    engine::Log::Info("Tooth pressed");
    if (gm && gm->press) gm->press->Play();
    kit::Buzz(kit::Burst::Light);
    if (val < static_cast<int>(pressedAnimalTeeth.size())) Show(pressedAnimalTeeth[val], true);
    Show(animalTeeth[val], false);
}

void ToothManager::Bite() {
    auto* gm = GameManager_tooth::Instance.get();
    if (gm) gm->FlashClick();
    Show(animalMouthOpen, false);
    if (gm && gm->bite) gm->bite->Play();
    for (auto& t : animalTeeth) Show(t, false);
    // Reopen does not switch these back on, so the next round starts with no tooth pushed in.
    for (auto& p : pressedAnimalTeeth) Show(p, false);
    isMouthOpen = false;
    if (gm && gm->fail) gm->fail->Play();
    kit::Buzz(kit::Burst::Heavy);
    StartCoroutine(ReopenAfter(reopenSeconds));
}

engine::Routine ToothManager::ReopenAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Reopen();
}

void ToothManager::Reopen() {
    num = animalTeeth.empty() ? 0 : engine::Random::Range(0, static_cast<int>(animalTeeth.size()));
    engine::Log::Info("Mouth opened");
    Show(animalMouthOpen, true);
    ShowTeeth();
    isMouthOpen = true;
}

}  // namespace games::mouths
