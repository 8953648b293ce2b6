// Wood Turning played on the fixed clock, entered from its tile in the app's world.
#include "games/crafting/woodturning/woodturning.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/woodturning/woodturning_flow.h"
#include "games/crafting/woodturning/woodturning_hud.h"

namespace games::woodturning {
namespace {

using engine::PlayerPrefs;
using engine::Vector3;
using kit::testing::GameWorld;

// Raw pointers into one visit of the game, filled by Enter and shared by the tests and helpers.
// They own nothing and last only while that visit is open, so a test that goes home and comes back
// has to call Enter again.
struct Game {
    GameManager_WoodTunning* gm = nullptr;
    WoodTunning_Manager* app = nullptr;
    TurningController* piece = nullptr;
    UIManager_WoodTunning* hud = nullptr;
};

Game Enter(GameWorld& w) {
    Game g;
    // When the tile can't be entered every pointer stays null. That is why each test asserts gm
    // right after Enter and prints w.failure(), which tells the reason.
    if (!w.EnterFromTile("Wood Turning")) return g;
    w.RunFrames(2);
    g.gm = GameManager_WoodTunning::instance.get();
    g.app = WoodTunning_Manager::instance.get();
    g.hud = UIManager_WoodTunning::instance.get();
    // The piece is reached through the manager's target object, so it stays null when either of
    // them is missing.
    if (g.gm && g.gm->targetGo) g.piece = g.gm->targetGo->GetComponent<TurningController>();
    return g;
}

// Asks the current turning state for its chisel, so the result is null outside the turning stage.
// Call it again after another chisel is chosen or the lathe is reset, rather than keeping an old
// pointer.
engine::GameObject* Chisel(const Game& g) {
    TurningState* turning = g.gm ? g.gm->Turning() : nullptr;
    return turning ? turning->chiselGo.get() : nullptr;
}

// Grabs the chisel and leads it through the points, a finger's small step per frame.
void LeadChisel(GameWorld& w, const Game& g, const std::vector<Vector3>& points, float step = 0.05f) {
    engine::GameObject* chisel = Chisel(g);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on with its next
    // line.
    ASSERT_NE(chisel, nullptr);
    // The touch has to begin on the chisel itself, since a press farther away does not pick it up.
    Vector3 at = chisel->transform()->position();
    w.Press(GameWorld::ScreenOf(at));
    for (const Vector3& to : points) {
        // Moves on by one step while more than a step is left. With the default 0.05, the climb
        // from y -2.2 to -0.95 is 1.25 long and takes about 25 moves. A point already within a
        // step skips the loop, so a zero vector is never normalized.
        while ((to - at).magnitude() > step) {
            at = at + (to - at).normalized() * step;
            w.Move(GameWorld::ScreenOf(at));
        }
        // Lands exactly on the point, so the remainder shorter than a step doesn't carry over into
        // the next stretch.
        at = to;
        w.Move(GameWorld::ScreenOf(at));
    }
    w.Release(GameWorld::ScreenOf(at));
}

// Two plunges of the round gouge and a pass between them: enough corners to finish a level.
void CarveGrooves(GameWorld& w, const Game& g) {
    // The first plunge at x -1.8 goes up to y -0.95 and is drawn back to -2 before the chisel
    // crosses to x 1.2. The second goes up to -0.85, slants across to x 0.4 at y -1, and only then
    // backs out.
    LeadChisel(
        w, g,
        {{-1.8f, -2.2f}, {-1.8f, -0.95f}, {-1.8f, -2.f}, {1.2f, -2.f}, {1.2f, -0.85f}, {0.4f, -1.f}, {0.4f, -2.f}});
}

// The same grooves, the chisel set along them directly in big steps (few frames, for the pictures).
void CarveGroovesQuickly(GameWorld& w, const Game& g) {
    // Moves the chisel's transform without any touch, so grabbing is not exercised here. A frame
    // runs after each step so that the game sees every position. At 0.25 a step, the crossing of 3
    // units takes about 12 frames instead of about 60.
    engine::GameObject* chisel = Chisel(g);
    ASSERT_NE(chisel, nullptr);
    Vector3 at = chisel->transform()->position();
    // These points repeat the list in CarveGrooves; change both together, or the pictures will
    // show a different cut from the one the other tests make.
    for (Vector3 to : std::vector<Vector3>{{-1.8f, -2.2f},
                                           {-1.8f, -0.95f},
                                           {-1.8f, -2.f},
                                           {1.2f, -2.f},
                                           {1.2f, -0.85f},
                                           {0.4f, -1.f},
                                           {0.4f, -2.f}}) {
        while ((to - at).magnitude() > 0.25f) {
            at = at + (to - at).normalized() * 0.25f;
            chisel->transform()->SetPosition(at);
            w.Frame();
        }
        at = to;
        chisel->transform()->SetPosition(at);
        w.Frame();
    }
}

// A missing object counts as not shown. Only the object's own active flag is asked, so a hidden
// parent makes no difference.
bool Shows(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

TEST(WoodTurning, ALevelIsCarvedFinishedPaintedAndTheNextLevelTurnsTheNextShape) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    ASSERT_NE(g.piece, nullptr);
    ASSERT_NE(g.gm->Turning(), nullptr) << "the level starts in the turning stage";
    ASSERT_EQ(LevelManager_WoodTunning::Current()->name, "Patterns/1");
    EXPECT_TRUE(Shows(g.app->Shapes[0])) << "the first target picture shows";
    EXPECT_FALSE(Shows(g.app->FinalizeTunningButton));
    // Four corners are the uncut rectangle. The tests below rely on this: a count above 4 means
    // wood was cut, and a return to 4 means a fresh piece.
    EXPECT_EQ(g.piece->VertexCount(), 4);

    CarveGrooves(w, g);
    EXPECT_GE(g.piece->VertexCount(), 16);
    ASSERT_TRUE(Shows(g.app->FinalizeTunningButton)) << "finished once the piece has 16 corners";
    // The chisel arrives in many small steps, and the profile must not pile up points without
    // limit as they cut it.
    EXPECT_LT(g.piece->edge.size(), 200u);
    // The turned mesh follows the profile.
    auto* filter = g.piece->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());
    EXPECT_GT(filter->sharedMesh()->vertexCount(), 16 * 51);

