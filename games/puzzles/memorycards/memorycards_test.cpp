// Memory Cards played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/memorycards/memorycards.h"

#include <map>
#include <set>

#include "games/common/testing/game_test.h"
#include "games/puzzles/memorycards/memorycards_art.h"

namespace games::memorycards {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using kit::testing::GameWorld;

// The fixture owns one world per test and keeps gm as a plain pointer to the running game. gm is
// set by Enter, so helpers that read it, such as Cards and Pairs, need Enter first.
class MemoryCardsTest : public ::testing::Test {
protected:
    void Enter() {
        ASSERT_NE(w.EnterFromTile("Memory Cards"), nullptr) << w.failure();
        gm = MemoryCardGame::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(w.RunUntil([this] { return !gm->isFirstTime; }, 600)) << "the first deal ends";
        w.RunFrames(2);
    }
    // Goes through the holders rather than gm->cards, because that list loses the cards of found
    // pairs and is empty once the table is cleared. Child 0 is the card; the shadow comes after
    // it.
    std::vector<GameObject*> Cards() const {
        std::vector<GameObject*> out;
        for (auto& holder : gm->cardParents) out.push_back(holder->transform()->GetChild(0)->gameObject());
        return out;
    }
    // The two cards of every pair.
    std::map<std::string, std::vector<GameObject*>> Pairs() const {
        // The map sorts by tag, so its first entries are "Pair1", "Pair2" and "Pair3". Tests rely
        // on this to pick cards of different pairs.
        std::map<std::string, std::vector<GameObject*>> pairs;
        for (GameObject* c : Cards()) pairs[c->tag()].push_back(c);
        return pairs;
    }
    void Tap(GameObject* card) { w.TapWorld(card->transform()->position()); }
    static bool FaceUp(GameObject* card) { return card->GetComponent<cardInvertingScript>()->FaceUp(); }
    static bool Tappable(GameObject* card) { return card->GetComponent<engine::Collider2D>()->enabled(); }
    // Turns a card and waits for it to lie open.
    void TurnOver(GameObject* card) {
        Tap(card);
        // A turn takes 0.3 seconds (the script's time in the template), so 0.4 leaves room for it
        // to end.
        w.RunFor(0.4f);
    }
    // Compares by address: two cards show the same picture when they share one Sprite object.
    const engine::Sprite* FacePicture(GameObject* card) const {
        return card->GetComponent<cardInvertingScript>()->face->sprite().get();
    }

