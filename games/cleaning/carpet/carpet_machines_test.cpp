// The cleaning machines on a bare carpet under the game's tilted camera: grabbing, following the
// finger, staying on the carpet, painting, particles, sound and haptics of each machine.
#include "games/cleaning/carpet/carpet_machines.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "games/cleaning/carpet/carpet_art.h"
#include "games/cleaning/carpet/water_can.h"
#include "games/common/testing/game_test.h"
#include "shell/game_api.h"

namespace games::carpet {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Plays simulated touches against each cleaning machine, frame by frame, and checks its drag
// state, position, paint, particles, sound and haptics. A fixture builds the camera and one bare
// paintable sheet, then assembles a machine on request and runs its first frame before handing it
// over. Tests turn carpet points into screen points, feed those to the simulated input and step
// frames, because a touch takes effect only when a frame runs. Tests that go through several
// machines share the finger and the layer, so they deactivate each machine before making the next.
enum class Kind { Soap, Rubber, Can, Wiper };
const char* Name(Kind k) {
    return k == Kind::Soap ? "soap" : k == Kind::Rubber ? "rubber" : k == Kind::Can ? "can" : "wiper";
}

// Keeps one camera, one layer and one frame for a whole test, while machines are made as needed.
// The world is a member, so it exists before SetUp creates objects in it.
class MachineRig : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1080, 1920);
        GameObject* camGo = GameObject::Create("Camera");
        engine::Quaternion look = engine::Quaternion::Euler(55, 0, 0);
        camGo->transform()->SetRotation(look);
        // Backs the camera off 30 units along its own view direction, so (0, 0, 0.25) lands at the
        // screen centre (540, 960). With an orthographic size of 5.1, 1920 pixels span 10.2 units:
        // about 188 pixels per unit across, and about 154 per unit of carpet z because of the 55
        // degree tilt.
        camGo->transform()->SetPosition(Vector3(0, 0, 0.25f) - (look * Vector3::forward) * 30.f);
        cam = camGo->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5.1f;
        cam->nearClipPlane = 1.f;
        cam->farClipPlane = 70.f;

        GameObject* carpet = GameObject::Create("Layer");
        carpet->AddComponent<engine::MeshFilter>()->SetSharedMesh(art::Sheet(3.8f, 5.6f, 4, 6, "Layer"));
        layer = carpet->AddComponent<engine::PaintableTexture>();
        // 64 by 96 nearly matches the sheet's 3.8 by 5.6 proportions, about 17 pixels per unit
        // both ways, so a round dab stays nearly round.
        layer->width = 64;
        layer->height = 96;
        layer->propertyName.clear();
        paintable = carpet->AddComponent<engine::PaintableMesh>();
        frame = carpet->AddComponent<CarpetMeshVisualizer>();
    }

    // Assembles a complete machine and returns it after one frame. Passing false for the camera or
    // the frame leaves that reference empty, which is how the switch-off test provokes the
    // first-frame checks.
    CarpetMachine* Make(Kind kind, bool withCamera = true, bool withFrame = true) {
        GameObject* go = GameObject::Create(Name(kind));
        // Stays inactive until every child, reference and brush is in place, so activation and the
        // first frame see the finished machine.
        go->SetActive(false);
        // The can rests on the plane itself; the others start at 0.05, their default hoverHeight,
        // so a grab alone need not change their height.
        go->transform()->SetPosition(kind == Kind::Can ? Vector3(0, 0, 0) : Vector3(0, 0.05f, 0));
        CarpetMachine* m = nullptr;
        switch (kind) {
            case Kind::Soap: {
                auto* soap = go->AddComponent<SoapMachineController>();
                soap->soapSpray = Child(go, "Spray");
                soap->bubbleBurst = Child(go, "Bubbles");
                m = soap;
                break;
            }
            case Kind::Rubber: {
                auto* rubber = go->AddComponent<SoapRubberController>();
                GameObject* mount = GameObject::Create("Mount", go->transform());
                // The blower's angles are read relative to this turned mount, so the tests can
                // check spin and wobble without the mount's 90 degrees.
                mount->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
                rubber->blower = GameObject::Create("Blower", mount->transform())->transform();
                rubber->rubbingParticle = Child(go, "Rubbing");
                m = rubber;
                break;
            }
            case Kind::Can: {
                go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
                auto* can = go->AddComponent<WaterCanController>();
                can->waterParticle = Child(go, "Water");
                m = can;
                break;
            }
            case Kind::Wiper:
                m = go->AddComponent<WiperController>();
                break;
        }
        if (withCamera) m->mainCam = cam;
        if (withFrame) m->carpetVisualizer = frame;
        auto* sphere = go->AddComponent<engine::SphereBrush>();
        sphere->radius = 0.45f;
        sphere->SetTarget(layer, paintable);
        auto* trigger = go->AddComponent<engine::BrushTrigger>();
        trigger->brush = sphere;
        m->hitSphere = sphere;
        m->hitNearbyBrush = trigger;
        m->machineAudio = go->AddComponent<engine::AudioSource>();
        m->machineAudio->clip = art::WipeLoop();
        m->machineAudio->loop = true;
        m->machineAudio->playOnAwake = false;
        m->machineAudio->volume = 0.f;
        go->SetActive(true);
        // Runs the first-frame checks before returning. Callers rely on this: one reads enabled()
        // straight away, another takes the current position as the rest position.
        world.Frame();
        return m;
    }

    engine::ParticleSystem* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        // Starts from a stopped, empty system, so later particle counts and isPlaying() reflect
        // only what the machine did.
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }

    // The screen point over a point of the carpet's plane (carpet coordinates).
    Vector2 On(float x, float z) const {
        Vector3 s = cam->WorldToScreenPoint(Vector3(x, 0, z));
        return {s.x, s.y};
    }
    // Uses the machine's position at the moment of the call, so calling it again in a loop keeps
    // the finger relative to a moving machine. For a machine hovering at 0.05 the ray meets the
    // plane about 0.035 further along z, which is why a grab offset is not exactly zero.
    Vector2 Over(const CarpetMachine* m) const {
        Vector3 s = cam->WorldToScreenPoint(m->transform()->position());
        return {s.x, s.y};
    }

    engine::testing::World world;
    engine::Camera* cam = nullptr;
    engine::PaintableTexture* layer = nullptr;
    engine::PaintableMesh* paintable = nullptr;
    CarpetMeshVisualizer* frame = nullptr;
};

