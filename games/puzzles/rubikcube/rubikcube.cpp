/*
 * Builds a cube puzzle out of small cubes, scrambles it, turns its layers by swipes and replaces
 * it with a new one after a win or a reset. The manager creates the big cube and starts the
 * scramble. The input controller follows one finger, which either orbits the camera or, on
 * release, turns a layer. Both kinds of turn pass through BigCube::BeginTurn and end in
 * CompleteTurn, which brings the grid and the face directions up to date before it looks for a
 * win. The static flags in RubikCube_Settings tie the classes together: FaceRotation has to be
 * raised before a turn is accepted, while Scrambling and GameWon keep the player's swipes out.
 */
#include "games/puzzles/rubikcube/rubikcube.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "games/common/haptics.h"

namespace games::rubikcube {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// A 3-vector as the log writes one: "(1.03, 0.00, -1.03)".
std::string VectorText(Vector3 v) {
    return "(" + engine::fmt::Fixed(v.x, 2) + ", " + engine::fmt::Fixed(v.y, 2) + ", " + engine::fmt::Fixed(v.z, 2) +
           ")";
}

// A letter other than 'X' or 'Y' gives the z axis, with no error.
Vector3 AxisOf(char axis) { return axis == 'X' ? Vector3(1, 0, 0) : axis == 'Y' ? Vector3(0, 1, 0) : Vector3(0, 0, 1); }

}  // namespace

// ---- a small cube

void SmallCube::Awake() {
    // The face list is rebuilt from the children, and each direction comes from the name of the
    // face's object. A name that yields no direction becomes None, and SetMaterials later gives
    // such a face the last material and the colour Black.
    cubelets.clear();
    for (Cubelet* face : gameObject()->GetComponentsInChildren<Cubelet>(true)) {
        face->direction = DirectionFromName(face->gameObject()->name).value_or(CubeletDirection::None);
        cubelets.emplace_back(face);
    }
}

// Works out which faces lie on the outside for a small cube at cell (x, y, z) of an n-wide cube.
// The rest lose their collider at once, so a touch ray can't pick them. This goes one way: a
// second call with other coordinates could mark a face in play again but would not give its
// collider back.
void SmallCube::SetFacesInPlay(int x, int y, int z, int n) {
    for (const Ref<Cubelet>& face : cubelets) {
        if (!face) continue;
        face->inPlay = FaceInPlay(face->direction, x, y, z, n);
        if (!face->inPlay)
            if (auto* collider = face->GetComponent<engine::Collider>()) engine::DestroyImmediate(collider);
    }
}

// Needs the marks left by SetFacesInPlay, so it runs after it. The materials list is indexed by
// direction and its last entry is for faces that don't show. With too short a list the method
// returns before it sets any colour.
void SmallCube::SetMaterials() {
    if (materials.size() < 7) {
        engine::Log::Warning("[SmallCube] Fewer than seven face materials: the faces keep their look.");
        return;
    }
    for (const Ref<Cubelet>& face : cubelets) {
        if (!face) continue;
        const bool shown = face->inPlay && face->direction != CubeletDirection::None;
        if (auto* renderer = face->GetComponent<engine::MeshRenderer>())
            renderer->SetSharedMaterial(shown ? materials[static_cast<size_t>(face->direction)] : materials.back());
        // The colour is fixed here from the direction the face starts with, so the two enums must
        // keep the same order. Turns change only the direction afterwards, and the win check looks
        // at the pair.
        face->color = shown ? static_cast<CubeletColors>(face->direction) : CubeletColors::Black;
    }
}

// Appends to the list without clearing it, which lets CheckWinCondition gather the faces of all
// small cubes in one vector.
void SmallCube::GetCubeletsInPlay(std::vector<Cubelet*>& out) const {
    for (const Ref<Cubelet>& face : cubelets)
        if (face && face->inPlay) out.push_back(face.get());
}

// Changes only the direction labels; the pivot's rotation has already moved the objects. The call
// is written with its namespace because this method's own name would otherwise hide the free
// function.
void SmallCube::Remap(char axis, bool clockwise) {
    for (const Ref<Cubelet>& face : cubelets)
        if (face && face->inPlay) face->direction = games::rubikcube::Remap(face->direction, axis, clockwise);
}

// ---- the whole cube