    GameWorld w;
    MemoryCardGame* gm = nullptr;
};

TEST_F(MemoryCardsTest, EveryPairAtTheFirstTryCountsTwiceThePairsAndTheClearedTableDealsAgain) {
    Enter();
    EXPECT_EQ(gm->movesText->text, "0");
    for (GameObject* c : Cards()) {
        EXPECT_FALSE(FaceUp(c));
        EXPECT_TRUE(Tappable(c));
        EXPECT_NEAR(c->transform()->position().z, -0.1f, 1e-4f) << "every card lies on the table";
    }
    // The two cards of a pair show one picture, and no two pairs share one.
    std::set<const engine::Sprite*> pictures;
    for (auto& [tag, pair] : Pairs()) {
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(FacePicture(pair[0]), FacePicture(pair[1])) << tag;
        // A set keeps a picture once, so eight entries for eight pairs mean that no picture is
        // used twice.
        pictures.insert(FacePicture(pair[0]));
    }
    EXPECT_EQ(pictures.size(), 8u);
    for (auto& [tag, pair] : Pairs()) {
        TurnOver(pair[0]);
        EXPECT_FALSE(Tappable(pair[0])) << "the open first card takes no tap";
        TurnOver(pair[1]);
        w.RunFor(0.1f);
        EXPECT_TRUE(FaceUp(pair[0]) && FaceUp(pair[1])) << tag << " stays open";
    }
    // Each card turned counts as one move, so eight pairs found without a miss make 8 * 2 = 16.
    EXPECT_EQ(gm->movesText->text, "16");
    EXPECT_TRUE(gm->cards.empty());
    w.RunFrames(2);
    EXPECT_TRUE(gm->isGameRestart);
    EXPECT_TRUE(gm->levelCompleteParticles->isPlaying()) << "confetti over the cleared table";
    // All cards turn down, glide to new places and a new deal begins at 0 moves.
    ASSERT_TRUE(w.RunUntil([this] { return !gm->isGameRestart; }, 600));
    w.RunFor(0.8f);
    EXPECT_EQ(gm->cards.size(), 16u);
    EXPECT_EQ(gm->movesText->text, "0");
    std::set<std::pair<int, int>> slots;
    for (GameObject* c : Cards()) {
        EXPECT_FALSE(FaceUp(c));
        EXPECT_TRUE(Tappable(c));
        const engine::Vector3 at = c->transform()->position();
        // Coordinates are kept in whole hundredths, so y = 4.25 is stored as 425. Cards with equal
        // coordinates merge into one entry, and sixteen entries mean sixteen different places.
        slots.insert({static_cast<int>(std::lround(at.x * 100)), static_cast<int>(std::lround(at.y * 100))});
    }
    EXPECT_EQ(slots.size(), 16u) << "each card on a slot of its own";
    // The pairing must survive the new deal: whatever pictures are drawn, both cards of a tag
    // still share one.
    for (auto& [tag, pair] : Pairs()) EXPECT_EQ(FacePicture(pair[0]), FacePicture(pair[1])) << tag;
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(MemoryCardsTest, AMismatchTurnsBackAfterALookAndNoThirdCardTurnsMeanwhile) {
    Enter();
    auto pairs = Pairs();
    // The three cards come from three different tags, so a and b can never match and c belongs to
    // neither.
    GameObject* a = pairs.begin()->second[0];
    GameObject* b = std::next(pairs.begin())->second[0];
    GameObject* c = std::next(pairs.begin(), 2)->second[0];
    TurnOver(a);
    Tap(a);  // the open card cannot be closed again
    // The second tap on the open card must not count, so the counter still shows the single turn.
    EXPECT_EQ(gm->movesText->text, "1");
    Tap(b);
    // Long enough for b to finish turning, yet still inside the pause in which both cards are
    // shown.
    w.RunFor(0.4f);
    EXPECT_TRUE(FaceUp(a) && FaceUp(b));
    for (GameObject* card : Cards()) EXPECT_FALSE(Tappable(card)) << "no card takes a tap during the check";
    Tap(c);
    EXPECT_FALSE(FaceUp(c));
    EXPECT_EQ(gm->movesText->text, "2");
    // With the 0.4 seconds above, 1.4 seconds have passed since the tap on b, which covers the
    // look at both cards and the turn back.
    w.RunFor(1.0f);
    EXPECT_FALSE(FaceUp(a));
    EXPECT_FALSE(FaceUp(b));
    // Both picks and the check flag must be empty again, or the next tap would not start a fresh
    // attempt.
    EXPECT_FALSE(gm->firstTile || gm->secondTile || gm->flag);
    EXPECT_EQ(gm->cards.size(), 16u);
    for (GameObject* card : Cards()) EXPECT_TRUE(Tappable(card));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(MemoryCardsTest, TheToggleStartsFromTheSharedSettingAndEveryTapWritesIt) {
    struct Case {
        bool stored;  // whether the key is there at all
        int value;
        bool toggleOn;
    };
    GameWorld& v = w;
    // A missing key reads as off, and any non-zero number as on: 7 gives the same toggle as 1.
    for (const Case& k : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 7, true}}) {
        if (k.stored)
            PlayerPrefs::SetInt("GlimmoraVibration", k.value);
        else
            PlayerPrefs::DeleteKey("GlimmoraVibration");
        ASSERT_NE(v.EnterFromTile("Memory Cards"), nullptr) << v.failure();
        MemoryCardGame* m = MemoryCardGame::instance.get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->_vibrate->isOn(), k.toggleOn) << "stored " << k.value;
        ASSERT_TRUE(v.RunUntil([m] { return !m->isFirstTime; }, 600));
        auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
        ASSERT_NE(sim, nullptr);
        // Drops pulses recorded earlier in the visit, so the count below belongs to the one tap.
        sim->pulses.clear();
        v.TapWorld(m->cardParents[0]->transform()->position());
        // The tap writes the toggle's state, not the number read before: a stored 7 comes back as
        // 1.
        EXPECT_EQ(PlayerPrefs::GetInt("GlimmoraVibration"), k.toggleOn ? 1 : 0);
        // The toggle works in this sense: on, the tap gives no pulse; off, it gives exactly one,
        // timed at 30 milliseconds.
        ASSERT_EQ(sim->pulses.size(), k.toggleOn ? 0u : 1u);
        if (!k.toggleOn) {
            EXPECT_TRUE(sim->pulses[0].timed && sim->pulses[0].milliseconds == 30);
        }
        // Leaving ends the visit, so the next case enters anew and reads the setting it has just
        // stored.
        ASSERT_TRUE(v.PressHome()) << v.failure();
    }
}