TEST_F(MachineRig, TouchesNearTheEdgesNeverGrabAndASecondFingerIsIgnored) {
    CarpetMachine* m = Make(Kind::Soap);
    struct Case {
        Vector2 at;
        bool grabs;
    };
    // With 50 pixels of padding on a 1080 by 1920 screen, the valid range is 50 to 1030 across and
    // 50 to 1870 up, bounds included. Each pair of cases sits one pixel outside and exactly on a
    // bound.
    const Case cases[] = {{{49, 900}, false},  {{50, 900}, true}, {{1031, 900}, false}, {{1030, 900}, true},
                          {{540, 49}, false},  {{540, 50}, true}, {{540, 1871}, false}, {{540, 1870}, true},
                          {{20, 1900}, false}, {{540, 960}, true}};
    for (const Case& c : cases) {
        world.input().PointerDown(0, c.at);
        world.Frame();
        EXPECT_EQ(m->isDragging, c.grabs) << c.at.x << "," << c.at.y;
        EXPECT_EQ(m->activeTouchId, c.grabs ? 0 : -1);
        world.input().PointerUp(0, c.at);
        world.RunFrames(2);
        EXPECT_FALSE(m->isDragging);
    }
    world.input().PointerDown(0, Over(m));
    world.Frame();
    Vector3 held = m->transform()->position();
    // Both points of the second finger lie well inside the valid area, so it is ignored because a
    // drag is already running, not because of the padding.
    world.input().PointerDown(1, On(1.f, 1.f));
    world.Frame();
    world.input().PointerMove(1, On(-1.f, -2.f));
    world.RunFrames(3);
    world.input().PointerUp(1, On(-1.f, -2.f));
    world.RunFrames(2);
    EXPECT_EQ(m->activeTouchId, 0);
    EXPECT_TRUE(m->isDragging);
    EXPECT_LT((m->transform()->position() - held).magnitude(), 0.01f);
}

