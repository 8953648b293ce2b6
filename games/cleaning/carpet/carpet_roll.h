#pragma once
// The carpet's roll: the carpet's flat mesh thickened into a runtime copy (a back layer and walls
// along the open edges) and bent into a roll for one number, progress (0 rolled up, 1 flat). An
// upward swipe anywhere unrolls it with a sound and a dust puff near the end; the controller rolls
// a cleaned carpet back up and resets it for another turn. All geometry is in the mesh's own space.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace games::carpet {

// An undirected mesh edge: v1 is the smaller index.
struct Edge {
    int v1 = 0, v2 = 0;
    Edge() = default;
    Edge(int a, int b) : v1(a < b ? a : b), v2(a < b ? b : a) {}
    friend bool operator==(const Edge& a, const Edge& b) { return a.v1 == b.v1 && a.v2 == b.v2; }
    struct Hash {
        size_t operator()(const Edge& e) const {
            return static_cast<size_t>(static_cast<uint32_t>(e.v2) ^ (static_cast<uint32_t>(e.v1) << 16));
        }
    };
};

class CarpetRollOptimized : public engine::Behaviour {
public:
    CarpetRollOptimized() = default;
    CarpetRollOptimized(const CarpetRollOptimized& other);

    // Designer-set.
    float rollRadius = 3.f;
    float progress = 0.05f;  // 0 rolled, 1 flat
    float thickness = 0.004f;
    bool rotateNormals = true;
    bool rollFromMax = false;
    float rollSmoothness = 2.f;
    float innerCompression = 0.96f;
    float edgeFlareZoneRatio = 0.05f;
    float edgeFlareStrength = 0.02f;
    float unrollDuration = 1.5f;
    float dustTriggerProgress = 0.85f;
    engine::Ref<engine::ParticleSystem> dustParticle;
    float swipeThreshold = 80.f;  // screen pixels
    bool enableDebugLogs = false;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> rollOutClip;

    // Run time.
    bool hasRolledUp = false;
    bool isUnrolling = false;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> baseVerts, baseNormals;
    std::vector<engine::Vector3> workingVerts, workingNormals;
    int vertCount = 0;
    engine::Bounds meshBounds;
    engine::Vector3 rollDir, normalDir, axisAlongWidth;
    float boundMin = 0.f, boundMax = 0.f, boundLength = 1e-6f;
    bool initialized = false;
    engine::Vector2 swipeStartPos;
    bool isSwiping = false;

    void ApplyRoll(float prog);
    // Rolls up over 1 s, then calls onComplete; onStartRoll runs first. Either may be empty.
    void RollToComplete(std::function<void()> onComplete, std::function<void()> onStartRoll = {});
    void ResetRollState();
    void ResetRoll() { ResetRollState(); }
    void StartUnrollAndDust();
    void PlayUnroll(float duration);
    void PlayRoll(float duration);
    void DebugMeshInfo();

    // The thickened copy of a mesh: a back layer `thickness` behind the front and walls along the
    // open edges; normals, tangents and bounds recalculated.
    static void CreateThickMesh(engine::Mesh& mesh, float thickness, bool debugLogs = false);
    // The sum of a flat mesh's own normals (recalculated when it has none): the roll's plane normal.
    static engine::Vector3 FrontNormalSum(const engine::Mesh& mesh);
    // The roll angle's curve: blends toward a smooth start below 3 radians when s < 1.
    static float SmoothRollTransition(float theta, float s);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Initialize();
    engine::Routine Frames(float duration, float end, bool clearsRolledUp);
    void DebugLog(const char* line) const;

    bool dustPlayed_ = false;
};

}  // namespace games::carpet