void BigCube::Awake() {
    // The manager sets its Instance before BeginGame creates a cube, so the handle is already
    // there to copy.
    currentlyRotating = false;
    gameManager = RubikCube_GM::Instance;
}

// Cells are stored with x running fastest, then y, then z. In a cube of size 3, cell (2, 1, 0) is
// at 2 + 3 * (1 + 3 * 0) = 5 and (1, 2, 2) at 1 + 3 * (2 + 3 * 2) = 25. The result is null for
// coordinates outside the cube, for a grid not yet built and for an empty cell, so callers must
// check it.
SmallCube* BigCube::At(int x, int y, int z) const {
    const int size = n();
    if (x < 0 || y < 0 || z < 0 || x >= size || y >= size || z >= size) return nullptr;
    const size_t cell = static_cast<size_t>(x + size * (y + size * z));
    return cell < smallCubes.size() ? smallCubes[cell].get() : nullptr;
}

void BigCube::GenerateCube() {
    const int size = n();
    engine::Log::Info(std::to_string(size));
    // Each cell starts empty, and one whose copy fails stays so. The other methods pass over such
    // gaps or log them.
    smallCubes.assign(static_cast<size_t>(size * size * size), Ref<SmallCube>());
    for (int z = 0; z < size; ++z)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                GameObject* copy = smallCubePrefab ? engine::Instantiate(smallCubePrefab.get(), transform()) : nullptr;
                SmallCube* small = copy ? copy->GetComponent<SmallCube>() : nullptr;
                if (!small) {
                    engine::Log::Error("Failed to instantiate SmallCube at position: " + std::to_string(x) + ", " +
                                       std::to_string(y) + ", " + std::to_string(z));
                    if (copy) engine::Destroy(copy);
                    continue;
                }
                // SmallCube::Awake must have filled the face list by the time SetFacesInPlay runs;
                // over an empty list that call and SetMaterials would do nothing.
                copy->SetActive(true);
                smallCubes[static_cast<size_t>(x + size * (y + size * z))] = small;
                // ResetPositionAfterRotation finds small cubes by comparing their local position
                // with this same CellPosition, so both places must use one layout.
                copy->transform()->SetLocalPosition(CellPosition(x, y, z, size));
                copy->transform()->SetLocalScale(Vector3::one * kSmallCubeScale);
                // The core too: none of its faces is in play, and none keeps a collider.
                small->SetFacesInPlay(x, y, z, size);
                small->SetMaterials();
            }
}

// Judges by direction and colour labels alone, not by where the objects stand. It gives the right
// answer only once ChangeCubeletsDirections has run for the last turn.
bool BigCube::CheckWinCondition() const {
    std::vector<Cubelet*> faces;
    for (const Ref<SmallCube>& small : smallCubes)
        if (small) small->GetCubeletsInPlay(faces);
    std::vector<std::pair<CubeletDirection, CubeletColors>> seen;
    seen.reserve(faces.size());
    for (const Cubelet* face : faces) seen.emplace_back(face->direction, face->color);
    return IsSolved(seen);
}

// Picks the small cubes by grid cell, so the grid must match what is on screen. For size 3 a full
// layer holds nine. Empty cells are left out, and an index outside the cube gives an empty list.
std::vector<SmallCube*> BigCube::Layer(char axis, int rotationIndex) const {
    std::vector<SmallCube*> out;
    const int size = n();
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            SmallCube* small = axis == 'X'   ? At(rotationIndex, i, j)
                               : axis == 'Y' ? At(i, rotationIndex, j)
                                             : At(i, j, rotationIndex);
            if (small) out.push_back(small);
        }
    return out;
}

// Starts one turn and returns false, changing nothing, if another is under way, the game is won or
// FaceRotation is down. CompleteTurn lowers that flag, so callers have to raise it before every
// turn.
bool BigCube::BeginTurn(char axis, float angle, int rotationIndex) {
    if (currentlyRotating) return false;
    if (RubikCube_Settings::GameWon || !RubikCube_Settings::FaceRotation) return false;
    if (auto* gm = RubikCube_GM::Instance.get()) gm->PlayRotateSound();
    currentlyRotating = true;
    // Each turn gets its own pivot at the cube's centre. The layer's small cubes become its
    // children, so a single tween on the pivot swings them all round together.
    GameObject* pivot = GameObject::Create("Rubik Face Rotation", transform());
    pivot->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    for (SmallCube* small : Layer(axis, rotationIndex)) small->transform()->SetParent(pivot->transform(), true);
    // The tween can outlast the cube, so its callback holds a handle and does nothing if the cube
    // has gone.
    Ref<BigCube> self = Self<BigCube>();
    Ref<GameObject> pivotRef(pivot);
    engine::DO::LocalRotate(pivot->transform(), AxisOf(axis) * angle, rotationTime, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, axis, angle, rotationIndex, pivotRef] {
            if (BigCube* cube = self.get()) cube->CompleteTurn(axis, angle, rotationIndex, pivotRef);
        });
    return true;
}

