/*
 * Shows and drives a board of coloured dots that the player joins by dragging. LevelLoader builds
 * the tiles and dots from the level's data and gives the same data to a BoardModel, which holds
 * the rules. DotSelector turns the pointer into a path; on release DotBoard asks the model for the
 * result and plays the returned BoardSteps one after another on the Dot and Tile objects,
 * reporting progress to MissionManager. The byId map ties the model's dot ids to scene objects.
 * The model is ahead of the screen while steps play, so IsAnimating holds back input.
 */
#include "games/levels/dotconnect/dotconnect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/levels/dotconnect/dotconnect_flow.h"

namespace games::Pipweave {

using engine::Vector2;
using engine::Vector3;
namespace DO = engine::DO;

// A colour that is not in the table shows as white.
engine::Color DisplayColor(DotColor c) {
    // Parsed once from the designers' colour strings.
    static const std::map<DotColor, engine::Color> kDotColorMap = [] {
        std::map<DotColor, engine::Color> m;
        const std::pair<DotColor, const char*> html[] = {{DotColor::Red, "#FF0000"},    {DotColor::Blue, "#00FFFF"},
                                                         {DotColor::Green, "#00FF00"},  {DotColor::Yellow, "#FFD400"},
                                                         {DotColor::Purple, "#800080"}, {DotColor::Orange, "#FF8000"}};
        for (auto [colour, text] : html) engine::ColorUtility::TryParseHtmlString(text, m[colour]);
        return m;
    }();
    const auto it = kDotColorMap.find(c);
    return it == kDotColorMap.end() ? engine::Color::white : it->second;
}

// ---------------------------------------------------------------- Dot

void Dot::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // The size that selection, wobble and spawning all work from. SpawnDot shrinks the new dot to
    // zero right after creating it, so this has to be read first.
    originalScale = transform()->localScale();
    // The callback holds a Ref and not the bare pointer, so if the dot is gone when it fires it
    // finds null and does nothing. Delayed calls and tweens across this code follow the same
    // pattern.
    engine::Ref<Dot> self = this;
    // While spawning is set, FixedUpdate leaves the scale alone. SpawnDot's tweens last at most
    // 0.3 s, so they have ended when the dot is put at full size here.
    Invoke("EndSpawning", 0.5f, [self] {
        if (Dot* d = self.get()) {
            d->spawning = false;
            if (!d->isBeingDestroyed) d->transform()->SetLocalScale(d->originalScale);
        }
    });
}

void Dot::FixedUpdate() {
    if (spawning || isBeingDestroyed) return;
    PowerupManager* p = PowerupManager::Instance.get();
    if (p && p->isPowerupActive) {
        // The armed power-up's idle wobble: every dot breathes, waiting for the press.
        idle_ += engine::Time::fixedDeltaTime();
        // The size swings between 0.92 and 1.08 of normal. Column + Row shifts the phase by one
        // radian per step, so the wobble runs across the board diagonally and the dots do not
        // pulse as one.
        const float k = 1.f + 0.08f * std::sin(idle_ * 9.f + static_cast<float>(Column + Row));
        transform()->SetLocalScale(originalScale * k);
        return;
    }
    // The next armed power-up starts its wobble from the beginning.
    idle_ = 0.f;
    // A running tween owns the scale. When there is none, this puts the dot back to full size,
    // which also removes what the wobble's last step left.
    if (!engine::TweenManager::IsTweening(transform())) transform()->SetLocalScale(originalScale);
}

void Dot::OnMouseDown() {
    DotBoard* board = DotBoard::Instance.get();
    // While steps play, the model already holds the final board, so a press on what the screen
    // still shows could mean a different cell.
    if (board && board->IsAnimating) return;
    if (PowerupManager* p = PowerupManager::Instance.get()) p->HandleDotClick(this);
}

void Dot::Initialize(int column, int row, DotColor color) {
    Column = column;
    Row = row;
    Color = color;
    gameObject()->name = "Dot (" + std::to_string(column) + "," + std::to_string(row) + ")";
    if (spriteRenderer) spriteRenderer->color = DisplayColor(color);
    // Registration reads Column and Row to find the cell, so it comes after both are set.
    if (DotBoard* b = DotBoard::Instance.get()) b->RegisterDot(this);
}

void Dot::ScaleTo(Vector3 to) {
    // Stops the earlier tween first, or a quick select and deselect would both go on writing the
    // scale.
    engine::TweenManager::Kill(transform());
    DO::Scale(transform(), to, 0.15f).SetEase(engine::Ease::OutBack);
}

void Dot::Select() {
    // A dying dot is shrinking, and the end of that tween destroys the object. A new scale tween
    // would replace it.
    if (isBeingDestroyed) return;
    ScaleTo(originalScale * selectScale);
}

void Dot::Deselect() {
    if (isBeingDestroyed) return;
    ScaleTo(originalScale);
}

void Dot::MoveToPosition(int newColumn, int newRow, bool animate) {
    if (isBeingDestroyed) return;
    DotBoard* board = DotBoard::Instance.get();
    // Leaves the old cell before Column and Row change, because RemoveDot finds the cell through
    // them.
    if (board) board->RemoveDot(this);
    Column = newColumn;
    Row = newRow;
    // Without a board there is no grid to place the dot on, so it stays where it is.
    const Vector3 target = board ? board->CalculateWorldPosition(newColumn, newRow) : transform()->position();
    if (!animate) {
        transform()->SetPosition(target);
        RegisterWithBoard();
        return;
    }
    // Pick refuses a falling dot, so the player cannot join it before it has landed.
    IsFalling = true;
    engine::Ref<Dot> self = this;
    // The dot registers itself on landing. DotBoard::Apply does not wait for that and writes the
    // new cell as soon as the fall begins.
    DO::Move(transform(), target, moveDuration).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (Dot* d = self.get()) {
            d->IsFalling = false;
            d->RegisterWithBoard();
        }
    });
}