    w.TapRect(g.app->FinalizeTunningButton->GetComponent<engine::RectTransform>());
    ASSERT_NE(g.gm->Painting(), nullptr) << "finalizing moves on to painting";
    EXPECT_FALSE(Shows(g.app->FinalizeTunningButton));
    // The two stored numbers count differently: __LevelNum is a zero-based index into Shapes,
    // CurrentLevel the one-based number in the pattern's name. After the first level they are 1
    // and 2, meaning Shapes[1] and Patterns/2. Both are already stored when painting begins.
    EXPECT_EQ(PlayerPrefs::GetInt("__LevelNum"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2) << "the shape advances with its picture";
    w.RunFor(1.f);
    ASSERT_TRUE(Shows(g.hud->colorPaintingToolsGroup)) << "the paints show once the piece has come forward";

    // Paint on the turned piece: a finger held on it paints a ring as it spins.
    auto* painter = g.gm->painterGo->GetComponent<Painter>();
    ASSERT_TRUE(painter->subject);
    auto paint = painter->subject->mainTexture();
    ASSERT_TRUE(paint);
    // Texels laid in a colour (every eighth one looked at); any colour for none.
    auto texels = [&](const engine::Color* colour) {
        int n = 0;
        // A step of 8 both ways looks at one texel in 64, so a count of 40 stands for roughly 2560
        // texels.
        for (int y = 0; y < paint->height(); y += 8)
            for (int x = 0; x < paint->width(); x += 8) {
                const engine::Color32 t = paint->GetTexel(x, y);
                // A texel whose alpha is 128 or less counts as unpainted, whatever its colour.
                if (t.a <= 128) continue;
                // Without a colour the texel is compared with itself, the difference is 0, and
                // every laid texel counts.
                const engine::Color32 c = colour ? engine::Color32(*colour) : t;
                // The three channel differences are added up and must stay below 40. A texel off
                // by 13 in each channel (39) still matches; one off by 14 in each (42) does not.
                if (std::abs(t.r - c.r) + std::abs(t.g - c.g) + std::abs(t.b - c.b) < 40) ++n;
            }
        return n;
    };
    const engine::Color first = painter->color;
    // The zero here lets the later counts be put down to the holds alone.
    EXPECT_EQ(texels(nullptr), 0) << "the piece starts unpainted";
    w.Hold(GameWorld::ScreenOf({-2.6f, -0.6f, -1.5f}), 0.6f);
    const int firstPaint = texels(&first);
    EXPECT_GT(firstPaint, 40) << "the stamp landed on the piece's texture";
    // Another colour paints from now on; what was laid keeps its colour.
    w.TapRect(w.Find("Paint4")->GetComponent<engine::RectTransform>());
    const engine::Color second = painter->color;
    // Were the two colours the same, the count for the second would include the first stroke and
    // prove nothing.
    ASSERT_NE(second, first);
    w.Hold(GameWorld::ScreenOf({2.2f, -0.6f, -1.5f}), 0.6f);
    EXPECT_GT(texels(&second), 40);
    // The second stroke is held near the other end of the piece, at x 2.2 against -2.6, so the
    // count of the first colour must stay exactly the same.
    EXPECT_EQ(texels(&first), firstPaint);
    // The reset button takes the paint off and stays in painting.
    w.TapRect(g.hud->resetStateButton->GetComponent<engine::RectTransform>());
    EXPECT_NE(g.gm->Painting(), nullptr);
    EXPECT_EQ(texels(nullptr), 0);

    // Five seconds after painting began the next level starts with the next shape and picture.
    ASSERT_TRUE(w.RunUntil([&] { return g.gm->Turning() != nullptr; }, 60 * 6));
    EXPECT_EQ(LevelManager_WoodTunning::Current()->name, "Patterns/2");
    EXPECT_TRUE(Shows(g.app->Shapes[1]));
    EXPECT_FALSE(Shows(g.app->Shapes[0]));
    EXPECT_EQ(g.piece->VertexCount(), 4) << "a fresh piece";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(WoodTurning, EveryLevelIsCarvedToItsEndAndTheTenthWrapsToTheFirst) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    // All ten levels are played in a single visit, so each one starts from what the level before
    // it left behind.
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NE(g.gm->Turning(), nullptr);
        ASSERT_EQ(LevelManager_WoodTunning::Current()->name, "Patterns/" + std::to_string(level));
        // Levels count from 1 and pictures from 0: level 3 shows Shapes[2].
        EXPECT_TRUE(Shows(g.app->Shapes[static_cast<size_t>(level - 1)])) << "its own picture";
        CarveGrooves(w, g);
        ASSERT_TRUE(Shows(g.app->FinalizeTunningButton));
        w.TapRect(g.app->FinalizeTunningButton->GetComponent<engine::RectTransform>());
        ASSERT_NE(g.gm->Painting(), nullptr);
        // Nothing is painted or tapped here; the painting stage has to end by itself within 360
        // frames.
        ASSERT_TRUE(w.RunUntil([&] { return g.gm->Turning() != nullptr; }, 60 * 6));
    }
    EXPECT_EQ(LevelManager_WoodTunning::Current()->name, "Patterns/1");
    EXPECT_EQ(PlayerPrefs::GetInt("__LevelNum"), 0);
    EXPECT_TRUE(w.Errors().empty());
}

TEST(WoodTurning, PuttingTheChiselAwayMidCutSilencesTheCarving) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    engine::GameObject* chisel = Chisel(g);
    ASSERT_NE(chisel, nullptr);
    // Pressed up into the piece and held there: the carving loop plays.
    Vector3 at = chisel->transform()->position();
    w.Press(GameWorld::ScreenOf(at));
    // The assignment inside the call keeps the running position, so after 40 moves of 0.04 the
    // finger is 1.6 higher and the release below happens at that same spot.
    for (int i = 0; i < 40; ++i) w.Move(GameWorld::ScreenOf(at = at + Vector3(0.f, 0.04f, 0.f)));
    SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get();
    ASSERT_TRUE(chisel->GetComponent<TurningChisel>()->contacting);
    EXPECT_EQ(s->musicState, SoundManager_WoodTunning::PlayingState::Playing);
    // The finger lifted and another chisel chosen at once, still against the wood: the old one goes and
    // the sound with it.
    w.Release(GameWorld::ScreenOf(at));
    w.TapRect(w.Find("Chisel1")->GetComponent<engine::RectTransform>());
    w.Frame();
    EXPECT_EQ(s->musicState, SoundManager_WoodTunning::PlayingState::Stopped);
    // Only the addresses are compared. The old pointer belongs to the chisel that was put away and
    // must not be followed any more.
    EXPECT_NE(Chisel(g), chisel);
}