// The order matters. The layer is looked up in the old grid and put back under the cube first:
// measured under the pivot, the local positions would read as if no turn had happened. Then the
// grid is rebuilt from those positions, and the directions are remapped for the same layer, which
// still holds the same small cubes in other cells.
void BigCube::CompleteTurn(char axis, float angle, int rotationIndex, Ref<GameObject> pivot) {
    for (SmallCube* small : Layer(axis, rotationIndex)) small->transform()->SetParent(transform(), true);
    ResetPositionAfterRotation();
    ChangeCubeletsDirections(angle, rotationIndex, axis);
    if (pivot) engine::Destroy(pivot.get());
    // This lets go the coroutines that wait for the turn. It comes before the win check, so a won
    // cube already counts as standing still.
    currentlyRotating = false;
    if (!RubikCube_Settings::Scrambling && CheckWinCondition()) {
        if (auto* gm = gameManager.get()) gm->GameWasWon();
    }
    // Spends the permission for this turn; the next one needs the flag raised again by a new drag
    // or the next scramble step.
    RubikCube_Settings::FaceRotation = false;
    if (auto* input = RubikCube_InputController::Instance.get()) input->ResetRotationData();
}

// Puts each small cube into the cell where it now stands, with 0.01 of slack for rounding left by
// the tween. Each cell may search the whole grid, up to 27 * 27 = 729 comparisons for size 3. A
// cell with no match is logged and stays empty.
void BigCube::ResetPositionAfterRotation() {
    const int size = n();
    // Filled separately because At still reads the old grid during the search.
    std::vector<Ref<SmallCube>> grid(smallCubes.size());
    for (int a = 0; a < size; ++a)
        for (int b = 0; b < size; ++b)
            for (int c = 0; c < size; ++c) {
                const Vector3 expected = CellPosition(a, b, c, size);
                SmallCube* found = nullptr;
                for (int i = 0; i < size && !found; ++i)
                    for (int j = 0; j < size && !found; ++j)
                        for (int k = 0; k < size && !found; ++k) {
                            SmallCube* small = At(i, j, k);
                            if (small && (small->transform()->localPosition() - expected).magnitude() < 0.01f)
                                found = small;
                        }
                if (!found) {
                    engine::Log::Error("No SmallCube found at position: " + VectorText(expected));
                    continue;
                }
                grid[static_cast<size_t>(a + size * (b + size * c))] = found;
            }
    smallCubes = std::move(grid);
}

void BigCube::ChangeCubeletsDirections(float angle, int rotationIndex, char rotationAlong) {
    if (smallCubes.empty()) {
        engine::Log::Error("smallCubes array is null!");
        return;
    }
    if (rotationAlong != 'X' && rotationAlong != 'Y' && rotationAlong != 'Z') return;
    const int size = n();
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            // The fixed coordinate is the layer and i and j run over the other two: (layer, i, j)
            // for X, (i, layer, j) for Y and (i, j, layer) for Z, the same cells that Layer
            // visits.
            const int x = rotationAlong == 'X' ? rotationIndex : i;
            const int y = rotationAlong == 'X' ? i : rotationAlong == 'Y' ? rotationIndex : j;
            const int z = rotationAlong == 'Z' ? rotationIndex : j;
            SmallCube* small = At(x, y, z);
            if (!small) {
                engine::Log::Error("SmallCube at [" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                   std::to_string(z) + "] is null!");
                continue;
            }
            // Only the sign counts: 90 is clockwise and -90 counter-clockwise. The labels move by
            // one quarter turn whatever the size of the angle.
            const bool clockwise = angle > 0;
            switch (rotationAlong) {
                case 'X':
                    clockwise ? small->ChangeDirectionsAfterXRotationClockwise()
                              : small->ChangeDirectionsAfterXRotationCounterClockwise();
                    break;
                case 'Y':
                    clockwise ? small->ChangeDirectionsAfterYRotationClockwise()
                              : small->ChangeDirectionsAfterYRotationCounterClockwise();
                    break;
                default:
                    clockwise ? small->ChangeDirectionsAfterZRotationClockwise()
                              : small->ChangeDirectionsAfterZRotationCounterClockwise();
                    break;
            }
        }
}