void Dot::RegisterWithBoard() {
    if (isBeingDestroyed) return;
    if (DotBoard* b = DotBoard::Instance.get()) b->RegisterDot(this);
}

void Dot::RemoveFromBoard() {
    // Makes removal happen once: a second call while the dot shrinks plays no sound and starts no
    // second blast.
    if (isBeingDestroyed) return;
    // The index is wrapped before use, so it stays inside the list. With an empty list it becomes
    // 0 and the check below plays nothing.
    if (removeSoundCount >= static_cast<int>(removeSound.size())) removeSoundCount = 0;
    if (audioSource && !removeSound.empty())
        audioSource->PlayOneShot(removeSound[static_cast<size_t>(removeSoundCount)]);
    // From here on selecting, moving, registering and the wobble all leave this dot alone, and
    // Pick passes over it.
    isBeingDestroyed = true;
    ++removeSoundCount;
    // The blast: the dot's ring flashes out where it stood.
    if (engine::Transform* ringAt = transform()->Find("Blast")) {
        engine::GameObject* blast = ringAt->gameObject();
        // Moved out to the dot's parent with its world placement kept, or the ring would shrink
        // and vanish with the dot.
        blast->transform()->SetParent(transform()->parent(), true);
        blast->SetActive(true);
        DO::Scale(blast->transform(), blast->transform()->localScale() * 2.2f, 0.3f).SetEase(engine::Ease::OutQuad);
        if (auto* sr = blast->GetComponent<engine::SpriteRenderer>()) {
            sr->color = DisplayColor(Color);
            engine::Ref<engine::SpriteRenderer> ring = sr;
            DO::ToAlpha([ring] { return ring ? ring->color : engine::Color::clear; },
                        [ring](engine::Color c) {
                            if (ring) ring->color = c;
                        },
                        0.f, 0.3f)
                .SetLink(blast);
        }
        // Slightly longer than the 0.3 s of growing and fading, so both finish first.
        engine::Destroy(blast, 0.35f);
    }
    // Ends a fall or a selection tween that is still running before the shrink takes over.
    engine::TweenManager::Kill(transform());
    engine::Ref<Dot> self = this;
    // The object lives on until the shrink is over, and only then is it destroyed.
    DO::Scale(transform(), Vector3::zero, destroyDuration).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (Dot* d = self.get()) {
            if (DotBoard* b = DotBoard::Instance.get()) b->RemoveDot(d);
            engine::Destroy(d->gameObject());
        }
    });
}

// ---------------------------------------------------------------- Tile

void Tile::Setup(TileType type) {
    tileType = type;
    // Ice takes one hit; a tile of another type has nothing to break.
    breakCount = type == TileType::Breakable ? 1 : 0;
    // Clears all overlays first because Setup is also called on a tile already in play, when a
    // Water step turns it into water.
    if (breakableOverlay) breakableOverlay->SetActive(false);
    if (waterOverlay) waterOverlay->SetActive(false);
    if (notPlaceableIcon) notPlaceableIcon->SetActive(false);
    engine::Color tint = engine::Color::white;
    switch (type) {
        case TileType::Normal:
            break;
        case TileType::Empty:
            tint = engine::Color(0.2f, 0.2f, 0.2f, 1);
            if (notPlaceableIcon) notPlaceableIcon->SetActive(true);
            break;
        case TileType::Breakable:
            if (breakableOverlay) breakableOverlay->SetActive(true);
            break;
        case TileType::WaterFiller:
            tint = engine::Color(0.8f, 0.8f, 1, 1);
            if (waterOverlay) waterOverlay->SetActive(true);
            break;
    }
    if (background) background->color = tint;
}

void Tile::ApplyBreak() {
    // A tile that has been broken is Normal, so a repeated break has no effect.
    if (tileType != TileType::Breakable || breakCount <= 0) return;
    if (--breakCount <= 0) {
        if (breakableOverlay) breakableOverlay->SetActive(false);
        tileType = TileType::Normal;
        if (shards) {
            // The ice's shards burst out and fade.
            shards->SetActive(true);
            // The burst grows from 0.6 to 1.5 and is hidden at the end but not destroyed.
            shards->transform()->SetLocalScale(Vector3::one * 0.6f);
            DO::Scale(shards->transform(), Vector3::one * 1.5f, 0.35f).SetEase(engine::Ease::OutQuad);
            engine::Ref<engine::GameObject> s = shards;
            DO::DelayedCall(
                0.35f,
                [s] {
                    if (s) s->SetActive(false);
                },
                false);
        }
    }
}

void Tile::UpdateWaterVisual(Cell pos) {
    if (DotBoard* board = DotBoard::Instance.get()) board->PlayWaterSound();
    if (tileType != TileType::WaterFiller || !waterOverlay) return;
    // The sprite is chosen first, so the tile grows from nothing in its new shape.
    ShapeWater(pos);
    waterOverlay->transform()->SetLocalScale(Vector3::zero);
    DO::Scale(waterOverlay->transform(), Vector3::one, 0.3f).SetEase(engine::Ease::OutBack);
}

