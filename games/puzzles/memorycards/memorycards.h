#pragma once
// Memory Cards: sixteen cards lie face down on a felt table; two taps turn two of them over, a pair
// stays open, a mismatch turns back after a short look. The counter shows every card turned. A
// cleared table throws confetti, turns all cards down, glides them to new places and deals again
// with new pictures. Every visit shows the next card-back design.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "games/common/confetti.h"

namespace games::memorycards {

// The picture a set of card sides share: the two faces of a pair, or the backs of all cards, so a
// new picture shows on every side at once.
struct CardMaterial {
    std::vector<engine::Ref<engine::SpriteRenderer>> sides;
    std::shared_ptr<engine::Sprite> picture;

    void SetPicture(std::shared_ptr<engine::Sprite> sprite);
};

class cardInvertingScript;

class MemoryCardGame : public engine::Behaviour {
public:
    static engine::Ref<MemoryCardGame> instance;
    static constexpr const char* kBackImageKey = "backImageIndex";

    // Designer-set, filled by the template.
    CardMaterial topCover;
    std::vector<std::shared_ptr<engine::Sprite>> backImages;
    std::vector<CardMaterial> myMaterials;
    std::vector<std::shared_ptr<engine::Sprite>> materialImages;
    engine::Ref<kit::Confetti> levelCompleteParticles;
    engine::Ref<engine::Toggle> _vibrate;
    std::vector<engine::Ref<engine::GameObject>> cardParents;
    std::vector<engine::Vector3> cardPositions;
    std::vector<engine::Ref<engine::GameObject>> cards;
    engine::Ref<engine::Text> movesText;
    std::vector<engine::Ease> movingCardAnim{engine::Ease::OutCubic, engine::Ease::InOutSine};
    float cardsComingTime = 0.35f;
    float cardsShufflingTime = 0.6f;
    engine::Ref<engine::AudioSource> cardPlacingSounds, singleFlip, doubleFlip, shufflingSound;

    std::vector<int> indexes;
    engine::Ref<engine::GameObject> firstTile, secondTile;
    bool flag = false;
    int tempIndex = 0;
    bool isFirstTime = true;
    int backImageIndex = 0;
    bool isGameRestart = false;
    int deals = 0;  // deals begun this visit

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine Deal();
    engine::Routine restartGame();

    int Moves() const;
    void SetMoves(int moves);
    cardInvertingScript* Script(engine::GameObject* card) const;
    void SetTapArea(engine::GameObject* card, bool on) const;
    // The stored back design made safe: a position past the designs (or below 0) starts again at 0.
    static int BackDesignFor(int stored, int designs);
};

class cardInvertingScript : public engine::Behaviour {
public:
    // Designer-set.
    std::vector<engine::Ease> list{engine::Ease::OutCubic};
    float time = 0.3f;
    engine::Ref<engine::SpriteRenderer> back, face;
    engine::Ref<engine::Transform> lift;  // the part the card's lift animation raises

    void OnMouseUpAsButton() override;
    void LateUpdate() override;

    engine::Routine rotateCard();
    engine::Routine checkTiles();
    static void enableColliders();
    static void enableCollidersOnly();
    static void dissableCollidersOnly();
    // The card's animator restarted from its first state: a short lift towards the player.
    void RestartAnimator();
    bool FaceUp() const;
};

}  // namespace games::memorycards