// The step holds the cube by a weak handle only: a reset may take the cube away while it waits.
engine::Routine BigCube::Turn(Ref<BigCube> cube, char axis, float angle, int rotationIndex) {
    // A refused turn ends the routine here, with no waiting.
    if (!cube || !cube->BeginTurn(axis, angle, rotationIndex)) co_return;
    co_await engine::WaitForSeconds(cube->rotationTime);
    // The next step waits for the turn's completion, so a scramble never drops one of its turns.
    co_await engine::WaitWhile([cube] { return cube && cube->currentlyRotating; });
}

// Hands over to a static routine, so the coroutine carries a handle it can test after each wait
// rather than a bare this pointer.
engine::Routine BigCube::ScrambleCube(int scrambleTimes, float scrambleRotationTime) {
    return Scramble(Self<BigCube>(), scrambleTimes, scrambleRotationTime);
}

// Makes up to scrambleTimes random quarter turns, one after the other, and stops early if the cube
// goes away. A turn that BeginTurn refuses still uses up its step.
engine::Routine BigCube::Scramble(Ref<BigCube> cube, int scrambleTimes, float scrambleRotationTime) {
    if (!cube) co_return;
    // While this is up, CompleteTurn skips the win check and CanTurnCube refuses the player's
    // drags.
    RubikCube_Settings::Scrambling = true;
    const float remembered = cube->rotationTime;
    // BeginTurn takes its duration from this member, so the scramble's speed is lent to it and the
    // old value put back at the end.
    cube->rotationTime = scrambleRotationTime;
    for (int step = 0; step < scrambleTimes && cube; ++step) {
        RubikCube_Settings::FaceRotation = true;
        static constexpr char kAxes[] = {'X', 'Y', 'Z'};
        // The upper bound is excluded for whole numbers, so this gives index 0, 1 or 2.
        const char axis = kAxes[engine::Random::Range(0, 3)];
        const int layer = engine::Random::Range(0, RubikCube_Settings::CubeSize);
        // Range(-1, 1) gives -1 or 0, which become -90 and 90 degrees.
        const float angle = engine::Random::Range(-1, 1) == -1 ? -90.f : 90.f;
        if (!cube->BeginTurn(axis, angle, layer)) continue;
        co_await engine::WaitForSeconds(scrambleRotationTime);
        co_await engine::WaitWhile([cube] { return cube && cube->currentlyRotating; });
    }
    if (cube) cube->rotationTime = remembered;
    // Lowered even if the cube is gone, because the flag is static and would otherwise shut out
    // swipes on the next cube.
    RubikCube_Settings::Scrambling = false;
}

// ---- the input controller

Ref<RubikCube_InputController> RubikCube_InputController::Instance;

void RubikCube_InputController::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = Self<RubikCube_InputController>();
}

// A duplicate that destroys itself in Awake comes through here too, and the test keeps it from
// clearing the handle of the controller in use.
void RubikCube_InputController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void RubikCube_InputController::Start() {
    // A camera on this object is preferred to the main one. The pivot is the parent transform;
    // without a parent, orbiting is simply off.
    controlledCamera = GetComponent<engine::Camera>();
    if (!controlledCamera) controlledCamera = engine::Camera::main();
    cameraPivot = transform()->parent();
    ResolveBigCube();
    RubikCube_Settings::CameraDisable = false;
    RubikCube_Settings::FaceRotation = false;
    SyncCameraRotationFromPivot();
}

// Keeps a cube it already has. Otherwise it asks the manager first and searches the scene only if
// the manager has none.
void RubikCube_InputController::ResolveBigCube() {
    if (bigCube) return;
    if (auto* gm = RubikCube_GM::Instance.get()) bigCube = gm->bigCubeInstance;
    if (!bigCube) bigCube = engine::FindObjectOfType<BigCube>();
}

void RubikCube_InputController::Update() { HandleTouchInput(); }