// Picks the water sprite from the four direct neighbours. A change to one tile can therefore
// change the shapes beside it, which is why RefreshWater goes round them.
void Tile::ShapeWater(Cell pos) {
    DotBoard* board = DotBoard::Instance.get();
    if (tileType != TileType::WaterFiller || !waterOverlay || !board) return;
    auto water = [board](int x, int y) {
        // GetTile gives null outside the board, so the border counts as dry.
        const Tile* t = board->GetTile(x, y);
        return t && t->tileType == TileType::WaterFiller;
    };
    const bool D = water(pos.x, pos.y - 1), U = water(pos.x, pos.y + 1), R = water(pos.x + 1, pos.y),
               L = water(pos.x - 1, pos.y);
    const int n = static_cast<int>(D) + static_cast<int>(U) + static_cast<int>(R) + static_cast<int>(L);
    std::shared_ptr<engine::Sprite> shape;
    // Water above and to the right picks twoSideDownLeft, so corner pieces go by their dry sides,
    // while water only below picks downEdgeSprite, by the wet one. Two opposite neighbours, such
    // as left and right, match none of the special cases and end at centerSprite.
    if (U && R && !D && !L)
        shape = twoSideDownLeft;
    else if (U && L && !D && !R)
        shape = twoSideDownRight;
    else if (D && R && !U && !L)
        shape = twoSideTopLeft;
    else if (D && L && !U && !R)
        shape = twoSideTopRight;
    else if (n == 4 || n == 3)
        shape = centerSprite;
    else if (n == 0)
        shape = singleSprite;
    else if (D && n == 1)
        shape = downEdgeSprite;
    else if (U && n == 1)
        shape = topEdgeSprite;
    else if (R && n == 1)
        shape = rightEdgeSprite;
    else if (L && n == 1)
        shape = leftEdgeSprite;
    else
        shape = centerSprite;
    if (auto* sr = waterOverlay->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(shape);
    waterOverlay->transform()->SetLocalRotation(engine::Quaternion::identity);
}

// ---------------------------------------------------------------- DotBoard

void DotBoard::Awake() { Instance = this; }

void DotBoard::OnDestroy() {
    // If another board has already taken over Instance, that one must stay, so only the board's
    // own entry is cleared.
    if (Instance.get() == this) Instance.reset();
}

void DotBoard::InitializeGrid(int r, int c, float offsetX, float offsetY) {
    rows = r;
    columns = c;
    // Cells are stored row by row as y * columns + x: with six columns, cell (2, 3) is entry 20.
    // Assigning also drops what an earlier level left.
    grid_.assign(static_cast<size_t>(r * c), {});
    tiles_.assign(static_cast<size_t>(r * c), {});
    boardOffset_ = {offsetX, offsetY};
    // A level that names colours replaces the board's list; otherwise the present list stays.
    // Adopt passes this list to the model, so the grid is set up before the model is adopted.
    if (LevelLoader::CurrentLevelData && !LevelLoader::CurrentLevelData->allowedColors.empty())
        allowedColors = LevelLoader::CurrentLevelData->allowedColors;
    engine::Log::Info("Grid initialized with spacing: " + engine::fmt::Float(spacing) + ", offset: (" +
                      engine::fmt::Float(offsetX) + ", " + engine::fmt::Float(offsetY) + ")");
}

void DotBoard::RegisterTile(int x, int y, Tile* tile) {
    if (IsInBounds(x, y)) tiles_[static_cast<size_t>(y * columns + x)] = tile;
}

// Null for a cell outside the board or without a tile. The neighbour checks for water count on
// that and do no range check of their own.
Tile* DotBoard::GetTile(int x, int y) const {
    return IsInBounds(x, y) ? tiles_[static_cast<size_t>(y * columns + x)].get() : nullptr;
}

Dot* DotBoard::GetDot(int x, int y) const {
    return IsInBounds(x, y) ? grid_[static_cast<size_t>(y * columns + x)].get() : nullptr;
}

// The offset is half the board's span, which centres it on the origin. Five columns give an offset
// of two spacings, so columns 0 and 4 lie at -2 and +2 spacings.
Vector3 DotBoard::CalculateWorldPosition(int x, int y) const {
    return {spacing * static_cast<float>(x) - boardOffset_.x, spacing * static_cast<float>(y) - boardOffset_.y, 0};
}

void DotBoard::RegisterDot(Dot* dot) {
    // A dot whose cell is off the board is ignored without a message.
    if (!dot || !IsInBounds(dot->Column, dot->Row)) return;
    grid_[static_cast<size_t>(dot->Row * columns + dot->Column)] = dot;
}

void DotBoard::RemoveDot(Dot* dot) {
    // The cell comes from the dot's own Column and Row, so a caller that moves a dot has to call
    // this before changing them.
    if (!dot || !IsInBounds(dot->Column, dot->Row)) return;
    grid_[static_cast<size_t>(dot->Row * columns + dot->Column)] = nullptr;
}

void DotBoard::Adopt(BoardModel model) {
    model_ = std::move(model);
    // The board's colours override those the model was built with, so both work from one list.
    model_.allowedColors = allowedColors;
}

void DotBoard::AddConnectedDot(Dot* dot) {
    if (!dot) return;
    // A dot may be offered twice, but its cell must reach the model once. The scan also keeps the
    // order in which the dots were added.
    for (const auto& d : connectedDots)
        if (d.get() == dot) return;
    connectedDots.push_back(dot);
}

// The model decides which cells qualify, and the grid supplies their objects. A cell with no
// object is left out.
std::vector<Dot*> DotBoard::GetAllDotsOfColor(DotColor color) const {
    std::vector<Dot*> out;
    for (Cell c : model_.GetAllDotsOfColor(color))
        if (Dot* d = GetDot(c.x, c.y)) out.push_back(d);
    return out;
}

void DotBoard::ResetConnectedDots() {
    for (const auto& d : connectedDots)
        if (d) d->Deselect();
    connectedDots.clear();
}

void DotBoard::OnUserRelease() {
    // One dot is not a path: it goes back to its size and the model is not asked.
    if (connectedDots.size() <= 1) {
        ResetConnectedDots();
        return;
    }
    // The cells are copied out in path order before the list is emptied, since the model works on
    // cells and not on scene objects.
    std::vector<Cell> cells;
    for (const auto& d : connectedDots)
        if (d) cells.push_back({d->Column, d->Row});
    connectedDots.clear();
    Play(model_.ClearPath(cells));
}

bool DotBoard::ClearAllDotsOfColor(DotColor color) {
    std::vector<BoardStep> steps = model_.ClearColor(color);
    // Nothing to clear: no sequence starts, no sound plays, and the caller learns of it by the
    // result.
    if (steps.empty()) {
        engine::Log::Info("[DotBoard] No " + std::string(ColorName(color)) + " dot to clear.");
        return false;
    }
    Play(std::move(steps));
    if (auto* s = Sounds()) s->PlayColorPowerupSound();
    return true;
}

void DotBoard::ClearRowAndColumn(Dot* clickedDot) {
    if (!clickedDot) return;
    if (auto* s = Sounds()) s->PlayRowColumnPowerupSound();
    // The dot's blast, left where it stood: a cross of light shooting out along its row and column.
    if (clickedDot->transform()->childCount() > 0) {
        engine::GameObject* blast = clickedDot->transform()->GetChild(0)->gameObject();
        // Moved to the board before the steps start, because clearing the dot destroys it along
        // with its children.
        blast->transform()->SetParent(transform(), true);
        blast->transform()->SetLocalScale(Vector3::one * 0.3f);
        blast->SetActive(true);
        // Growth goes both ways from the dot, so the reach is twice the longer side. On a board of
        // 6 by 8 with spacing 1 that is 16, or 8 to each side for a sprite one unit wide, enough
        // from a corner too.
        const float reach = 2.f * static_cast<float>(std::max(rows, columns)) * spacing;
        DO::Scale(blast->transform(), Vector3::one * reach, 0.25f).SetEase(engine::Ease::OutQuad);
        if (auto* sr = blast->GetComponent<engine::SpriteRenderer>()) {
            engine::Ref<engine::SpriteRenderer> beam = sr;
            DO::ToAlpha([beam] { return beam ? beam->color : engine::Color::clear; },
                        [beam](engine::Color c) {
                            if (beam) beam->color = c;
                        },
                        0.f, 0.5f)
                .SetLink(blast);
        }
        engine::Destroy(blast, 0.5f);
    }
    Play(model_.ClearRowAndColumn({clickedDot->Column, clickedDot->Row}));
}

void DotBoard::ShuffleAllDots() { Play(model_.ResetGrid()); }

void DotBoard::Shuffle() { Play(model_.Shuffle()); }

void DotBoard::PlayWaterSound() {
    if (!audioSource || waterAudioClip.empty()) return;
    // The upper bound is exclusive, so the index runs from 0 to size - 1. The empty list was
    // turned away above.
    audioSource->PlayOneShot(
        waterAudioClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waterAudioClip.size())))]);
}