TEST(WoodTurning, CuttingPulsesOnlyWhileVibrationIsOn) {
    for (int vibration : {1, 0}) {
        GameWorld w;
        // Stored before the game is entered, so the whole visit runs with this setting.
        PlayerPrefs::SetInt("Vibration", vibration);
        Game g = Enter(w);
        ASSERT_NE(g.gm, nullptr) << w.failure();
        auto* sim = dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
        ASSERT_NE(sim, nullptr);
        // Drops whatever was recorded while entering, leaving only the pulses of the cut below.
        sim->pulses.clear();
        LeadChisel(w, g, {{0.f, -1.f}, {1.f, -1.f}});
        // Without a real cut, the empty list expected with vibration off would prove nothing.
        ASSERT_GT(g.piece->VertexCount(), 4) << "the pass cut";
        if (vibration)
            EXPECT_FALSE(sim->pulses.empty()) << "a light pulse while cutting";
        else
            EXPECT_TRUE(sim->pulses.empty()) << "no pulse with vibration off";
    }
}

TEST(WoodTurning, MovingOnEarlyCancelsTheRestartThatPaintingScheduled) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    CarveGrooves(w, g);
    ASSERT_TRUE(Shows(g.app->FinalizeTunningButton));
    w.TapRect(g.app->FinalizeTunningButton->GetComponent<engine::RectTransform>());
    // Still short of the five seconds after which painting moves on by itself, so that restart is
    // pending when the next button is tapped.
    w.RunFor(1.5f);
    w.TapRect(g.hud->nextStateButton->GetComponent<engine::RectTransform>());
    ASSERT_NE(g.gm->Turning(), nullptr) << "the next button starts the next level at once";
    w.RunFrames(2);
    LeadChisel(w, g, {{0.f, -1.f}, {0.f, -2.f}});
    const int cut = g.piece->VertexCount();
    ASSERT_GT(cut, 4);
    // With the 1.5 seconds already spent, this wait passes the moment the old restart was due. Had
    // it still fired, the corner count would have dropped back to 4.
    w.RunFor(5.f);
    EXPECT_NE(g.gm->Turning(), nullptr);
    EXPECT_EQ(g.piece->VertexCount(), cut) << "no restart lands in the middle of turning";
    // Level 2 rather than 3 shows that the level advanced only once.
    EXPECT_EQ(LevelManager_WoodTunning::Current()->name, "Patterns/2");
}