void RubikCube_InputController::LateUpdate() { ApplyCameraRotation(); }

bool RubikCube_InputController::IsPointerOverUi(int fingerId) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(fingerId);
}

// Follows one finger from press to release and ignores the others meanwhile. A press off the cube
// orbits the camera, and a press on a face starts a drag if the cube can turn.
void RubikCube_InputController::HandleTouchInput() {
    const auto touches = engine::Input::touches();
    if (touches.empty()) return;
    if (activeFingerId == NoFinger) {
        const engine::Touch& touch = touches.front();
        if (touch.phase != engine::TouchPhase::Began || IsPointerOverUi(touch.fingerId)) return;
        activeFingerId = touch.fingerId;
        engine::RaycastHit hit;
        if (!TryGetCubeFace(touch.position, hit)) {
            BeginCameraOrbit(touch.position);
            return;
        }
        if (CanTurnCube()) {
            BeginFaceDrag(touch.position, hit);
            return;
        }
        // The finger is let go, so the rest of this touch does nothing: its later phases are not
        // Began and can't start a gesture.
        activeFingerId = NoFinger;
        return;
    }
    const engine::Touch* touch = nullptr;
    for (const engine::Touch& t : touches)
        if (t.fingerId == activeFingerId) touch = &t;
    if (!touch) return;
    switch (touch->phase) {
        case engine::TouchPhase::Moved:
            // A face drag only notes the position here. The layer does not follow the finger; the
            // turn is chosen on release.
            if (faceDragging)
                lastPointerPosition = touch->position;
            else if (cameraOrbiting)
                UpdateCameraOrbit(touch->position, touchSensitivity);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (faceDragging)
                CompleteFaceDrag(touch->position);
            else if (cameraOrbiting)
                cameraOrbiting = false;
            activeFingerId = NoFinger;
            break;
        default:
            break;
    }
}

// Only the nearest collider within 100 units counts. If that one has no Cubelet, the press is
// taken as off the cube, even with a face behind it.
bool RubikCube_InputController::TryGetCubeFace(Vector2 screen, engine::RaycastHit& hit) const {
    if (!controlledCamera) return false;
    const engine::Ray ray = controlledCamera->ScreenPointToRay(screen);
    if (!engine::Physics::Raycast(ray, hit, 100.f, engine::Physics::DefaultRaycastLayers)) return false;
    return hit.collider && hit.collider->GetComponent<Cubelet>() != nullptr;
}

// Asked at the press and again at the release, since a scramble may begin between the two. It also
// finds the cube, which BeginFaceDrag then uses without a null check.
bool RubikCube_InputController::CanTurnCube() {
    ResolveBigCube();
    return bigCube && !bigCube->IsRotating() && !cameraOrbiting && !RubikCube_Settings::Scrambling &&
           !RubikCube_Settings::GameWon;
}

void RubikCube_InputController::BeginFaceDrag(Vector2 screen, const engine::RaycastHit& hit) {
    faceDragging = true;
    pointerStartPosition = lastPointerPosition = screen;
    // The collider sits on a face, whose parent is the small cube. The normal is turned into the
    // cube's own space and snapped to an axis, so the view and the cube's own rotation don't
    // affect the choice of layer.
    selectedSmallCube = hit.collider->transform()->parent();
    selectedFaceNormal = GetCardinalDirection(bigCube->transform()->InverseTransformDirection(hit.normal));
    RubikCube_Settings::FaceRotation = true;
}

void RubikCube_InputController::CompleteFaceDrag(Vector2 screen) {
    lastPointerPosition = screen;
    faceDragging = false;
    // On success FaceRotation stays up, because BeginTurn needs it and CompleteTurn lowers it
    // later.
    if (TryRotateSelectedLayer(screen - pointerStartPosition)) {
        Vibration();
        return;
    }
    RubikCube_Settings::FaceRotation = false;
    ResetRotationData();
}

// A tenth of an inch, but no less than the set minimum: at 400 dpi that is 40 pixels, if the
// minimum is smaller. A screen that reports no dpi gets the minimum.
float RubikCube_InputController::GetRequiredSwipeDistance() const {
    const float dpi = engine::Screen::dpi();
    return dpi <= 0 ? minimumSwipeDistance : std::max(minimumSwipeDistance, 0.1f * dpi);
}