// Starts a sequence the model has already worked out. An empty one leaves IsAnimating untouched,
// so input is not held up for nothing.
void DotBoard::Play(std::vector<BoardStep> steps) {
    if (steps.empty()) return;
    // Set here and not in the coroutine, so input is blocked from the moment the steps are handed
    // over.
    IsAnimating = true;
    // Sequences may overlap, so they are counted. Whichever finishes last releases the input.
    ++sequences_;
    StartCoroutine(PlaySteps(std::move(steps)));
}

// The steps are taken by value because the coroutine outlives the call that started it.
engine::Routine DotBoard::PlaySteps(std::vector<BoardStep> steps) {
    float owed = 0.f;
    for (const BoardStep& s : steps) {
        Apply(s);
        // Waits are collected until they reach half a frame, about 0.0083 s. Three steps of 0.004
        // s run together and are followed by one wait for 0.012 s.
        owed += s.waitAfter;
        // Steps closer than a frame share it; the waits still add up to the sequence's length.
        if (owed >= 0.5f / 60.f) {
            const float wait = owed;
            owed = 0.f;
            // A wait ends on a frame, so half a frame is taken off to land on the nearest one and
            // not the one after. At 60 frames a second 0.1 s is six frames; asking for five and a
            // half resumes on the sixth.
            co_await engine::WaitForSeconds(wait - 0.5f / 60.f);
        }
    }
    if (--sequences_ == 0) IsAnimating = false;
}

// New water changes which sides of its neighbours are wet, so those that are water pick their
// sprites again.
void DotBoard::RefreshWater(Cell c) {
    if (Tile* t = GetTile(c.x, c.y)) t->UpdateWaterVisual(c);
    for (Cell d : kNeighbours) {
        Tile* n = GetTile(c.x + d.x, c.y + d.y);
        if (n && n->IsWaterFiller()) n->UpdateWaterVisual({c.x + d.x, c.y + d.y});
    }
}