TEST_F(MachineRig, DisplacementMachinesMoveByTheFingerStayOnTheCarpetAndPaint) {
    for (Kind kind : {Kind::Soap, Kind::Rubber, Kind::Wiper}) {
        SCOPED_TRACE(Name(kind));
        layer->Clear();
        CarpetMachine* m = Make(kind);
        // Grabbed far from the machine, it moves by the finger's movement, not to the finger.
        world.input().PointerDown(0, On(1.2f, -2.f));
        world.Frame();
        ASSERT_TRUE(m->isDragging);
        // Twenty steps of 0.025 carry the finger from x 1.2 to 1.7. The machine started at x 0, so
        // it should end near 0.5; heading for the finger would give 1.7.
        for (int i = 1; i <= 20; ++i) {
            world.input().PointerMove(0, On(1.2f + 0.025f * i, -2.f));
            world.Frame();
        }
        world.RunFor(0.8f);
        Vector3 p = m->transform()->position();
        EXPECT_NEAR(p.x, 0.5f, 0.08f);
        EXPECT_NEAR(p.z, 0.f, 0.08f);
        EXPECT_NEAR(p.y, 0.05f, 1e-4f);
        // Far past the carpet's right edge it stops on the edge, hovering.
        world.input().PointerMove(0, On(12.f, -2.f));
        world.RunFor(1.5f);
        p = m->transform()->position();
        // 1.92 is the carpet's extent, 0.02 more than half of the 3.8 width. The finger is far off
        // the screen by now, which shows that the padding limits only where a drag starts.
        EXPECT_NEAR(p.x, 1.92f, 0.03f);
        EXPECT_NEAR(p.y, 0.05f, 1e-4f);
        EXPECT_GT(layer->paintTexture()->Coverage(), 0.02f);
        world.input().PointerUp(0, On(12.f, -2.f));
        world.RunFrames(3);
        EXPECT_FALSE(m->isDragging);
        // A machine left active would answer the next one's touches and paint into the layer just
        // cleared for it.
        m->gameObject()->SetActive(false);
    }
}

TEST_F(MachineRig, SoapReleaseBurstsBubblesAndFadesTheSpray) {
    auto* soap = static_cast<SoapMachineController*>(Make(Kind::Soap));
    world.input().PointerDown(0, Over(soap));
    world.Frame();
    EXPECT_TRUE(soap->soapSpray->isPlaying());
    for (int i = 1; i <= 30; ++i) {
        // Aims 8 pixels, about 0.04 units, ahead of wherever the machine now is, so it keeps
        // chasing and the emission rate is sampled in motion.
        world.input().PointerMove(0, Over(soap) + Vector2(8.f, 0));
        world.Frame();
        float rate = soap->soapSpray->emission.rateOverTime.constant;
        EXPECT_GE(rate, 20.f);
        EXPECT_LE(rate, 300.f);
    }
    world.input().PointerUp(0, Over(soap));
    world.Frame();
    world.Frame();
    int bubbles = soap->bubbleBurst->particleCount();
    EXPECT_GE(bubbles, 20);
    EXPECT_LE(bubbles, 30);
    // The spray fades from 50 a second to nothing over a quarter second, then stops.
    float last = 51.f;
    // Two frames have passed since the release. These 13 and the 3 after them make 18, or 0.3 s at
    // 60 frames a second, just past the 0.25 s stopDelay. Starting from 51 lets the first sample
    // be the full 50, and no later one may rise.
    for (int i = 0; i < 13; ++i) {
        float rate = soap->soapSpray->emission.rateOverTime.constant;
        EXPECT_LE(rate, last);
        EXPECT_LE(rate, 50.f);
        last = rate;
        world.Frame();
    }
    world.RunFrames(3);
    EXPECT_EQ(soap->soapSpray->emission.rateOverTime.constant, 0.f);
    EXPECT_FALSE(soap->soapSpray->isPlaying());
    world.RunFor(1.5f);
    EXPECT_EQ(soap->bubbleBurst->particleCount(), 0);
}

