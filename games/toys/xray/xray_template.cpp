/*
 * Builds the whole scene in code and registers the game. BuildXrayScanner drives the rest:
 * BuildCharacter lays out a body with its hidden bones, BuildDevice makes the draggable scanner,
 * and HeadSprite gives the same picture to a character's head and its choice button. The bones and
 * XrayWindow share one clipping material, which is how the scanner decides what part of a skeleton
 * is drawn. The position in kCharacters links everything else: characters, screens, highlights,
 * choice buttons and lock keys are made in that order, so entry i of each list belongs to the same
 * character.
 */
#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/material.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/xray/xray.h"

namespace games::xray {

namespace {

using engine::Color;
using engine::Shapes;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// How a character is built: its body's proportions (in world units) and what sets it apart. The
// skeleton follows the same proportions, so the bones sit where the body is.
enum class Feature { Cap, Pigtails, ChefHat, Robot, Alien, Bun, Helmet, DiveMask, ClownHair };

struct CharacterLook {
    // Also the key under which the head picture is cached, so two looks must not share a name: the
    // second would get the first one's head.
    const char* name;
    // The hair colour doubles as the accent where there is no hair to draw: the robot's antenna
    // light, the alien's antennae, the knight's plume, the diver's snorkel and flippers, the
    // chef's moustache.
    Color skin, clothes, trousers, hair;
    // Widths and lengths are full sizes and headR is a radius. Heights stack up from the feet:
    // leg, then torso, then head.
    float headR, torsoW, torsoH, legLen, legW, armLen, armW;
    Feature feature;
};

// The row number is the character's identity: it picks the start screen and the choice button and
// ends the unlock key. Moving a row would hand a saved unlock to another character, so new rows
// belong at the end. Row 0 is also the one built without its lock marker.
const CharacterLook kCharacters[] = {
    {"Boy", Color(0.98f, 0.8f, 0.65f), Color(0.25f, 0.55f, 0.95f), Color(0.2f, 0.3f, 0.55f), Color(0.35f, 0.22f, 0.12f),
     1.1f, 2.8f, 3.4f, 3.2f, 0.85f, 3.0f, 0.7f, Feature::Cap},
    {"Girl", Color(0.92f, 0.72f, 0.58f), Color(0.95f, 0.4f, 0.6f), Color(0.98f, 0.8f, 0.88f), Color(0.75f, 0.45f, 0.2f),
     1.05f, 2.5f, 3.2f, 3.4f, 0.7f, 2.9f, 0.6f, Feature::Pigtails},
    {"Chef", Color(0.98f, 0.82f, 0.7f), Color(0.97f, 0.97f, 0.97f), Color(0.25f, 0.25f, 0.3f), Color(0.3f, 0.2f, 0.15f),
     1.2f, 3.8f, 3.8f, 2.6f, 1.0f, 3.0f, 0.85f, Feature::ChefHat},
    {"Robot", Color(0.72f, 0.76f, 0.82f), Color(0.55f, 0.6f, 0.7f), Color(0.45f, 0.5f, 0.58f), Color(1.f, 0.3f, 0.3f),
     1.15f, 3.4f, 3.6f, 3.0f, 1.0f, 3.1f, 0.8f, Feature::Robot},
    {"Alien", Color(0.55f, 0.9f, 0.5f), Color(0.5f, 0.3f, 0.8f), Color(0.35f, 0.2f, 0.6f), Color(0.3f, 0.7f, 0.3f),
     1.55f, 2.0f, 3.0f, 3.6f, 0.55f, 3.4f, 0.5f, Feature::Alien},
    {"Granny", Color(0.95f, 0.78f, 0.68f), Color(0.6f, 0.4f, 0.55f), Color(0.5f, 0.32f, 0.45f),
     Color(0.88f, 0.88f, 0.9f), 1.05f, 3.0f, 3.0f, 2.5f, 0.8f, 2.7f, 0.65f, Feature::Bun},
    {"Knight", Color(0.9f, 0.75f, 0.6f), Color(0.68f, 0.7f, 0.76f), Color(0.5f, 0.52f, 0.58f),
     Color(0.85f, 0.2f, 0.25f), 1.15f, 3.6f, 3.8f, 3.2f, 1.05f, 3.2f, 0.9f, Feature::Helmet},
    {"Diver", Color(0.85f, 0.65f, 0.5f), Color(0.12f, 0.15f, 0.2f), Color(0.12f, 0.15f, 0.2f),
     Color(0.98f, 0.6f, 0.12f), 1.1f, 3.1f, 3.6f, 2.9f, 0.9f, 3.0f, 0.75f, Feature::DiveMask},
    {"Clown", Color(1.f, 0.92f, 0.88f), Color(0.95f, 0.8f, 0.15f), Color(0.25f, 0.45f, 0.95f),
     Color(0.95f, 0.35f, 0.2f), 1.2f, 3.4f, 3.2f, 2.7f, 1.2f, 3.0f, 0.75f, Feature::ClownHair},
};
// The canvas loops run to this count while the characters are built from the table itself, so the
// lists keep the same length when a row is added.
constexpr int kCount = static_cast<int>(std::size(kCharacters));
constexpr float kFeetY = -3.3f;  // where every character stands

// The character's head, face and headwear, drawn once (also the picture on its choice button).
std::shared_ptr<engine::Sprite> HeadSprite(const CharacterLook& look) {
    using engine::Paint;
    // The lambda draws when the cache has no picture under this key. A character's head and its
    // choice button therefore share one sprite.
    return engine::Assets::GetOrCreate<engine::Sprite>(std::string("xray/head/") + look.name, [&] {
        engine::Painter p(256, 256);
        // From here coordinates run from 0 to 1 across the picture, with y going up, whatever the
        // pixel size.
        p.UseUnits();
        const Color ink(0.12f, 0.1f, 0.12f);
        const engine::Vector2 c{0.5f, 0.46f};
        // The face fills 0.6 of the picture's width. BuildCharacter scales the picture to 3.4
        // times headR, so the face comes out at 0.3 * 3.4 = 1.02 times headR, just about the
        // radius in the table.
        const float r = 0.3f;
        // Hair that belongs behind the head goes first, because later shapes paint over earlier
        // ones. The bun's lowest point is 0.74 and the face reaches up to 0.76, so the face hides
        // the join.
        switch (look.feature) {
            case Feature::Pigtails:
                for (float x : {0.16f, 0.84f}) p.Circle({x, 0.52f}, 0.1f, Paint::Solid(look.hair));
                break;
            case Feature::Bun:
                p.Circle({0.5f, 0.84f}, 0.1f, Paint::Solid(look.hair));
                break;
            case Feature::ClownHair:
                for (float x : {0.16f, 0.84f}) p.Circle({x, 0.55f}, 0.15f, Paint::Solid(look.hair));
                break;
            default:
                break;
        }
        // The robot and the alien draw a complete head of their own and return early, so neither
        // the common face nor the headwear switch below applies to them.
        if (look.feature == Feature::Robot) {
            p.Line({0.5f, 0.76f}, {0.5f, 0.9f}, 0.03f, Paint::Solid(Color(0.4f, 0.42f, 0.48f)));
            p.Circle({0.5f, 0.92f}, 0.04f, Paint::Solid(look.hair));
            // The second argument is a half size: 0.46 plus and minus 0.28 gives 0.74 and 0.18,
            // the two ends of the gradient.
            p.RoundedRect(c, {0.3f, 0.28f}, 0.06f,
                          Paint::Linear({0, 0.74f}, Color(0.82f, 0.85f, 0.9f), {0, 0.18f}, look.skin));
            for (float x : {0.38f, 0.62f})
                p.Circle({x, 0.52f}, 0.06f,
                         Paint::Radial({x, 0.52f}, 0.07f, Color(0.6f, 1.f, 1.f), Color(0.1f, 0.6f, 0.9f)));
            p.RoundedRect({0.5f, 0.32f}, {0.14f, 0.035f}, 0.01f, Paint::Solid(Color(0.25f, 0.27f, 0.32f)));
            for (int i = 0; i < 4; ++i)
                p.Line({0.4f + 0.065f * i, 0.3f}, {0.4f + 0.065f * i, 0.34f}, 0.012f, Paint::Solid(look.skin));
            return p.ToSprite(100.f);
        }
        if (look.feature == Feature::Alien) {
            for (float x : {0.32f, 0.68f}) {
                // Scaling by the distance from the middle makes the antennae lean outwards on both
                // sides. For x = 0.32 the base is at 0.302 and the tip at 0.212; for x = 0.68 they
                // are at 0.698 and 0.788.
                p.Line({x + (x - 0.5f) * 0.1f, 0.74f}, {x + (x - 0.5f) * 0.6f, 0.93f}, 0.02f, Paint::Solid(look.hair));
                p.Circle({x + (x - 0.5f) * 0.6f, 0.93f}, 0.035f, Paint::Solid(Color(1.f, 0.9f, 0.3f)));
            }
            p.Ellipse(
                {0.5f, 0.48f}, {0.33f, 0.3f},
                Paint::Radial({0.42f, 0.58f}, 0.4f, Color::Lerp(look.skin, Color::white, 0.3f), look.skin * 0.85f));
            // Three eyes, at x = 0.33, 0.5 and 0.67.
            for (int i = 0; i < 3; ++i) {
                float x = 0.33f + 0.17f * i;
                p.Ellipse({x, 0.52f}, {0.06f, 0.075f}, Paint::Solid(Color::white));
                p.Circle({x, 0.51f}, 0.035f, Paint::Solid(ink));
            }
            // Angles are in degrees, anticlockwise from the right, so 200 to 340 runs through the
            // bottom of the circle and makes a smile. Arcs such as the cap's 10 to 170 go over the
            // top.
            p.Arc({0.5f, 0.38f}, 0.08f, 0.02f, 200, 340, Paint::Solid(ink));
            return p.ToSprite(100.f);
        }
        p.Circle(c, r,
                 Paint::Radial({0.43f, 0.54f}, 0.36f, Color::Lerp(look.skin, Color::white, 0.25f), look.skin * 0.92f));
        for (float x : {0.39f, 0.61f}) {
            p.Ellipse({x, 0.5f}, {0.045f, 0.055f}, Paint::Solid(Color::white));
            p.Circle({x + 0.005f, 0.495f}, 0.026f, Paint::Solid(ink));
        }
        if (look.feature == Feature::ClownHair) {
            p.Circle({0.5f, 0.42f}, 0.06f,
                     Paint::Radial({0.48f, 0.44f}, 0.07f, Color(1.f, 0.5f, 0.5f), Color(0.9f, 0.1f, 0.15f)));
            p.Arc({0.5f, 0.38f}, 0.14f, 0.03f, 200, 340, Paint::Solid(Color(0.85f, 0.15f, 0.2f)));
        } else {
            p.Arc({0.5f, 0.38f}, 0.1f, 0.022f, 205, 335, Paint::Solid(Color(0.6f, 0.22f, 0.22f)));
        }
        // Headwear comes after the face so that it covers the forehead. A new Feature without a
        // case here gets a bare head.
        switch (look.feature) {
            case Feature::Cap:
                p.Arc({0.5f, 0.54f}, 0.3f, 0.14f, 10, 170, Paint::Solid(look.clothes));
                p.RoundedRect({0.66f, 0.61f}, {0.2f, 0.035f}, 0.03f, Paint::Solid(look.clothes * 0.8f));
                break;
            case Feature::Pigtails:
            case Feature::Bun:
                // Both hairstyles share this fringe; the bun then adds a pair of glasses, centred
                // on the same points as the eyes.
                p.Arc(c, 0.28f, 0.1f, 20, 160, Paint::Solid(look.hair));
                if (look.feature == Feature::Bun)
                    for (float x : {0.39f, 0.61f})
                        p.Ring({x, 0.5f}, 0.07f, 0.015f, Paint::Solid(Color(0.3f, 0.3f, 0.35f)));
                break;
            case Feature::ChefHat:
                p.RoundedRect({0.5f, 0.76f}, {0.2f, 0.08f}, 0.02f, Paint::Solid(Color::white));
                for (float x : {0.36f, 0.5f, 0.64f}) p.Circle({x, 0.88f}, 0.1f, Paint::Solid(Color::white));
                p.Line({0.43f, 0.31f}, {0.57f, 0.31f}, 0.02f, Paint::Solid(look.hair));  // moustache
                break;
            case Feature::Helmet:
                p.Arc(c, 0.3f, 0.1f, 0, 180, Paint::Solid(look.clothes));
                p.RoundedRect({0.5f, 0.56f}, {0.31f, 0.03f}, 0.01f, Paint::Solid(look.clothes * 0.8f));
                p.Ellipse({0.5f, 0.86f}, {0.05f, 0.12f}, Paint::Solid(look.hair));  // plume
                break;
            case Feature::DiveMask:
                p.RoundedRect({0.5f, 0.51f}, {0.24f, 0.11f}, 0.07f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)));
                // The glass is smaller than the dark rubber beneath it, by 0.04 at the sides and
                // 0.03 above and below, which leaves the rim showing.
                p.RoundedRect({0.5f, 0.51f}, {0.2f, 0.08f}, 0.05f, Paint::Solid({0.6f, 0.85f, 1.f, 0.6f}));
                p.Line({0.76f, 0.52f}, {0.8f, 0.8f}, 0.04f, Paint::Solid(look.hair));  // snorkel
                break;
            case Feature::ClownHair:
                p.Circle({0.5f, 0.76f}, 0.05f, Paint::Solid(Color(0.3f, 0.75f, 0.35f)));
                break;
            default:
                break;
        }
        return p.ToSprite(100.f);
    });
}