int RubikCube_InputController::GetLayerIndex(float localCoordinate) {
    return LayerIndex(localCoordinate, RubikCube_Settings::CubeSize);
}

// Turns a swipe into an axis, a sign and a layer. The swipe is taken along the camera's right and
// up, brought into the cube's space and snapped to an axis; its cross product with the normal is
// the turning axis. On a face with normal (0, 0, 1), a swipe along (1, 0, 0) gives (0, 1, 0), a
// turn by +rotationAngle about y, while a swipe along (0, 1, 0) gives (-1, 0, 0), a turn by
// -rotationAngle about x.
bool RubikCube_InputController::TryRotateSelectedLayer(Vector2 screenDelta) {
    if (!CanTurnCube() || !selectedSmallCube || !controlledCamera ||
        screenDelta.magnitude() < GetRequiredSwipeDistance())
        return false;
    const engine::Transform* cam = controlledCamera->transform();
    const Vector3 world = cam->right() * screenDelta.x + cam->up() * screenDelta.y;
    Vector3 d = bigCube->transform()->InverseTransformDirection(world);
    const Vector3 n = selectedFaceNormal;
    const float nn = Vector3::Dot(n, n);
    // Takes out the part of the swipe that points into or out of the face. Left in, it could win
    // the snapping and make the cross product zero. The test avoids dividing by a zero normal.
    if (nn >= std::numeric_limits<float>::min()) d = d - n * (Vector3::Dot(d, n) / nn);
    if (d.sqrMagnitude() < 0.0001f) return false;
    const Vector3 along = GetCardinalDirection(d);
    const Vector3 axis = GetCardinalDirection(Vector3::Cross(n, along));
    if (axis == Vector3::zero) return false;
    // The layer comes from where the small cube stands now, using only its coordinate along the
    // turning axis.
    const Vector3 p = bigCube->transform()->InverseTransformPoint(selectedSmallCube->position());
    if (std::fabs(axis.x) > 0.5f)
        StartCoroutine(bigCube->RotateAlongX(axis.x * rotationAngle, GetLayerIndex(p.x)));
    else if (std::fabs(axis.y) > 0.5f)
        StartCoroutine(bigCube->RotateAlongY(axis.y * rotationAngle, GetLayerIndex(p.y)));
    else
        StartCoroutine(bigCube->RotateAlongZ(axis.z * rotationAngle, GetLayerIndex(p.z)));
    return true;
}

void RubikCube_InputController::Vibration() { kit::Buzz(kit::Haptic::MediumImpact); }

// Also runs after every scramble turn. It leaves the active finger and the orbit alone, so the
// player can go on looking round during a scramble.
void RubikCube_InputController::ResetRotationData() {
    selectedSmallCube.reset();
    faceDragging = false;
    selectedFaceNormal = Vector3::zero;
    pointerStartPosition = Vector2::zero;
    RubikCube_Settings::FaceRotation = false;
}

void RubikCube_InputController::RefreshBigCubeReference() {
    // Cleared first, because ResolveBigCube keeps any cube it still has.
    bigCube.reset();
    ResolveBigCube();
    ResetRotationData();
}

// Takes the pivot's present rotation as the target, so an old target can't pull the camera back.
void RubikCube_InputController::SyncCameraRotationFromPivot() {
    if (!cameraPivot) return;
    cameraTargetRotation = cameraPivot->rotation();
    cameraTargetDirty = false;
}

void RubikCube_InputController::BeginCameraOrbit(Vector2 pointerPosition) {
    if (cameraControlSuspended || RubikCube_Settings::CameraDisable || !cameraPivot) return;
    lastPointerPosition = pointerPosition;
    cameraOrbiting = true;
}

void RubikCube_InputController::UpdateCameraOrbit(Vector2 pointerPosition, float sensitivity) {
    if (!cameraOrbiting || cameraControlSuspended) return;
    const Vector2 delta = pointerPosition - lastPointerPosition;
    // Multiplying on the right turns the target about its own axes, so a swipe acts the same from
    // any view. With a sensitivity of 0.2, 50 pixels to the right add 10 degrees about y. Nothing
    // limits the tilt.
    cameraTargetRotation = cameraTargetRotation * Quaternion::Euler(-delta.y * sensitivity, delta.x * sensitivity, 0);
    lastPointerPosition = pointerPosition;
    cameraTargetDirty = true;
}