TEST_F(MachineRig, RubberBlowerIdlesAndTurnsWithTheDrag) {
    auto* rubber = static_cast<SoapRubberController*>(Make(Kind::Rubber));
    world.RunFor(3.f);
    // The idle spin is 30 with a variation of 10, so 20 to 40; the bounds leave 2 more on each
    // side.
    EXPECT_GE(rubber->blowerSpinSpeed, 18.f);
    EXPECT_LE(rubber->blowerSpinSpeed, 42.f);
    // The blower spins about its mount's axis and only wobbles a few degrees off it.
    Vector3 e = rubber->blower->localEulerAngles();
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.x, 0.f), 0.f, 1e-2f);
    // DeltaAngle makes the reading signed, so 350 counts as -10. The limit is blowerYClamp plus a
    // little rounding room.
    EXPECT_LE(std::abs(engine::Mathf::DeltaAngle(e.y, 0.f)), 10.01f);

    world.input().PointerDown(0, Over(rubber));
    world.Frame();
    // The finger leads to the right for 19 frames, then to the left for 31. The spin takes its
    // sign from the direction, so it is checked at 18, before the turn, and again at the end, once
    // it has had time to pass through zero and build up the other way.
    for (int i = 1; i <= 50; ++i) {
        world.input().PointerMove(0, Over(rubber) + Vector2(i < 20 ? 6.f : -6.f, 0));
        world.Frame();
        if (i == 18) {
            EXPECT_GT(rubber->blowerSpinSpeed, 100.f);
        }
    }
    EXPECT_LT(rubber->blowerSpinSpeed, -100.f);
    EXPECT_TRUE(rubber->rubbingParticle->isPlaying());
    // Only the blower turns; the machine's body must keep its starting rotation throughout the
    // drag.
    EXPECT_EQ(rubber->transform()->rotation(), rubber->initialRotation);
}

TEST_F(MachineRig, WiperSoundsAndPulsesOnlyWhileItMoves) {
    shell::HypticCalling::Ensure();
    auto* haptics = platform::Services::Get().simHaptics();
    ASSERT_NE(haptics, nullptr);
    auto* wiper = static_cast<WiperController*>(Make(Kind::Wiper));
    world.Frame();
    EXPECT_FALSE(wiper->machineAudio->isPlaying());
    world.input().PointerDown(0, Over(wiper));
    world.Frame();
    // Counted after the grab, so the later increase must come from moving.
    size_t before = haptics->pulses.size();
    for (int i = 1; i <= 30; ++i) {
        world.input().PointerMove(0, On(0.02f * i, 0.f));
        world.Frame();
    }
    EXPECT_TRUE(wiper->machineAudio->isPlaying());
    EXPECT_EQ(wiper->machineAudio->volume, 1.f);
    EXPECT_GT(haptics->pulses.size(), before);
    // Held still until it has caught up: silent, no pulses.
    world.RunFor(2.5f);
    size_t still = haptics->pulses.size();
    world.RunFor(0.5f);
    EXPECT_FALSE(wiper->machineAudio->isPlaying());
    EXPECT_EQ(haptics->pulses.size(), still);
    EXPECT_EQ(wiper->hapticTimer, 0.f);
}