// Stacks the body up from the floor and then repeats the same anchor points for the skeleton. For
// the boy, hipY = -3.3 + 3.2 = -0.1, shoulderY = -0.1 + 3.4 = 3.3 and headY = 3.3 + 1.1 * 0.85 =
// 4.235. A part that moves should move through these shared values, or its bone no longer lies
// inside it. The last argument of each MakeSprite call is the draw order; body parts use 0 to 5.
engine::GameObject* BuildCharacter(engine::Transform* parent, const CharacterLook& look,
                                   const std::shared_ptr<engine::Material>& boneMaterial) {
    auto* go = engine::GameObject::Create(look.name, parent);
    auto* t = go->transform();
    const bool robot = look.feature == Feature::Robot;
    auto limb = robot ? Shapes::RoundedRect(128, 128, 16) : Shapes::RoundedRect(128, 128, 56);
    auto torso = robot ? Shapes::RoundedRect(128, 128, 20) : Shapes::RoundedRect(128, 128, 48);
    const float hipY = kFeetY + look.legLen;
    const float shoulderY = hipY + look.torsoH;
    const float headY = shoulderY + look.headR * 0.85f;
    const float legX = look.torsoW * 0.25f;
    const float armX = look.torsoW * 0.5f + look.armW * 0.45f;
    for (float side : {-1.f, 1.f}) {
        // The extra 0.2 makes the leg overlap its neighbours. The boy's runs from -3.4 to 0.0,
        // with its top under the torso, which starts at -0.25 and is drawn later, and its foot
        // under the shoe.
        kit::MakeSprite("Leg", t, {side * legX, hipY - look.legLen * 0.5f, 0}, {look.legW, look.legLen + 0.2f}, limb,
                        look.trousers, 1);
        const bool flipper = look.feature == Feature::DiveMask;
        kit::MakeSprite("Shoe", t, {side * legX + side * (flipper ? 0.5f : 0.15f), kFeetY + 0.12f, 0},
                        {look.legW * (flipper ? 2.4f : 1.35f), 0.45f}, Shapes::RoundedRect(128, 64, 30),
                        look.feature == Feature::DiveMask ? look.hair : Color(0.2f, 0.16f, 0.14f), 2);
        auto* arm = kit::MakeSprite("Arm", t, {side * armX, shoulderY - look.armLen * 0.5f + 0.1f, 0},
                                    {look.armW, look.armLen}, limb, robot ? look.skin : look.clothes * 0.92f, 1);
        // A positive turn is anticlockwise, so multiplying by side swings both lower ends
        // outwards. The hand's extra 0.2 to the side follows that swing.
        arm->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, side * 6.f));
        kit::MakeSprite("Hand", t, {side * (armX + 0.2f), shoulderY - look.armLen - 0.05f, 0},
                        {look.armW * 1.1f, look.armW * 1.1f}, Shapes::Circle(128), look.skin, 2);
    }
    if (look.feature == Feature::DiveMask)  // the air tank behind the back
        kit::MakeSprite("Tank", t, {0, hipY + look.torsoH * 0.55f, 0.1f}, {look.torsoW * 1.25f, look.torsoH * 0.8f},
                        Shapes::RoundedRect(128, 128, 60), Color(0.95f, 0.75f, 0.2f), 0);
    kit::MakeSprite("Torso", t, {0, hipY + look.torsoH * 0.5f, 0}, {look.torsoW, look.torsoH + 0.3f}, torso,
                    look.clothes, 3);
    if (look.feature == Feature::Pigtails || look.feature == Feature::Bun)  // a skirt or dress hem
        kit::MakeSprite("Hem", t, {0, hipY + 0.1f, 0}, {look.torsoW * 1.25f, 1.2f}, Shapes::RoundedRect(128, 96, 40),
                        look.clothes * 0.85f, 3);
    if (look.feature == Feature::ChefHat)  // the apron
        kit::MakeSprite("Apron", t, {0, hipY + look.torsoH * 0.4f, 0}, {look.torsoW * 0.6f, look.torsoH * 0.8f},
                        Shapes::RoundedRect(96, 128, 24), Color(0.85f, 0.9f, 0.95f), 4);
    if (robot)
        for (int i = 0; i < 3; ++i)
            kit::MakeSprite("Light", t, {-0.6f + 0.6f * i, hipY + look.torsoH * 0.62f, 0}, {0.35f, 0.35f},
                            Shapes::Circle(64), i == 1 ? Color(1, 0.8f, 0.2f) : Color(0.3f, 0.9f, 0.5f), 4);
    if (look.feature == Feature::ClownHair)
        for (int i = 0; i < 3; ++i)
            kit::MakeSprite("Button", t, {0, hipY + look.torsoH * (0.25f + 0.25f * i), 0}, {0.4f, 0.4f},
                            Shapes::Circle(64), Color(0.9f, 0.2f, 0.25f), 4);
    kit::MakeSprite("Head", t, {0, headY, 0}, {look.headR * 2.f * 1.7f, look.headR * 2.f * 1.7f}, HeadSprite(look),
                    Color::white, 5);

    // The bones, from the same proportions, drawn only inside the scanner's window.
    auto* body = go->AddComponent<XrayBody>();
    const Color boneColour = robot ? Color(0.75f, 0.9f, 1.f) : Color(0.93f, 0.97f, 1.f);
    // Makes a bone and records it in the character's XrayBody. It starts inactive, so nothing
    // shows before the scanner passes over it. A bone made without this helper has to be added to
    // the list or be the child of a listed bone, as the eye sockets are.
    auto addBone = [&](const std::string& name, Vector3 p, Vector2 size, std::shared_ptr<engine::Sprite> sprite,
                       float angle = 0) {
        // Order 30 is above the body (up to 5) and the scanner's glass (21) but under the scan
        // line (40), so bones appear on top of the dark window. Clipping alone keeps them from
        // covering the clothes outside it.
        auto* sr = kit::MakeSprite(name, t, p, size, std::move(sprite), boneColour, 30);
        // The material is shared and not copied per bone, so the window's rectangle, set in one
        // place, applies to every skeleton.
        sr->SetSharedMaterial(boneMaterial);
        if (angle != 0) sr->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        sr->gameObject()->SetActive(false);
        body->bones.push_back(sr->gameObject());
        return sr;
    };
    auto bone = robot ? Shapes::RoundedRect(64, 128, 8) : Shapes::RoundedRect(64, 128, 30);
    auto* skull = addBone("Skull", {0, headY + 0.05f, 0}, {look.headR * 1.5f, look.headR * 1.55f},
                          robot ? Shapes::RoundedRect(128, 128, 24) : Shapes::Circle(128));
    for (float side : {-1.f, 1.f}) {
        // The sockets hang from the skull and are not in the bones list: they appear and vanish
        // with their parent. They still need the clipping material, or they would be drawn outside
        // the window while the skull was cut off at its edge.
        auto* socket = kit::MakeSprite("Socket", skull->transform(), {side * 0.2f, 0.05f, 0}, {0.3f, 0.3f},
                                       Shapes::Circle(64), Color(0.05f, 0.2f, 0.15f), 31);
        socket->SetSharedMaterial(boneMaterial);
    }
    addBone("Jaw", {0, headY - look.headR * 0.62f, 0}, {look.headR * 0.9f, 0.3f}, bone);
    addBone("Spine", {0, hipY + look.torsoH * 0.5f, 0}, {0.26f, look.torsoH + 0.5f}, bone);
    const int ribs = look.feature == Feature::Alien ? 6 : 4;
    for (int i = 0; i < ribs; ++i) {
        // Ribs start 0.45 below the shoulder and are spaced by torso height, so more ribs sit
        // closer together. The boy's four are 3.4 * 0.55 / 4 * 1.4 = 0.65 apart, from 2.85 down to
        // 0.89; the alien's six are 0.385 apart, from 2.85 to 0.925.
        float y = shoulderY - 0.45f - (look.torsoH * 0.55f / ribs) * i * 1.4f;
        // Each rib is narrower than the one above by 0.05 of the torso's width: the first takes
        // 0.78 of it, the alien's sixth 0.53.
        addBone("Rib" + std::to_string(i), {0, y, 0}, {look.torsoW * (0.78f - 0.05f * i), 0.2f}, bone);
    }
    addBone("Pelvis", {0, hipY + 0.15f, 0}, {look.torsoW * 0.6f, 0.5f}, bone);
    for (float side : {-1.f, 1.f}) {
        // Same centre and tilt as the sleeve but 0.2 shorter, so the bone ends inside the arm.
        addBone("ArmBone", {side * armX, shoulderY - look.armLen * 0.5f + 0.1f, 0}, {0.22f, look.armLen - 0.2f}, bone,
                side * 6.f);
        addBone("LegBone", {side * legX, hipY - look.legLen * 0.5f, 0}, {0.26f, look.legLen - 0.2f}, bone);
        addBone("Hand", {side * (armX + 0.2f), shoulderY - look.armLen - 0.05f, 0}, {0.42f, 0.42f}, Shapes::Circle(64));
        addBone("Knee", {side * legX, hipY - look.legLen * 0.5f, 0}, {0.4f, 0.4f}, Shapes::Circle(64));
    }
    return go;
}