TEST(WoodTurning, StoredLevelNumbersOutsideTheGameStartAtTheFirstShape) {
    // The level counts from 1, both picture numbers from 0. Level 7 with picture -2 keeps its
    // level and takes picture 7 - 1 = 6. Level 11 with picture 4 falls back to the first shape and
    // picture 0, though 4 by itself is a usable index.
    struct Case {
        int level, picture;
        const char* shape;
        int shownPicture;
    };
    for (Case c : {Case{0, 0, "Patterns/1", 0}, Case{-3, 57, "Patterns/1", 0}, Case{11, 4, "Patterns/1", 0},
                   Case{7, -2, "Patterns/7", 6}}) {
        GameWorld w;
        PlayerPrefs::SetInt("CurrentLevel", c.level);
        PlayerPrefs::SetInt("__LevelNum", c.picture);
        Game g = Enter(w);
        ASSERT_NE(g.gm, nullptr) << w.failure();
        ASSERT_NE(LevelManager_WoodTunning::Current(), nullptr) << c.level;
        EXPECT_EQ(LevelManager_WoodTunning::Current()->name, c.shape) << c.level;
        // Goes through all the pictures, so a second one left showing fails as well.
        for (size_t i = 0; i < g.app->Shapes.size(); ++i)
            EXPECT_EQ(Shows(g.app->Shapes[i]), static_cast<int>(i) == c.shownPicture) << c.level << " picture " << i;
        EXPECT_TRUE(w.Errors().empty()) << c.level;
    }
}