TEST_F(MachineRig, WateringCanHeadsForTheFingerAndPoursWhileDragged) {
    shell::HypticCalling::Ensure();
    auto* can = static_cast<WaterCanController*>(Make(Kind::Can));
    Vector3 rest = can->transform()->position();
    // Grabbed far away, it heads for the point under the finger at 8 a second.
    world.input().PointerDown(0, On(-1.5f, 2.f));
    world.Frame();
    EXPECT_TRUE(can->isDragging);
    EXPECT_TRUE(can->waterParticle->isPlaying());
    EXPECT_NEAR(can->currentEmissionRate, 3000.f, 300.f);
    // The 8 is a share of the remaining distance per second, not a speed. From the origin to
    // (-1.5, 0, 2) is 2.5 units, and 8/60 of that gives a first step of about 0.33.
    float step = (Vector3(-1.5f, 0, 2.f) - rest).magnitude() * (8.f / 60.f);
    EXPECT_NEAR((can->transform()->position() - rest).magnitude(), step, 0.01f);
    world.input().PointerMove(0, On(-1.5f, 2.f));
    world.RunFor(1.f);
    EXPECT_LT((can->transform()->position() - Vector3(-1.5f, 0, 2.f)).magnitude(), 0.02f);
    EXPECT_GE(can->currentEmissionRate, 3000.f);
    EXPECT_LE(can->currentEmissionRate, 4000.f);
    EXPECT_GT(can->machineAudio->volume, 0.99f);
    // Tilted forward while pouring.
    EXPECT_NEAR(can->transform()->localEulerAngles().x, 340.f, 1.f);
    // Far past the carpet it keeps within 0.1 of its extents.
    world.input().PointerMove(0, On(-9.f, 9.f));
    world.RunFor(1.5f);
    Vector3 p = can->transform()->position();
    // The can may overshoot where the other machines stop: 1.92 + 0.1 = 2.02 across and 2.82 + 0.1
    // = 2.92 along z.
    EXPECT_NEAR(p.x, -1.92f - 0.1f, 0.01f);
    EXPECT_NEAR(p.z, 2.82f + 0.1f, 0.01f);
    EXPECT_NEAR(p.y, 0.f, 1e-4f);
    EXPECT_GT(layer->paintTexture()->Coverage(), 0.02f);

    // Let go: it glides back in half a second while the water fades, then stops and clears.
    world.input().PointerUp(0, On(-9.f, 9.f));
    world.Frame();
    EXPECT_TRUE(can->isReturning);
    world.RunFor(0.25f);
    EXPECT_TRUE(can->waterParticle->isPlaying());
    EXPECT_LT(can->currentEmissionRate, 3000.f);
    // Grabbed again mid-glide: it follows the new finger, and the water keeps flowing.
    world.input().PointerDown(0, On(1.f, -1.f));
    world.Frame();
    EXPECT_FALSE(can->isReturning);
    EXPECT_TRUE(can->waterParticle->isPlaying());
    // Longer than the half-second glide, so a glide that survived the new grab would have carried
    // the can home by now instead of leaving it near the finger.
    world.RunFor(0.6f);
    EXPECT_FALSE(can->isReturning);
    EXPECT_LT((can->transform()->position() - Vector3(1.f, 0, -1.f)).magnitude(), 0.1f);
    world.input().PointerUp(0, On(1.f, -1.f));
    world.RunFor(0.55f);
    // Exact equality: the glide must end on the rest position itself, so that repeated drags do
    // not make it drift.
    EXPECT_EQ(can->transform()->position(), rest);
    EXPECT_FALSE(can->isReturning);
    EXPECT_FALSE(can->waterParticle->isPlaying());
    EXPECT_EQ(can->waterParticle->particleCount(), 0);
    // The sound is checked later than the water because its fade may still be running when the
    // glide ends.
    world.RunFor(0.3f);
    EXPECT_FALSE(can->machineAudio->isPlaying());
}