// Carries out one step on the scene. The model has already made the decision, so nothing here
// checks the rules again.
void DotBoard::Apply(const BoardStep& s) {
    MissionManager* missions = MissionManager::Instance.get();
    // Gives null when no object exists for the id. The cases below test for that, and a Clear
    // still counts towards the goals.
    auto dotOf = [this](int id) -> Dot* {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second.get();
    };
    switch (s.kind) {
        case BoardStep::Kind::Clear: {
            Dot* d = dotOf(s.dot);
            // The cell is emptied at once and does not wait for the shrink, so a dot can fall into
            // it in a later step.
            if (d) RemoveDot(d);
            if (missions) missions->AddColor(s.color);
            if (s.broke) {
                if (Tile* t = GetTile(s.cell.x, s.cell.y)) t->ApplyBreak();
                if (missions) missions->AddBreakable();
            }
            if (s.countsWater && missions) missions->FillWaterTile(s.cell.x, s.cell.y);
            if (d) d->RemoveFromBoard();
            // With the id gone, a later step that names this dot finds nothing to move or remove.
            byId.erase(s.dot);
            break;
        }
        case BoardStep::Kind::Break:
            if (Tile* t = GetTile(s.cell.x, s.cell.y)) t->ApplyBreak();
            if (missions) missions->AddBreakable();
            break;
        case BoardStep::Kind::Water:
            // Setup has to come before RefreshWater, because a tile that is not yet water would
            // not be given a water sprite.
            if (Tile* t = GetTile(s.cell.x, s.cell.y)) t->Setup(TileType::WaterFiller);
            if (s.countsWater && missions) missions->FillWaterTile(s.cell.x, s.cell.y);
            RefreshWater(s.cell);
            break;
        // Takes the dot away like Clear but reports nothing to the missions.
        case BoardStep::Kind::Remove:
            if (Dot* d = dotOf(s.dot)) {
                RemoveDot(d);
                d->RemoveFromBoard();
            }
            byId.erase(s.dot);
            break;
        case BoardStep::Kind::Move:
            if (Dot* d = dotOf(s.dot)) {
                // Empties the cell only if this dot is still the one in it. An earlier step may
                // have put another dot there.
                if (GetDot(s.cell.x, s.cell.y) == d)
                    grid_[static_cast<size_t>(s.cell.y * columns + s.cell.x)] = nullptr;
                // The step's start cell is written back into the dot, so MoveToPosition leaves
                // from where the model says the dot was.
                d->Column = s.cell.x;
                d->Row = s.cell.y;
                d->MoveToPosition(s.to.x, s.to.y, true);
                // Enters the dot in its new cell while it is still falling. On its own it would
                // register only on landing, and steps until then would see an empty cell.
                grid_[static_cast<size_t>(s.to.y * columns + s.to.x)] = d;
            }
            break;
        case BoardStep::Kind::Spawn:
            SpawnDot(s);
            break;
        case BoardStep::Kind::Pause:
            break;
    }
}

void DotBoard::SpawnDot(const BoardStep& s) {
    const size_t c = static_cast<size_t>(s.color);
    // The colour is the index into the prefabs. Without a prefab no object is made, and later
    // steps for this id pass without effect.
    if (c >= dotPrefabs.size() || !dotPrefabs[c]) return;
    // Row number rows is one above the top row, so the dot starts just outside the board and drops
    // in.
    const Vector3 above(spacing * static_cast<float>(s.cell.x) - boardOffset_.x,
                        spacing * static_cast<float>(rows) - boardOffset_.y, 0);
    engine::GameObject* go = engine::Instantiate(dotPrefabs[c].get(), above, engine::Quaternion::identity,
                                                 boardParent ? boardParent.get() : transform());
    if (auto* src = go->GetComponent<engine::AudioSource>()) src->Play();
    Dot* dot = go->GetComponent<Dot>();
    dot->id = s.dot;
    // The dot takes its final cell at once, and only the picture travels there.
    dot->Initialize(s.cell.x, s.cell.y, s.color);
    byId[s.dot] = dot;
    // Filled in by Awake when the object was created; the growth from zero ends at this size.
    const Vector3 full = dot->originalScale;
    go->transform()->SetLocalScale(Vector3::zero);
    DO::Move(go->transform(), CalculateWorldPosition(s.cell.x, s.cell.y), 0.3f).SetEase(engine::Ease::OutBounce);
    DO::Scale(go->transform(), full, 0.2f).SetEase(engine::Ease::OutBack);
}

// ---------------------------------------------------------------- DotSelector

void DotSelector::Awake() {
    Instance = this;
    // Adds a line of its own when none was assigned.
    if (!lineRenderer) lineRenderer = gameObject()->AddComponent<engine::LineRenderer>();
    lineRenderer->startWidth = lineWidth;
    lineRenderer->endWidth = lineWidth;
    lineRenderer->useWorldSpace = true;
    lineRenderer->SetPositionCount(0);
    canSelect = true;
    engine::Ref<DotSelector> self = this;
    Invoke("StartSelecting", 0.1f, [self] {
        if (DotSelector* s = self.get()) s->StartSelecting();
    });
}