TEST(WoodTurning, TheSoundServiceBelongsToTheGameAndANewVisitHasItsOwn) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    SoundManager_WoodTunning* first = SoundManager_WoodTunning::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->root(), w.game()->transform()) << "kept inside the game's tree";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_FALSE(SoundManager_WoodTunning::Instance) << "gone with the game";
    // The old pointers belonged to the visit that has ended, so the whole struct is filled again.
    g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    ASSERT_TRUE(SoundManager_WoodTunning::Instance);
    // Lets the new visit run on for a while, since an instance present at entry could still be
    // cleared some frames later.
    w.RunFor(0.5f);
    EXPECT_TRUE(SoundManager_WoodTunning::Instance) << "the second visit keeps its service";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(WoodTurning, CuttingThroughTheMiddleResetsTheLathe) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    // Goes straight up at x 0 and past the axis at y 0, which parts the piece in two.
    LeadChisel(w, g, {{0.f, -1.f}, {0.f, 0.3f}}, 0.04f);
    EXPECT_TRUE(w.log().Contains("HardReset_Custom"));
    EXPECT_FALSE(Shows(g.app->FinalizeTunningButton));
    // The rectangle doesn't return at once; the reset is given 1.3 seconds to finish.
    w.RunFor(1.3f);
    EXPECT_EQ(g.piece->VertexCount(), 4) << "the rectangle is back";
    EXPECT_TRUE(g.app->isMoveChasel);
    EXPECT_EQ(Chisel(g)->transform()->position(), g.app->GetChasselStartPosition());
}

TEST(WoodTurning, TheChiselIsGrabbedOnlyNearItAndNeverRisesAboveTheAxis) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    engine::GameObject* chisel = Chisel(g);
    ASSERT_NE(chisel, nullptr);
    const Vector3 start = chisel->transform()->position();
    // A touch far from it drags nothing.
    w.Drag(GameWorld::ScreenOf(start + Vector3(3.f, 0.f, 0.f)), GameWorld::ScreenOf(start + Vector3(3.f, 1.f, 0.f)),
           20);
    EXPECT_EQ(chisel->transform()->position(), start);
    // A touch beginning over a button drags nothing either.
    auto* reset = g.hud->resetStateButton->GetComponent<engine::RectTransform>();
    // The drag ends on the chisel, so this also shows that the place where a touch begins decides
    // the grab, not what it passes over later.
    w.Drag(GameWorld::ScreenOf(reset), GameWorld::ScreenOf(start), 20);
    EXPECT_EQ(chisel->transform()->position(), start);
    // Led right through the piece and beyond, its tip stops just above the axis.
    LeadChisel(w, g, {{2.9f, -2.f}, {2.9f, 2.f}}, 0.04f);
    // The finger went on to y 2, so only the game's own limit can have held the chisel here.
    EXPECT_LE(chisel->transform()->position().y, 0.0011f);
}

