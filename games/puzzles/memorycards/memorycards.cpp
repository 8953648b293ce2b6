/*
 * Runs a pairs game from the first deal to the restart after the last pair. Deal shuffles pictures
 * and holders, then opens the cards to taps; a tap turns its card and, if one is already waiting,
 * compares the tags of firstTile and secondTile. Matched cards leave the cards list, and Update
 * takes the empty list as the sign to run restartGame, which refills it and awaits Deal. The card
 * scripts reach this shared state through MemoryCardGame::instance, set in Awake.
 */
#include "games/puzzles/memorycards/memorycards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"

namespace games::memorycards {

namespace {

// Puts a list into random order by sorting it on a uniform random key per entry.
template <class T>
void SortOnRandomKeys(std::vector<T>& items) {
    // Keys are drawn before sorting, because a comparison that drew random numbers itself would
    // give std::stable_sort inconsistent answers. Keys 0.7, 0.2, 0.5 for A, B, C give B, C, A.
    std::vector<std::pair<float, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(engine::Random::value(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keys) sorted.push_back(std::move(items[k.second]));
    items = std::move(sorted);
}

// Falls back to OutQuad, so a short or empty list is never read past its end.
engine::Ease EaseAt(const std::vector<engine::Ease>& list, size_t i) {
    return i < list.size() ? list[i] : engine::Ease::OutQuad;
}

}  // namespace

engine::Ref<MemoryCardGame> MemoryCardGame::instance;

void CardMaterial::SetPicture(std::shared_ptr<engine::Sprite> sprite) {
    picture = std::move(sprite);
    for (auto& side : sides)
        if (auto* r = side.get()) r->SetSprite(picture);
}

int MemoryCardGame::BackDesignFor(int stored, int designs) {
    if (designs <= 0) return 0;
    if (stored < 0 || stored >= designs) {
        engine::Log::Warning("[MemoryCardGame] stored back design " + std::to_string(stored) + " is not one of the " +
                             std::to_string(designs) + " designs; showing the first.");
        return 0;
    }
    return stored;
}

void MemoryCardGame::Awake() {
    instance = this;
    isFirstTime = true;
    const int designs = static_cast<int>(backImages.size());
    backImageIndex = BackDesignFor(engine::PlayerPrefs::GetInt(kBackImageKey, 0), designs);
    if (designs > 0) topCover.SetPicture(backImages[static_cast<size_t>(backImageIndex)]);
    // Stores the design for the next visit and wraps at the end: with 4 designs, showing 3 stores
    // 0.
    engine::PlayerPrefs::SetInt(kBackImageKey, backImageIndex + 1 >= designs ? 0 : backImageIndex + 1);
    // The toggle shows the shared setting as the player last left it in any game.
    if (auto* toggle = _vibrate.get()) toggle->SetIsOnWithoutNotify(kit::VibrationSwitchedOff());
}

void MemoryCardGame::Start() {
    for (auto& card : cards) SetTapArea(card.get(), false);
    StartCoroutine(Deal());
}

void MemoryCardGame::OnDestroy() {
    // Clears the reference only if it is still this object, so a newer game whose Awake has
    // already run keeps its own.
    if (instance.get() == this) instance.reset();
}

void MemoryCardGame::Update() {
    // An empty list means a cleared table only once the first deal has finished and no restart is
    // under way.
    if (!cards.empty() || isGameRestart || deals == 0 || isFirstTime) return;
    if (auto* fx = levelCompleteParticles.get()) fx->Play();
    isGameRestart = true;
    StartCoroutine(restartGame());
}

int MemoryCardGame::Moves() const {
    const engine::Text* t = movesText.get();
    if (!t) return 0;
    // The label's text is the counter's only store. std::stoi throws on empty or non-numeric text,
    // which then counts as 0.
    try {
        return std::stoi(t->text);
    } catch (...) {
        return 0;
    }
}

void MemoryCardGame::SetMoves(int moves) {
    if (auto* t = movesText.get()) t->text = std::to_string(moves);
}

cardInvertingScript* MemoryCardGame::Script(engine::GameObject* card) const {
    return card ? card->GetComponent<cardInvertingScript>() : nullptr;
}

void MemoryCardGame::SetTapArea(engine::GameObject* card, bool on) const {
    if (!card) return;
    if (auto* area = card->GetComponent<engine::Collider2D>()) area->SetEnabled(on);
}

engine::Routine MemoryCardGame::Deal() {
    ++deals;
    const bool first = isFirstTime;
    if (first) {
        if (auto* s = cardPlacingSounds.get()) s->Play();
        for (auto& holder : cardParents) {
            if (auto* h = holder.get())
                engine::DO::MoveZ(h->transform(), -0.1f, cardsComingTime).SetEase(EaseAt(movingCardAnim, 0));
            co_await engine::WaitForSeconds(0.15f);
        }
        // Lets the last holder finish its glide. With 16 holders the entrance takes 16 x 0.15 +
        // 0.35 = 2.75 s.
        co_await engine::WaitForSeconds(cardsComingTime);
    }
    if (auto* s = cardPlacingSounds.get()) s->Stop();
    SortOnRandomKeys(myMaterials);
    SortOnRandomKeys(materialImages);
    // Pairs the shuffled lists up to the shorter one: 8 materials and 10 images would leave two
    // images out of this deal.
    for (size_t i = 0; i < myMaterials.size() && i < materialImages.size(); ++i)
        myMaterials[i].SetPicture(materialImages[i]);
    const int n = static_cast<int>(cardParents.size());
    indexes.clear();
    for (int i = 0; i < n; ++i) indexes.push_back(i);
    // This shuffle decides the layout: the holder now at position s takes slot s. The random draws
    // below change only the order in which holders are visited.
    SortOnRandomKeys(cardParents);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* s = shufflingSound.get(); s && !first) s->Play();
    for (int i = 0; i < n; ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(indexes.size()));
        tempIndex = indexes[static_cast<size_t>(k)];
        const auto s = static_cast<size_t>(tempIndex);
        engine::GameObject* holder = cardParents[s].get();
        if (holder && s < cardPositions.size()) {
            engine::Transform* t = holder->transform();
            const engine::Vector3 slot = cardPositions[s];
            if (first) {
                t->SetPosition({slot.x, slot.y, t->position().z});
            } else {
                engine::DO::MoveX(t, slot.x, cardsShufflingTime).SetEase(EaseAt(movingCardAnim, 1));
                engine::DO::MoveY(t, slot.y, cardsShufflingTime).SetEase(EaseAt(movingCardAnim, 1));
            }
        }
        indexes.erase(indexes.begin() + k);
    }
    SetMoves(0);
    // Opens only what is in cards, so restartGame must refill the list before it awaits Deal.
    cardInvertingScript::enableCollidersOnly();
    isFirstTime = false;
}