void DotSelector::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Starts from a clean state. It runs shortly after the scene begins and again on each press, so
// nothing from an earlier drag carries over.
void DotSelector::StartSelecting() {
    selectedDots.clear();
    path_.Clear();
    loopStartIndex = 0;
    isSelecting = true;
    loopCompleted = false;
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

void DotSelector::ResetDots() {
    engine::Log::Info("Resetting dots selection");
    for (const auto& d : selectedDots)
        if (d) d->Deselect();
    selectedDots.clear();
    path_.Clear();
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    // With this off, a button still held does nothing until the next press. The drag is dropped
    // without using a move.
    isSelecting = false;
}

void DotSelector::Update() {
    if (debugMode) canSelect = canSelectBool;
    DotBoard* board = DotBoard::Instance.get();
    if (!canSelect || (board && board->IsAnimating)) return;
    const Vector3 screen = engine::Input::mousePosition();
    // Without a camera the screen position is used as the world position.
    Vector3 world = mainCamera ? mainCamera->ScreenToWorldPoint(screen) : screen;
    world.z = 0;
    // Press, hold and release are handled in this order, so a tap that falls within one frame
    // still starts, picks and ends.
    if (engine::Input::GetMouseButtonDown(0)) StartSelecting();
    if (engine::Input::GetMouseButton(0) && isSelecting) {
        // The pick comes before the drawing, so the line already runs through a dot joined in this
        // frame.
        Pick(world);
        DrawLine(world);
    }
    if (engine::Input::GetMouseButtonUp(0) && isSelecting) EndSelection();
}

void DotSelector::Pick(Vector3 world) {
    Dot* best = nullptr;
    float bestDistance = 1e9f;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({world.x, world.y}, selectionRadius)) {
        Dot* d = c ? c->GetComponent<Dot>() : nullptr;
        if (!d || d->isBeingDestroyed) continue;
        // Squared distances are enough to find the nearest dot and save a root.
        const float dist = (d->transform()->position() - world).sqrMagnitude();
        if (dist < bestDistance) {
            bestDistance = dist;
            best = d;
        }
    }
    // If the nearest dot is falling, nothing is picked. The next nearest is not tried, since the
    // player was not pointing at it.
    if (!best || best->IsFalling) return;
    TryAddDotToSelection(best);
}

// The PathBuilder judges by cell and colour alone, and selectedDots is kept in step with its
// answer. The two have to change together, because the line and the release work from
// selectedDots.
void DotSelector::TryAddDotToSelection(Dot* dot) {
    const auto offer = path_.TryAdd({dot->Column, dot->Row}, dot->Color);
    switch (offer.result) {
        case PathBuilder::Result::Started:
            selectedDots = {dot};
            dot->Select();
            if (lineRenderer) {
                engine::Color c = dot->spriteRenderer ? dot->spriteRenderer->color : DisplayColor(dot->Color);
                c.a = 1;
                lineRenderer->SetStartColor(c);
                lineRenderer->SetEndColor(c);
            }
            kit::Buzz(kit::Haptic::Selection);
            break;
        case PathBuilder::Result::Extended:
            selectedDots.push_back(dot);
            dot->Select();
            kit::Buzz(kit::Haptic::Selection);
            break;
        // The pointer went back along the path: the last dot is let go, and a closed loop is open
        // again.
        case PathBuilder::Result::Backtracked:
            loopCompleted = false;
            if (!selectedDots.empty()) {
                if (selectedDots.back()) selectedDots.back()->Deselect();
                selectedDots.pop_back();
            }
            break;
        // No dot is added, since the closing one is already in the list. Its index is kept so the
        // line can end there.
        case PathBuilder::Result::LoopClosed:
            loopCompleted = true;
            loopStartIndex = path_.loopStartIndex();
            dot->Select();
            kit::Buzz(kit::Burst::Light);
            break;
        case PathBuilder::Result::Ignored:
            return;
    }
    PlaySelection(offer.soundIndex);
}

void DotSelector::PlaySelection(int index) {
    if (!audioSource || dotAudioClips.empty() || index < 0) return;
    // Indices past the last clip repeat it: with five clips, index 7 plays number 4.
    const size_t i = static_cast<size_t>(std::min(index, static_cast<int>(dotAudioClips.size()) - 1));
    if (dotAudioClips[i]) audioSource->PlayOneShot(dotAudioClips[i]);
}

void DotSelector::DrawLine(Vector3 pointer) {
    if (!lineRenderer || selectedDots.empty()) return;
    const int n = static_cast<int>(selectedDots.size());
    // One point more than there are dots. The extra one follows the pointer, or closes the loop.
    lineRenderer->SetPositionCount(n + 1);
    for (int k = 0; k < n; ++k)
        if (Dot* d = selectedDots[static_cast<size_t>(k)].get()) {
            Vector3 p = d->transform()->position();
            p.z = -1;
            lineRenderer->SetPosition(k, p);
        }
    Vector3 last = pointer;
    // With a closed loop the line ends on the dot where the loop began, and no longer on the
    // pointer.
    if (loopCompleted && loopStartIndex < n && selectedDots[static_cast<size_t>(loopStartIndex)])
        last = selectedDots[static_cast<size_t>(loopStartIndex)]->transform()->position();
    last.z = -1;
    lineRenderer->SetPosition(n, last);
}

void DotSelector::EndSelection() {
    DotBoard* board = DotBoard::Instance.get();
    // Two dots make a move, whatever the length of the path. A single dot is let go and costs
    // nothing.
    if (selectedDots.size() >= 2) {
        if (audioSource && !dotCollectedClips.empty()) {
            const auto& clip = dotCollectedClips[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(dotCollectedClips.size())))];
            if (clip) audioSource->PlayOneShot(clip);
        }
        if (board) {
            // A closed loop takes the dots of its colour from the whole board and not just those
            // on the path.
            if (loopCompleted && selectedDots.front()) {
                for (Dot* d : board->GetAllDotsOfColor(selectedDots.front()->Color)) board->AddConnectedDot(d);
                // Path dots on breakables are not in the colour list: they shrink back.
                for (const auto& d : selectedDots)
                    if (d) d->Deselect();
            } else {
                for (const auto& d : selectedDots) board->AddConnectedDot(d.get());
            }
            // This plays the result and raises IsAnimating if there is anything to show. It has
            // already copied the cells out, so the selection can be emptied below.
            board->OnUserRelease();
        }
        kit::Buzz(kit::Burst::Medium);
        if (GameManager* gm = GameManager::Instance.get()) gm->UseMove();
    } else {
        for (const auto& d : selectedDots)
            if (d) d->Deselect();
    }
    // Runs for a finished move and a dropped one alike, so the next press finds no leftovers.
    selectedDots.clear();
    path_.Clear();
    loopCompleted = false;
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    isSelecting = false;
}