// Makes the scanner and hands it to the screen manager through device and anim. It is returned
// because its XrayWindow still lacks a bone material, which the caller has to set.
engine::GameObject* BuildDevice(engine::Transform* parent, UIScreenManager* screens) {
    auto* device = engine::GameObject::Create("Device", parent);
    device->transform()->SetLocalPosition({0, 1, 0});
    auto* t = device->transform();
    kit::MakeSprite("Handle", t, {0, -1.9f, 0}, {0.9f, 1.6f}, Shapes::RoundedRect(64, 128, 26),
                    Color(0.2f, 0.22f, 0.28f), 19);
    kit::MakeSprite("Frame", t, {0, 0, 0}, {3.7f, 2.7f}, Shapes::RoundedRect(160, 128, 30), Color(0.22f, 0.25f, 0.32f),
                    20);
    kit::MakeSprite("Window", t, {0, 0, 0}, {3.1f, 2.1f}, Shapes::RoundedRect(160, 112, 16),
                    Color(0.05f, 0.25f, 0.22f, 0.96f), 21);
    auto* line =
        kit::MakeSprite("ScanLine", t, {0, 0, 0}, {3.0f, 0.08f}, Shapes::Square(4), Color(0.4f, 1, 0.6f, 0.9f), 40);
    kit::MakeSprite("Led", t, {1.45f, 1.1f, 0}, {0.2f, 0.2f}, Shapes::Circle(32), Color(1, 0.3f, 0.3f), 41);
    auto* col = device->AddComponent<engine::BoxCollider2D>();
    // Covers the frame and the handle together, so either can be grabbed: from 1.4 above the
    // origin to 2.8 below it, where the frame's top is at 1.35 and the handle's end at -2.7.
    col->SetSize({3.7f, 4.2f});
    col->SetOffset({0, -0.7f});
    auto* drag = device->AddComponent<DeviceController>();
    // The area must reach above DeviceController::kCompleteHeight (6.3), or the scanner would be
    // stopped before it could finish a scan.
    drag->objectBounds = engine::Bounds({0, 2.5f, 0}, {6.4f, 15.f, 0});
    drag->isMovingRestricted = true;
    // Half of the Window sprite's 3.1 by 2.1. Change the two together: a larger value lets bones
    // spill onto the frame, a smaller one cuts them off before the edge of the glass.
    device->AddComponent<XrayWindow>()->halfSize = {1.55f, 1.05f};
    auto* anim = device->AddComponent<ScannerAnimation>();
    anim->line = line->transform();
    // Kept below the window's height of 2.1, which leaves room for the line's own thickness of
    // 0.08.
    anim->height = 1.9f;
    screens->device = device;
    screens->anim = anim;
    return device;
}