TEST(WoodTurning, TheSettingsSwitchSoundAndVibrationAndOpenTheirLinks) {
    GameWorld w;
    std::vector<std::string> opened;
    // The handler is shared by the whole process and refers to the local list, so it is taken out
    // again at the end of the test, before the list goes away.
    engine::SetUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    PlayerPrefs::SetInt("MusicPreference", 0);  // the two settings disagree: the switch flips both
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    w.TapRect(w.Find("SettingsButton")->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(g.hud->settingBackGround->activeSelf());
    w.RunFor(0.8f);
    w.TapRect(g.hud->sound->Find("Switch")->GetComponent<engine::RectTransform>());
    // The fallback passed to GetInt is the opposite of the expected value, here and in the two
    // checks like it below, so a key that was never written fails the test.
    EXPECT_EQ(PlayerPrefs::GetInt("MutePreference", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicPreference", 0), 1);
    EXPECT_FALSE(g.hud->sound->Find("Switch")->GetComponent<engine::Toggle>()->isOn()) << "the switch shows the mute";
    EXPECT_TRUE(g.app->CuttingSound->mute) << "the lathe falls quiet too";
    w.TapRect(g.hud->vibration->Find("Switch")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration", 1), 0);
    w.TapRect(g.hud->twitter.get());
    w.TapRect(g.hud->policy.get());
    // Fatal on purpose, because the next lines index both entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], g.gm->TwitterLink);
    EXPECT_EQ(opened[1], g.gm->PolicyLink);
    w.TapRect(g.hud->Back.get());
    EXPECT_FALSE(g.hud->settingBackGround->activeSelf()) << "the backdrop goes at once";
    engine::SetUrlHandler({});
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST(WoodTurning, OneSoundOverlapsItselfAtMostSevenTimesAtFallingVolume) {
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get();
    ASSERT_NE(s, nullptr);
    // Forgets earlier sounds, so index 0 below is the first of these eight calls.
    s->lastVolumes.clear();
    for (int i = 0; i < 8; ++i) s->PlaySound(s->button, true, 1.f);
    ASSERT_EQ(s->lastVolumes.size(), 7u) << "the eighth is silent";
    // The volume is divided by the number of overlapping plays: 1 for the first, 1/2 for the
    // second, 1/3 for the third.
    EXPECT_FLOAT_EQ(s->lastVolumes[1], 0.5f);
    EXPECT_NEAR(s->lastVolumes[2], 1.f / 3.f, 1e-5f);
    w.RunFor(1.f);
    // The count falls back to 0 once the sounds have ended, so the limit applies to overlapping
    // plays and not to the total.
    EXPECT_EQ(s->button.simultaneousPlayCount, 0);
    // With the music setting off the carving loop stays silent.
    PlayerPrefs::SetInt("MusicPreference", 0);
    s->PlayMusic(s->craving, true);
    EXPECT_EQ(s->musicState, SoundManager_WoodTunning::PlayingState::Stopped);
}

TEST(WoodTurning, TheCarvedPieceAndItsTargetOnScreen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    CarveGroovesQuickly(w, g);
    w.RunFrames(3);
    auto shot = w.Screenshot("woodturning_carved.png");
    // Wood on the lathe where it is whole, the workshop through the groove that was cut.
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the turned wood", kit::testing::AroundWorld({-2.8f, -0.3f, 0.f}, 12),
                                               engine::Color(0.86f, 0.66f, 0.42f), 0.2f}));
    // Both spots lie at y -1.2. The plunge at x -1.8 reached -0.95 and so took the wood away
    // there, while x -2.8 was left uncut.
    EXPECT_TRUE(kit::testing::Differ(*shot, kit::testing::AroundWorld({-2.8f, -1.2f, 0.f}, 6),
                                     kit::testing::AroundWorld({-1.8f, -1.2f, 0.f}, 6)))
        << "the groove shows";
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the target card", kit::testing::AroundWorld({0.f, 7.7f, 0.f}, 10), engine::Color(1.f, 0.98f, 0.94f)}));
}

TEST(WoodTurning, TheChosenPaintOnTheTurnedPiece) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    GameWorld w;
    Game g = Enter(w);
    ASSERT_NE(g.gm, nullptr) << w.failure();
    CarveGroovesQuickly(w, g);
    ASSERT_TRUE(Shows(g.app->FinalizeTunningButton));
    w.TapRect(g.app->FinalizeTunningButton->GetComponent<engine::RectTransform>());
    // The paints appear some time after painting begins, so the tap on one waits for their group,
    // for 120 frames at most.
    ASSERT_TRUE(w.RunUntil([&] { return g.hud->colorPaintingToolsGroup->activeSelf(); }, 120));
    w.TapRect(w.Find("Paint4")->GetComponent<engine::RectTransform>());
    // The finger stays at y -0.3, yet the picture is checked at 0.9: the spin carries the paint
    // round, and the hold has to last long enough for the band to get there.
    w.Hold(GameWorld::ScreenOf({-2.6f, -0.3f, -1.5f}), 1.2f);
    auto painted = w.Screenshot("woodturning_painted.png");
    // The band laid as the piece turned under the finger, and bare wood beside it.
    EXPECT_TRUE(
        kit::testing::RegionIs(*painted, {"blue paint on the piece", kit::testing::AroundWorld({-2.6f, 0.9f, 0.f}, 6),
                                          engine::Color(0.3f, 0.6f, 0.98f), 0.22f}));
    // This spot is at x 2.6, the far end from the stroke at -2.6, so the band must not have
    // reached it.
    EXPECT_TRUE(
        kit::testing::RegionIs(*painted, {"bare wood beside it", kit::testing::AroundWorld({2.6f, 0.3f, 0.f}, 6),
                                          engine::Color(0.9f, 0.7f, 0.45f), 0.25f}));
}

}  // namespace
}  // namespace games::woodturning