// ---------------------------------------------------------------- missions

void MissionManager::Awake() { Instance = this; }

void MissionManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void MissionManager::AddColor(DotColor color) {
    counter.AddColor(color);
    engine::Ref<MissionManager> self = this;
    // The check comes 1.5 s after a dot is counted, which leaves time for clears and falls to be
    // seen before the level is declared won.
    Invoke("CheckCompletion", 1.5f, [self] {
        if (MissionManager* m = self.get()) m->CheckCompletion();
    });
}

void MissionManager::CheckCompletion() {
    if (!AreAllMissionsCompleted()) return;
    engine::Log::Info("All missions completed!");
    if (GameManager* gm = GameManager::Instance.get()) gm->WinLevel();
}

void MissionManager::SkipLevel() {
    if (GameManager* gm = GameManager::Instance.get()) gm->WinLevel();
}

// ---------------------------------------------------------------- the loader

void LevelLoader::Awake() {
    Instance = this;
    IsInitialized = false;
    IsLevelLoaded = false;
    // The level tree is the loader's own object and everything under it.
    boardParent = gameObject()->GetComponentInChildren<DotBoard>(true);
    if (levelCatalog && levelCatalog->LevelCount() > 0) {
        Database::totalLevel = levelCatalog->LevelCount();
        const int stored = Database::levelNumber();
        // Levels count from 1. With twelve in the catalog a stored 0 becomes 1 and a stored 15
        // becomes 12, and the corrected number is saved.
        const int n = std::clamp(stored, 1, levelCatalog->LevelCount());
        if (n != stored) Database::SetLevelNumber(n);
        // A copy, so changes to the running level do not reach the catalog.
        levelData = std::make_shared<LevelData>(*levelCatalog->GetLevel(n));
    } else {
        levelData = legacySceneLevelData;
    }
    if (!levelData) {
        engine::Log::Error("LevelLoader: No level data is assigned.");
        return;
    }
    // Set in Awake because DotBoard::InitializeGrid reads the level's colours from here when Start
    // builds the board.
    CurrentLevelData = levelData;
    if (!boardParent) {
        engine::Log::Error("LevelLoader: DotBoard was not found inside the Pipweave prefab.");
        return;
    }
    dotPrefabs = boardParent->dotPrefabs;
    tilePrefab = boardParent->tilePrefab;
}

void LevelLoader::Start() {
    engine::Log::Info("[LevelLoader] Starting level " + std::to_string(Database::levelNumber()));
    if (levelData) {
        // A negative size counts as zero, so two negative sides cannot multiply into a believable
        // number.
        const size_t cells = static_cast<size_t>(std::max(0, levelData->rows) * std::max(0, levelData->columns));
        // LoadLevel indexes both arrays by cell with no check of its own, so both must fill the
        // board: 6 by 8 needs 48 tiles and 48 dots.
        if (cells == 0 || levelData->tileTypes.size() != cells || levelData->initialDots.size() != cells) {
            engine::Log::Error("LevelLoader: the level's tiles (" + std::to_string(levelData->tileTypes.size()) +
                               ") and dots (" + std::to_string(levelData->initialDots.size()) + ") do not fill its " +
                               std::to_string(levelData->columns) + " by " + std::to_string(levelData->rows) +
                               " board.");
            // IsInitialized says that Start has finished, and IsLevelLoaded whether there is a
            // board to play.
            IsInitialized = true;
            return;
        }
    }
    if (levelData && boardParent && tilePrefab) {
        boardParent->spacing = spacing;
        boardParent->allowedColors = levelData->allowedColors;
        if (MissionManager* m = MissionManager::Instance.get()) {
            // The goals are set and reset before LoadLevel, because building the board already
            // reports the level's water tiles to them.
            m->counter.missionGoals = levelData->missionGoals;
            m->ResetMissions();
        }
        LoadLevel();
        IsLevelLoaded = true;
    }
    IsInitialized = true;
}

void LevelLoader::OnDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
        // Cleared only by the current loader, so one that is replaced does not take its
        // successor's level away.
        CurrentLevelData.reset();
    }
}

float LevelLoader::FitHalfHeight(float spacing, float w, float h, float aspect) {
    const float a = (spacing + h) * 0.5f + 1.f;
    const float b = (spacing + w) / (2.f * aspect) + 1.f;
    return std::max(a, b) + 2.5f;
}