engine::GameObject* BuildXrayScanner(engine::TemplateBuilder& b) {
    auto* root = b.Object("XrayScanner");
    kit::MakeCamera(root, 9.6f, Color(0.12f, 0.16f, 0.24f));
    kit::MakeSprite("Backdrop", root->transform(), {0, 1.5f, 5}, {9, 15},
                    Shapes::Gradient(8, 256, Color(0.15f, 0.2f, 0.3f), Color(0.3f, 0.45f, 0.6f)), Color::white, -10);
    // Centred 0.6 below the feet and 1.2 high, so its top edge is exactly at kFeetY.
    kit::MakeSprite("Floor", root->transform(), {0, kFeetY - 0.6f, 5}, {12, 1.2f}, Shapes::Square(4),
                    Color(0.1f, 0.12f, 0.18f), -9);

    auto* gm = root->AddComponent<GameManager_Xray>();
    auto* screens = root->AddComponent<UIScreenManager>();
    // The button callbacks keep these references by value and test them on each click, so a click
    // that comes after a manager is destroyed does nothing.
    engine::Ref<GameManager_Xray> gmRef = gm;
    engine::Ref<UIScreenManager> uiRef = screens;
    auto* people = engine::GameObject::Create("Characters", root->transform());
    auto boneMaterial = engine::Material::Create("Sprites/ClipRect");
    for (const auto& look : kCharacters)
        gm->Characters.push_back(BuildCharacter(people->transform(), look, boneMaterial));
    // The window must get the very material the bones use; with another one its rectangle would
    // have no effect on them.
    BuildDevice(root->transform(), screens)->GetComponent<XrayWindow>()->boneMaterial = boneMaterial;

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* ct = canvas.rect;
    // Each character gets its own pair of buttons in the same spot on the screen, so no more than
    // one of them should be active at a time.
    for (int i = 0; i < kCount; ++i) {
        auto* start = ui::MakeImage(ct, "StartScreen" + std::to_string(i), ui::At({0.5f, 0}, {0, 420}, {520, 150}),
                                    engine::Shapes::RoundedRect(128, 128, 28), Color(0.2f, 0.8f, 0.5f));
        start->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener([uiRef, i] {
            if (auto* m = uiRef.get()) m->StartScanning(i);
        });
        ui::MakeLabel(start->transform(), "Text", ui::Fill(), "SCAN", 72, {.color = Color::white});
        screens->startScreen.push_back(start->gameObject());
        auto* again = ui::MakeImage(ct, "ContinueScreen" + std::to_string(i), ui::At({0.5f, 0}, {0, 420}, {620, 150}),
                                    engine::Shapes::RoundedRect(128, 128, 28), Color(0.3f, 0.55f, 0.95f));
        again->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener([uiRef, i] {
            if (auto* m = uiRef.get()) m->ContinueScan(i);
        });
        ui::MakeLabel(again->transform(), "Text", ui::Fill(), "SCAN AGAIN", 64, {.color = Color::white});
        screens->continueScreen.push_back(again->gameObject());
    }
    auto* bar = ui::MakeImage(ct, "ChoiceBar", ui::At({0.5f, 0}, {0, 150}, {1060, 160}),
                              engine::Shapes::RoundedRect(128, 128, 28), Color(1, 1, 1, 0.25f));
    // The backing panel takes no pointer hits; the buttons on it do.
    bar->raycastTarget = false;
    kit::KeepAboveBanner(bar->rectTransform());
    for (int i = 0; i < kCount; ++i) {
        // Centres nine buttons on the bar: i = 0 gives -464, i = 4 gives 0 and i = 8 gives 464.
        // With highlights 114 wide the row ends at 521, inside the bar's half width of 530. A
        // tenth button would land at 580, so the start and the step need changing when a character
        // is added.
        Vector2 offset{-464.f + 116.f * i, 0};
        gm->selectedBtns.push_back(
            kit::MakeHighlight(bar->transform(), ui::At({0.5f, 0.5f}, offset, {114, 114}))->gameObject());
        auto* button = kit::MakeItemButton(
            std::string("Character") + kCharacters[i].name, bar->transform(), ui::At({0.5f, 0.5f}, offset, {100, 100}),
            Color::white, HeadSprite(kCharacters[i]), 3,
            [gmRef, i] {
                if (auto* m = gmRef.get()) m->OnClickGameBtns(i);
            },
            [uiRef, i] {
                // The key is the table's prefix followed by the character's index, for example
                // "Xray4" for the fifth one.
                if (auto* m = uiRef.get()) m->UnlockShape(UIScreenManager::kLocks.keyPrefix + std::to_string(i));
            });
        // The template shows the first character free and the others locked.
        if (i == 0) kit::Marker(UIScreenManager::kLocks, button)->SetActive(false);
        screens->xraybuttons.push_back(button);
    }

    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip, bool loop) {
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* src = kit::AddSound(go, std::move(clip), {.loop = loop});
        return src;
    };
    engine::synth::ToneParams hum;
    hum.frequency = 180;
    hum.seconds = 1.0f;
    hum.volume = 0.25f;
    // Six wobbles a second fill the one-second clip a whole number of times, so the loop does not
    // cut one off halfway.
    hum.vibratoHz = 6;
    hum.vibratoSemitones = 0.3f;
    gm->scan = sound("Scan", engine::synth::Tone(hum, "ScanHum"), true);
    gm->finish = sound("Finish",
                       engine::synth::Melody(engine::synth::Instrument::Bell,
                                             {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}}, 0.6f, "ScanDone"),
                       false);

    return root;
}