TEST_F(MemoryCardsTest, EachVisitShowsTheNextBackDesignAndABadStoredOneStartsAgainAtTheFirst) {
    const int designs = art::kBackDesigns;
    std::vector<int> shown;
    GameWorld& v = w;
    // One visit more than there are designs, so the step from the last design back to the first is
    // seen too.
    for (int visit = 0; visit < designs + 1; ++visit) {
        ASSERT_NE(v.EnterFromTile("Memory Cards"), nullptr) << v.failure();
        MemoryCardGame* m = MemoryCardGame::instance.get();
        shown.push_back(m->backImageIndex);
        EXPECT_EQ(m->topCover.picture, m->backImages[static_cast<size_t>(m->backImageIndex)]);
        // Looks at the sprite on a card as well, since the cover could hold the right picture
        // without having passed it on.
        EXPECT_EQ(m->cardParents[3]->transform()->GetChild(0)->GetComponent<cardInvertingScript>()->back->sprite(),
                  m->topCover.picture);
        ASSERT_TRUE(v.PressHome()) << v.failure();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
    // The bad values are the first index past the end (4), one far beyond it and a negative one.
    // Each shows design 0 and stores 1, the design for the next visit.
    for (int bad : {designs, 99, -2}) {
        PlayerPrefs::SetInt(MemoryCardGame::kBackImageKey, bad);
        ASSERT_NE(v.EnterFromTile("Memory Cards"), nullptr) << v.failure();
        EXPECT_EQ(MemoryCardGame::instance->backImageIndex, 0) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt(MemoryCardGame::kBackImageKey), 1);
        ASSERT_TRUE(v.PressHome()) << v.failure();
    }
    EXPECT_EQ(MemoryCardGame::BackDesignFor(0, 1), 0);
    EXPECT_EQ(MemoryCardGame::BackDesignFor(3, 4), 3);
    // With no designs at all the answer is still 0, not a division or an index out of the list.
    EXPECT_EQ(MemoryCardGame::BackDesignFor(2, 0), 0);
}

TEST_F(MemoryCardsTest, AnOpenPairShowsItsPictureAmongCardBacksOnTheFelt) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    Enter();
    auto pairs = Pairs();
    auto& pair = pairs.begin()->second;
    TurnOver(pair[0]);
    TurnOver(pair[1]);
    w.RunFor(0.5f);
    auto shot = w.Screenshot("memorycards.png");
    // The face's cream margin against the back's white frame and coloured field.
    for (GameObject* open : pair) {
        // A card reaches 1.4 above its centre, so a point 1.2 up lies 0.2 inside the top edge, on
        // the margin above the picture.
        const engine::Vector3 at = open->transform()->position() + engine::Vector3(0, 1.2f, 0);
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {"an open card's cream top", kit::testing::AroundWorld(at, 4),
                                                   engine::Color(0.99f, 0.97f, 0.93f), 0.08f}));
    }
    // A card of the second pair, still face down. This is the world's first visit, so the backs
    // carry design 0, the red one.
    GameObject* closed = std::next(pairs.begin())->second[0];
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"a closed card's red field", kit::testing::AroundWorld(closed->transform()->position(), 30),
                engine::Color(0.78f, 0.12f, 0.16f), 0.12f, 0.3f}));
    // The lowest row is centred at y = -5.05 and ends at -6.45, so y = -7.3 is bare table.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the green felt", kit::testing::AroundWorld({0, -7.3f, 0}, 6),
                                               engine::Color(0.08f, 0.36f, 0.21f), 0.12f}));
}

}  // namespace
}  // namespace games::memorycards