void LevelLoader::LoadLevel() {
    DotBoard* board = boardParent.get();
    engine::Transform* bt = board->transform();
    // Counts down, so the index stays valid whether or not a child leaves the list at once.
    for (int i = bt->childCount(); i-- > 0;) engine::Destroy(bt->GetChild(i)->gameObject());
    const LevelData& l = *levelData;
    // The distance between the centres of the outer cells: six columns span five spacings.
    const float w = spacing * static_cast<float>(l.columns - 1), h = spacing * static_cast<float>(l.rows - 1);
    board->InitializeGrid(l.rows, l.columns, w / 2, h / 2);
    bt->SetPosition(Vector3::zero);
    if (engine::Camera* cam = engine::Camera::main(); cam && cam->orthographic)
        cam->orthographicSize = FitHalfHeight(
            spacing, w, h, static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
    // The rules draw the refill from the game's random source.
    BoardModel model(l, [](int n) { return engine::Random::Range(0, n); });
    // The model is moved into the board, so from here on it is read through board->model().
    board->Adopt(std::move(model));
    MissionManager* missions = MissionManager::Instance.get();
    for (int y = 0; y < l.rows; ++y)
        for (int x = 0; x < l.columns; ++x) {
            const size_t i = static_cast<size_t>(l.IndexOf(x, y));
            const TileType t = l.tileTypes[i];
            const Vector3 p(spacing * static_cast<float>(x) - w / 2, spacing * static_cast<float>(y) - h / 2, 0);
            engine::GameObject* tileObject = engine::Instantiate(tilePrefab.get(), p, engine::Quaternion::identity, bt);
            Tile* tile = tileObject->GetComponent<Tile>();
            tile->Setup(t);
            board->RegisterTile(x, y, tile);
            // An Empty cell has a tile but no dot.
            if (t == TileType::Empty) continue;
            const auto& dot = board->model().DotAt({x, y});
            const size_t c = static_cast<size_t>(l.initialDots[i]);
            if (dot && c < dotPrefabs.size()) {
                engine::GameObject* go = engine::Instantiate(dotPrefabs[c].get(), p, engine::Quaternion::identity, bt);
                Dot* d = go->GetComponent<Dot>();
                // The same id as in the model. Steps name dots by it, so without this link they
                // would find no object.
                d->id = dot->id;
                d->Initialize(x, y, l.initialDots[i]);
                // Initialize registers through DotBoard::Instance; this call names the board being
                // built directly.
                board->RegisterDot(d);
                board->byId[d->id] = d;
            }
            if (t == TileType::WaterFiller && missions) missions->FillWaterTile(x, y);
        }
    // A second pass, because a water tile's shape depends on all its neighbours, and in the first
    // one those to the right and above do not exist yet.
    for (int y = 0; y < l.rows; ++y)
        for (int x = 0; x < l.columns; ++x)
            if (Tile* t = board->GetTile(x, y); t && t->IsWaterFiller()) {
                if (missions) missions->FillWaterTile(x, y);
                t->ShapeWater({x, y});
            }
    if (missions) missions->counter.SyncLegacyTargetsFromMissionGoals();
}

// ---------------------------------------------------------------- the goal displays

void MissionUIManager::Start() {
    engine::Ref<MissionUIManager> self = this;
    // By then LevelLoader::Start has set the goals that Build reads.
    Invoke("Build", 1.4f, [self] {
        if (MissionUIManager* m = self.get()) m->Build();
    });
}

void MissionUIManager::Build() {
    MissionManager* missions = MissionManager::Instance.get();
    if (!missions) return;
    const auto& goals = missions->counter.missionGoals;
    for (size_t g = 0; g < goals.size(); ++g) {
        const MissionGoal& goal = goals[g];
        // Takes the first entry of the goal's type. The colour matters only for CollectColor, so
        // other goals match whatever colour the entry has.
        const MissionUIEntry* entry = nullptr;
        for (const auto& e : uiPrefabs)
            if (e.missionType == goal.type && (goal.type != MissionType::CollectColor || e.color == goal.color)) {
                entry = &e;
                break;
            }
        if (!entry || !entry->prefab) {
            engine::Log::Warning(std::string("No prefab found for mission type: ") + MissionTypeName(goal.type) +
                                 ", color: " + ColorName(goal.color));
            // A goal without a prefab is skipped with a warning, and the others are still shown.
            continue;
        }
        engine::GameObject* a =
            missionUIParent ? engine::Instantiate(entry->prefab.get(), missionUIParent.get()) : nullptr;
        engine::GameObject* b =
            missionInfoUIParent ? engine::Instantiate(entry->prefab.get(), missionInfoUIParent.get()) : nullptr;
        engine::Text* first = a ? a->GetComponentInChildren<engine::Text>() : nullptr;
        engine::Text* second = b ? b->GetComponentInChildren<engine::Text>(true) : nullptr;
        // A goal with no text under the first parent is entered in neither list, so Update shows
        // it nowhere.
        if (!first) continue;
        // The goal is remembered by index and not by address, so it can still be found if the list
        // of goals is stored anew.
        goalToTextMap.emplace_back(static_cast<int>(g), first);
        // May be null when there is no second parent or no text in it; Update skips such entries.
        goalToTextMap2.emplace_back(static_cast<int>(g), second);
    }
}

void MissionUIManager::Update() {
    MissionManager* missions = MissionManager::Instance.get();
    if (!missions) return;
    const auto& goals = missions->counter.missionGoals;
    // Checks the text and the index on each pass, since a display may have been destroyed or the
    // list of goals may have become shorter.
    auto show = [&goals](const std::vector<std::pair<int, engine::Ref<engine::Text>>>& map) {
        for (const auto& [g, text] : map)
            if (text && g < static_cast<int>(goals.size())) {
                const MissionGoal& goal = goals[static_cast<size_t>(g)];
                const std::string s = std::to_string(goal.currentCount) + "/" + std::to_string(goal.count);
                // The text is written only when it differs, so an unchanged count does not touch
                // the display in each frame.
                if (text->text != s) text->text = s;
            }
    };
    show(goalToTextMap);
    show(goalToTextMap2);
}

}  // namespace games::Pipweave