engine::Routine MemoryCardGame::restartGame() {
    isGameRestart = true;
    co_await engine::WaitForSeconds(1.5f);
    if (auto* s = doubleFlip.get()) s->Play();
    // Matched cards were dropped from the list, so it is rebuilt from the holders, whose first
    // child is the card.
    cards.clear();
    for (auto& holder : cardParents) {
        engine::GameObject* h = holder.get();
        if (!h || h->transform()->childCount() == 0) continue;
        engine::GameObject* card = h->transform()->GetChild(0)->gameObject();
        if (auto* script = Script(card)) script->RestartAnimator();
        engine::DO::Rotate(card->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutCubic);
        SetTapArea(card, false);
        cards.emplace_back(card);
    }
    // As long as the turn above, so the cards are face down before Deal changes their pictures.
    co_await engine::WaitForSeconds(0.5f);
    co_await Deal();
    isGameRestart = false;
}

void cardInvertingScript::OnMouseUpAsButton() {
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) return;
    const bool toggleOn = gm->_vibrate && gm->_vibrate->isOn();
    kit::BuzzMoment(toggleOn, [] { kit::BuzzFor(30); });
    RestartAnimator();
    gm->SetTapArea(gameObject(), false);
    // Locks the other cards too, so a further tap can't arrive while this one is turning.
    dissableCollidersOnly();
    gm->SetMoves(gm->Moves() + 1);
    StartCoroutine(rotateCard());
    // True while a first card waits for its partner, so this tap completes the pair.
    if (gm->flag) {
        gm->secondTile = gameObject();
        gm->flag = false;
        StartCoroutine(checkTiles());
    } else {
        gm->firstTile = gameObject();
        gm->flag = true;
    }
}

