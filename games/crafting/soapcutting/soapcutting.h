#pragma once
// Soap cutting: a coloured soap block of small pieces in three layers; drag the cutter across it and
// every piece it touches breaks loose and drifts away with the tilt of the phone. Seventy pieces of a
// layer send the cutter one layer deeper; after the third, a new soap of the next colour.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace games::soapcutting {

// One small piece of the soap. Its tag says what it is: "soappart" (cuttable now), "Untagged" (a later
// layer), "seperate" (cut loose).
class SoapPiecesController : public engine::Behaviour {
public:
    std::string tag = "soappart";
    bool sleeping = false;
    bool kinematic = true;
    bool onPlane = false;
    engine::Vector3 velocity;
    engine::Vector3 spin;                    // degrees per second, once on the floor
    engine::Vector3 shove;                   // the blade's push, fading
    engine::Vector3 half{0.5f, 0.3f, 0.5f};  // half its size in the soap's own space
    float halfHeight = 0.3f;                 // half its height in the world
    bool touching = false;                   // the cutter touches it now (a contact begins once)

    void FixedUpdate() override;
    void Update() override;
};

class CuttingController : public engine::Behaviour {
public:
    static engine::Ref<CuttingController> ins;
    static int pieceCount;
    static int colorcount;

    std::vector<engine::Ref<SoapPiecesController>> firstLayer;  // tagged cuttable in the template
    std::vector<engine::Ref<SoapPiecesController>> secondlayer;
    std::vector<engine::Ref<SoapPiecesController>> thirdLayer;
    engine::Touch touch;
    float speedModifier = 0.5f;
    float camz = 14.f;
    std::shared_ptr<engine::Material> soapMaterial;
    engine::Ref<engine::GameObject> border;
    engine::Ref<engine::GameObject> soap;
    engine::Vector3 soapHalf{4.5f, 0.9f, 4.f};  // the soap's box in its own space, about its centre
    engine::Vector3 soapCentre{0, 0.9f, 0};
    bool soapColliderOn = true;
    float yPos = -3.5f;
    float rotationValue = 0;
    float dummy = 0;
    int PositionDownCount = 0;
    std::vector<engine::Color> colors;
    engine::Ref<engine::AudioSource> soapCutSound;
    std::shared_ptr<engine::AudioClip> soapCutSound1, soapCutSound2;
    engine::Ref<engine::Transform> cutter;
    float floorY = -5.6f;  // the top of the plane under the soap
    float bladeLength = 4.f, bladeReach = 0.55f;
    bool isCutterInSoap = false;
    bool sound1 = true;
    int cutsSeen = 0;  // every counted cut of this soap
    bool reloading = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The cutter's step toward the pointer.
    void CutterStep();
    void Reload();
    float dropPerLayer() const { return dropPerLayer_; }
    // The height of what is left of the soap: its top less the layers cut away.
    float SoapSurface() const { return soapTop_ - layerHeight_ * static_cast<float>(std::min(PositionDownCount, 3)); }
    bool cutterInsideSoap() const { return inside_; }

private:
    void Contacts(engine::Vector3 from, engine::Vector3 to);
    bool BladeTouches(const SoapPiecesController& piece, engine::Vector3 at) const;
    void Cut(SoapPiecesController& piece);
    void EnterBorder();
    void Shove(SoapPiecesController& piece, engine::Vector3 at, float strength) const;
    float soapTop_ = 0, layerHeight_ = 0.6f;
    float dropPerLayer_ = -0.85f;
    bool inside_ = false;
    bool atBorder_ = false;
};

}  // namespace games::soapcutting