void RubikCube_InputController::ApplyCameraRotation() {
    if (!cameraPivot || cameraControlSuspended || !cameraTargetDirty) return;
    // This fraction makes the glide independent of the frame rate. With a dampening of 10, a frame
    // of 0.02 s covers about 18% of the gap, and two of them leave exp(-0.4), or 67%, just as one
    // frame of 0.04 s does.
    const float t = 1.f - std::exp(-orbitDampening * engine::Time::deltaTime());
    cameraPivot->SetRotation(Quaternion::Slerp(cameraPivot->rotation(), cameraTargetRotation, t));
    // The glide alone only gets closer and closer, so the last 0.05 degrees are jumped and the
    // work stops.
    if (Quaternion::Angle(cameraPivot->rotation(), cameraTargetRotation) < 0.05f) {
        cameraPivot->SetRotation(cameraTargetRotation);
        cameraTargetDirty = false;
    }
}

// Takes the camera away from the player while something else moves the pivot. A timer gives it
// back if CompleteExternalCameraReset doesn't come.
void RubikCube_InputController::BeginExternalCameraReset(float resetDuration) {
    cameraTargetDirty = false;
    cameraOrbiting = false;
    cameraControlSuspended = true;
    // An older timer still running would end the new suspension too early.
    if (safetyRunning_) StopCoroutine(safetyTimer_);
    safetyRunning_ = true;
    // A reset of 0.5 s waits 0.6 s, and one of 0 waits 0.15 s. The wait is in real time, so a
    // changed time scale doesn't stretch it.
    const float wait = std::max(resetDuration, 0.05f) + 0.1f;
    // The lambda captures nothing on purpose: it is a temporary, and its captures would die with
    // it, whereas parameters are copied into the coroutine.
    safetyTimer_ = StartCoroutine([](Ref<RubikCube_InputController> self, float seconds) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(seconds);
        if (auto* input = self.get()) {
            input->safetyRunning_ = false;
            input->SyncCameraRotationFromPivot();
            input->cameraControlSuspended = false;
        }
    }(Self<RubikCube_InputController>(), wait));
}

void RubikCube_InputController::CompleteExternalCameraReset() {
    if (safetyRunning_) StopCoroutine(safetyTimer_);
    safetyRunning_ = false;
    SyncCameraRotationFromPivot();
    cameraControlSuspended = false;
}

// Locking ends an orbit in progress, but a glide already under way still runs to its target.
// Layers can be turned with the camera locked.
void RubikCube_InputController::ToggleCameraSettings() {
    RubikCube_Settings::CameraDisable = !RubikCube_Settings::CameraDisable;
    if (RubikCube_Settings::CameraDisable) cameraOrbiting = false;
}

// ---- the game manager

Ref<RubikCube_GM> RubikCube_GM::Instance;

void RubikCube_GM::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    // Set before BeginGame, since BigCube::Awake reads it. The size is set first too, because the
    // scramble picks its layers from it.
    Instance = Self<RubikCube_GM>();
    RubikCube_Settings::CubeSize = 3;
    BeginGame();
}

void RubikCube_GM::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Serves the first cube and every later one. The flags are static and outlive a cube, so they are
// cleared before the next is made.
void RubikCube_GM::BeginGame() {
    RubikCube_Settings::GameWon = false;
    RubikCube_Settings::FaceRotation = false;
    RubikCube_Settings::Scrambling = false;
    // A new cube takes the last one's win message away.
    if (winMessage) winMessage->SetActive(false);
    if (!bigCubePrefab) {
        engine::Log::Error("[RubikCube_GM] No cube template: no cube to play.");
        return;
    }
    GameObject* copy = engine::Instantiate(bigCubePrefab.get(), transform()->parent());
    copy->transform()->SetPosition(transform()->position());
    copy->SetActive(true);
    bigCubeInstance = copy->GetComponent<BigCube>();
    if (bigCubeInstance) bigCubeInstance->GenerateCube();
    Invoke("ScrambleCube", 0.5f, [this] { ScrambleCube(); });
}

void RubikCube_GM::ScrambleCube() {
    // A delayed call can come due while the game is being left, its tree already switched off.
    if (!gameObject()->activeInHierarchy()) return;
    // The manager runs the routine, so it can go on after the cube is destroyed; Scramble tests
    // its handle for that reason.
    if (BigCube* cube = bigCubeInstance.get()) StartCoroutine(cube->ScrambleCube(scrambleTimes, scrambleRotationTime));
}