// A scanner window showing a ribcage through a shirt.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(0.35f, 0.7f, 0.95f), Color(0.2f, 0.35f, 0.7f));
    p.RoundedRect({0.5f, 0.42f}, {0.26f, 0.34f}, 0.1f, Paint::Solid(Color(0.95f, 0.45f, 0.4f)));  // shirt
    p.Circle({0.5f, 0.82f}, 0.11f, Paint::Solid(Color(1.f, 0.8f, 0.65f)));                        // head
    p.RoundedRect({0.5f, 0.5f}, {0.22f, 0.2f}, 0.04f, Paint::Solid(Color(0.05f, 0.12f, 0.18f)));  // scanner window
    p.Line({0.5f, 0.34f}, {0.5f, 0.66f}, 0.03f, Paint::Solid(Color(0.8f, 0.95f, 1.f)));           // spine
    // Ribs at 0.61, 0.54, 0.47 and 0.40, each a little smaller than the last, all within the
    // window's 0.3 to 0.7.
    for (int i = 0; i < 4; ++i) {
        float y = 0.61f - 0.07f * i;
        p.Arc({0.5f, y - 0.02f}, 0.13f - 0.01f * i, 0.02f, 25, 155, Paint::Solid(Color(0.8f, 0.95f, 1.f)));
    }
    // A faint tint over the bones, drawn after them so that they look as if they are behind glass.
    // The two bars that follow cover the window's edges at 0.3 and 0.7.
    p.RoundedRect({0.5f, 0.5f}, {0.22f, 0.2f}, 0.04f, Paint::Solid({0.3f, 1.f, 0.8f, 0.12f}));
    for (float y : {0.29f, 0.71f})
        p.RoundedRect({0.5f, y}, {0.25f, 0.025f}, 0.012f, Paint::Solid(Color(0.25f, 0.28f, 0.33f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "X-Ray Scanner",
    .build = BuildXrayScanner,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Casual,
    .locks = {.table = UIScreenManager::kLocks,
              .rewards = {0, 8},
              .liveButtons = []() -> const kit::Buttons* {
                  // With no manager alive there are no buttons to offer, hence null. Otherwise the
                  // pointer leads into the manager itself and is good for no longer than the
                  // manager lives.
                  auto* m = UIScreenManager::Instance.get();
                  return m ? &m->xraybuttons : nullptr;
              }},
});

}  // namespace games::xray