TEST_F(MachineRig, WateringCanSoundFadesInAndPulsesWhileWaterFlows) {
    shell::HypticCalling::Ensure();
    auto* haptics = platform::Services::Get().simHaptics();
    auto* can = static_cast<WaterCanController*>(Make(Kind::Can));
    haptics->pulses.clear();
    world.input().PointerDown(0, On(0.5f, 0.5f));
    world.Frame();
    size_t before = 0;
    // The first frame of each burst. Pulses within a burst are two frames apart, so a gap of three
    // or more starts a new one: pulses at 10, 12, 14 and 17 give starts 10 and 17.
    std::vector<int64_t> starts;
    for (int i = 0; i < 60; ++i) {
        // Read before this pass's frame, so at i = 6 seven frames have run since the press, a
        // little over 0.1 s and about half of the fade. The check at i = 13 comes after the frame,
        // at 15 frames or 0.25 s, when the fade is over.
        float v = can->machineAudio->volume;
        if (i == 6) {
            EXPECT_NEAR(v, 0.5f, 0.1f);  // a fifth of a second to full
        }
        world.Frame();
        if (i == 13) {
            EXPECT_NEAR(can->machineAudio->volume, 1.f, 1e-5f);
        }
    }
    // A light burst asked for every 0.1 s (one still running takes the next call): about nine in a second,
    // each three pulses two frames apart.
    for (size_t k = before; k < haptics->pulses.size(); ++k)
        if (k == before || haptics->pulses[k].frame - haptics->pulses[k - 1].frame >= 3)
            starts.push_back(haptics->pulses[k].frame);
    EXPECT_GE(starts.size(), 8u);
    EXPECT_LE(starts.size(), 11u);
    world.input().PointerUp(0, On(0.5f, 0.5f));
    world.RunFor(0.6f);
    // Taken 0.6 s after the release, once the half-second water fade is over, because bursts may
    // continue while water still flows.
    size_t after = haptics->pulses.size();
    world.RunFor(0.5f);
    EXPECT_EQ(haptics->pulses.size(), after);
}

TEST_F(MachineRig, WithoutCameraOrFrameAMachineSwitchesItselfOffForGood) {
    engine::LogCapture log;
    for (Kind kind : {Kind::Soap, Kind::Rubber, Kind::Can, Kind::Wiper}) {
        for (bool camera : {false, true}) {
            SCOPED_TRACE(std::string(Name(kind)) + (camera ? " without a frame" : " without a camera"));
            // Leaves out exactly one of the two, so each requirement is shown to switch the
            // machine off by itself.
            CarpetMachine* m = Make(kind, camera, !camera);
            EXPECT_FALSE(m->enabled());
            // Projects through the rig's own camera, so it works for a machine without one. The
            // point is inside the valid area, so only the switched-off state can prevent the grab.
            world.input().PointerDown(0, Over(m));
            world.RunFrames(2);
            EXPECT_FALSE(m->isDragging);
            world.input().PointerUp(0, Over(m));
            world.Frame();
            m->gameObject()->SetActive(false);
        }
    }
    EXPECT_EQ(log.Count("Main Camera not found"), 0);  // diagnostic lines stay off by default
}

TEST_F(MachineRig, RetargetingPointsTheBrushAndKeepsOrDropsTheFrame) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<engine::MeshFilter>()->SetSharedMesh(art::Sheet(1.f, 1.f, 1, 1, "Other"));
    auto* otherLayer = other->AddComponent<engine::PaintableTexture>();
    otherLayer->width = otherLayer->height = 16;
    otherLayer->propertyName.clear();
    auto* otherMesh = other->AddComponent<engine::PaintableMesh>();
    struct Case {
        Kind kind;
        bool keepsFrame;
    };
    for (Case c :
         {Case{Kind::Soap, true}, Case{Kind::Rubber, true}, Case{Kind::Can, false}, Case{Kind::Wiper, false}}) {
        SCOPED_TRACE(Name(c.kind));
        CarpetMachine* m = Make(c.kind);
        // The empty frame separates the two behaviours: the soap and rubber machines keep the old
        // frame and stay ready, while the can and the wiper drop it and are no longer ready. The
        // brush moves to the new layer in all four cases.
        m->SetTargetLayer(otherLayer, otherMesh, nullptr);
        EXPECT_EQ(m->hitSphere->targetTexture.get(), otherLayer);
        EXPECT_EQ(m->hitSphere->targetMesh.get(), otherMesh);
        EXPECT_EQ(m->carpetVisualizer.get() != nullptr, c.keepsFrame);
        EXPECT_EQ(m->IsCarpetDataReady(), c.keepsFrame);
        // No frame runs before the next check, so the call itself must copy the carpet's data and
        // not leave it to a later update.
        m->SetTargetLayer(layer, paintable, frame);
        EXPECT_TRUE(m->IsCarpetDataReady());
        m->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace games::carpet