void RubikCube_GM::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void RubikCube_GM::PlayRotateSound() { PlayOnce(rotateClip); }
void RubikCube_GM::PlayWinSound() { PlayOnce(winClip); }
void RubikCube_GM::PlayLoseSound() { PlayOnce(loseClip); }

void RubikCube_GM::GameWasWon() {
    PlayWinSound();
    if (winMessage) winMessage->SetActive(true);
    // Blocks further turns until BeginGame clears it for the next cube.
    RubikCube_Settings::GameWon = true;
    // A fresh cube in the game itself, not a reload of the scene that hosts it.
    Invoke("RestartAfterDelay", kRestartDelay, [this] { ResetGame(); });
}

// Does nothing while a reset is already running. The restart planned by a win is cancelled, or it
// would replace the new cube again soon after.
void RubikCube_GM::ResetGame() {
    if (resetRunning_ || !gameObject()->activeInHierarchy()) return;
    CancelInvoke("RestartAfterDelay");
    resetRunning_ = true;
    StartCoroutine(ResetGameRoutine());
}

engine::Routine RubikCube_GM::ResetGameRoutine() {
    // Lets a running turn or scramble finish, so neither is cut off halfway with its flags up.
    while (bigCubeInstance && (bigCubeInstance->IsRotating() || RubikCube_Settings::Scrambling))
        co_await engine::NextFrame();
    // A scramble still waiting for its delay would otherwise reach the new cube, on top of the one
    // BeginGame plans.
    CancelInvoke("ScrambleCube");
    if (BigCube* old = bigCubeInstance.get()) {
        engine::Destroy(old->gameObject());
        bigCubeInstance.reset();
        co_await engine::NextFrame();
    }
    BeginGame();
    // Comes after BeginGame, because the controller takes its cube from the manager's new
    // instance.
    if (auto* input = RubikCube_InputController::Instance.get()) input->RefreshBigCubeReference();
    resetRunning_ = false;
}

// ---- the reset button's pivot

void CameraPivotReset::Start() {
    // The pose at the start is the one each reset returns to.
    initialPosition = transform()->position();
    initialRotation = transform()->rotation();
}

// Starts two things side by side: a new cube and the pivot's glide home. The controller is
// suspended before the glide so that it doesn't steer the camera at the same time.
void CameraPivotReset::ResetPivot() {
    if (isResetting || !gameObject()->activeInHierarchy()) return;
    if (auto* gm = RubikCube_GM::Instance.get()) gm->ResetGame();
    if (auto* input = RubikCube_InputController::Instance.get()) input->BeginExternalCameraReset(resetDuration);
    StartCoroutine(SmoothReset());
}

engine::Routine CameraPivotReset::SmoothReset() {
    isResetting = true;
    float elapsed = 0;
    const Vector3 fromPosition = transform()->position();
    const Quaternion fromRotation = transform()->rotation();
    while (elapsed < resetDuration) {
        elapsed += engine::Time::deltaTime();
        const float u = std::clamp(resetDuration > 0 ? elapsed / resetDuration : 1.f, 0.f, 1.f);
        // Eases in and out: a quarter of the time gives 3 * 0.0625 - 2 * 0.015625 = 0.156 of the
        // way, and half the time gives half.
        const float s = 3 * u * u - 2 * u * u * u;
        transform()->SetPositionAndRotation(Vector3::Lerp(fromPosition, initialPosition, s),
                                            Quaternion::Slerp(fromRotation, initialRotation, s));
        co_await engine::NextFrame();
    }
    // Sets the exact pose, which is also all that happens when the duration is zero. It must come
    // before CompleteExternalCameraReset, which reads the controller's target from the pivot.
    transform()->SetPositionAndRotation(initialPosition, initialRotation);
    isResetting = false;
    if (auto* input = RubikCube_InputController::Instance.get()) input->CompleteExternalCameraReset();
}

// Reads the lock flag every frame, so whatever changes it need not know of the badge. The sprite
// is assigned only when it differs.
void CameraLockBadge::Update() {
    if (auto* image = padlock.get()) {
        const auto& wanted = RubikCube_Settings::CameraDisable ? shut : open;
        if (image->sprite != wanted) image->sprite = wanted;
    }
}

}  // namespace games::rubikcube