engine::Routine cardInvertingScript::rotateCard() {
    co_await engine::WaitForSeconds(0.02f);
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) co_return;
    if (auto* s = gm->singleFlip.get()) s->Play();
    auto tween = engine::DO::Rotate(transform(), {0, -180, 0}, time).SetEase(EaseAt(list, 0));
    co_await tween.WaitForKill();
    // The game may be gone after the wait, so instance is read again.
    gm = MemoryCardGame::instance.get();
    if (!gm) co_return;
    // After a first card the others open for the second tap; while a second is set, checkTiles
    // decides when they open.
    if (gm->secondTile)
        dissableCollidersOnly();
    else
        enableColliders();
}

engine::Routine cardInvertingScript::checkTiles() {
    co_await engine::WaitForSeconds(0.25f);
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) co_return;
    engine::GameObject* first = gm->firstTile.get();
    engine::GameObject* second = gm->secondTile.get();
    if (!first || !second) {
        enableColliders();
        co_await engine::NextFrame();
        co_return;
    }
    if (first->tag() == second->tag()) {
        gm->SetTapArea(first, false);
        gm->SetTapArea(second, false);
        // Must come before enableColliders, which opens whatever is still in cards. Removing the
        // last pair leaves the list empty and so triggers the restart in Update.
        std::erase_if(gm->cards,
                      [&](const engine::Ref<engine::GameObject>& c) { return c.get() == first || c.get() == second; });
        gm->firstTile.reset();
        gm->secondTile.reset();
        enableColliders();
        co_await engine::NextFrame();
        co_return;
    }
    // Together with the first wait, a mismatch stays for 1.0 s after the tap, including the turn
    // itself.
    co_await engine::WaitForSeconds(0.75f);
    gm = MemoryCardGame::instance.get();
    if (!gm) co_return;
    first = gm->firstTile.get();
    second = gm->secondTile.get();
    if (first && second && first->tag() != second->tag()) {
        for (engine::GameObject* card : {first, second}) {
            engine::DO::Rotate(card->transform(), {0, 0, 0}, time).SetEase(EaseAt(list, 0));
            if (auto* script = gm->Script(card)) script->RestartAnimator();
        }
        gm->firstTile.reset();
        gm->secondTile.reset();
        if (auto* s = gm->doubleFlip.get()) s->Play();
        enableCollidersOnly();
    } else {
        enableColliders();
    }
}

// Leaves a waiting first card closed, since a second tap on it would pair it with itself.
void cardInvertingScript::enableColliders() {
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) return;
    enableCollidersOnly();
    gm->SetTapArea(gm->firstTile.get(), false);
}

void cardInvertingScript::enableCollidersOnly() {
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) return;
    for (auto& card : gm->cards) gm->SetTapArea(card.get(), true);
}

void cardInvertingScript::dissableCollidersOnly() {
    MemoryCardGame* gm = MemoryCardGame::instance.get();
    if (!gm) return;
    for (auto& card : gm->cards) gm->SetTapArea(card.get(), false);
}

void cardInvertingScript::RestartAnimator() {
    engine::Transform* t = lift.get();
    if (!t) return;
    // A punch cut off midway leaves the scale where it was, so it is killed and the scale reset
    // first. checkTiles calls this just after starting a turn, so lift must not be the card's own
    // transform, or that turn would be killed too.
    engine::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3::one);
    engine::DO::PunchScale(t, {0.12f, 0.12f, 0}, 0.3f, 4);
}

bool cardInvertingScript::FaceUp() const {
    // The card's own front looks at the camera (down -z) until it has turned past the edge.
    return (transform()->rotation() * engine::Vector3::forward).z < 0.f;
}

void cardInvertingScript::LateUpdate() {
    const bool up = FaceUp();
    if (auto* b = back.get()) b->SetEnabled(!up);
    if (auto* f = face.get()) f->SetEnabled(up);
}

}  // namespace games::memorycards
