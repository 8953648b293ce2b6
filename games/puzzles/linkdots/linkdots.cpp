/*
 * Runs a puzzle in which coloured paths are dragged from dot to dot until every dot is linked.
 * GameManager reads the levels through LevelManager, builds a grid of Dots and gives each start
 * dot a Connector, which holds plain pointers to the dots. A press picks the Connector whose head
 * was hit or cuts a path back; drags then go to that Connector, which asks the manager for the
 * nearest dot and moves its head there. After each step the manager checks all dots and, once they
 * are linked, shows the way to the next level.
 */
#include "games/puzzles/linkdots/linkdots.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "games/common/level_progression.h"
#include "games/puzzles/linkdots/linkdots_solver.h"
#include "shell/game_api.h"

namespace games::CTemplate {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace fmt = engine::fmt;

engine::Ref<LevelManager> LevelManager::instance;
engine::Ref<GameManager> GameManager::instance;

namespace {

// Players' progress is stored under this key; another name would start everyone again at the first
// level.
constexpr std::string_view kLevelKey = "currentLevel";

engine::Image* ImageOf(GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }
// Skips an empty reference, so the code below can show and hide parts that a prefab lacks.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

kit::LevelProgression Progress(int levels) {
    return kit::LevelProgression({.key = std::string(kLevelKey),
                                  .levelCount = std::max(1, levels),
                                  .storedPastLast = kit::StoredPastLast::StartsOver});
}

}  // namespace

// ---------------------------------------------------------------- the level store

void LevelManager::Start() {
    // GameManager::Start calls GetAllLevels itself and does not read this copy, so it does not
    // matter which of the two starts first.
    if (auto levels = GetAllLevels()) m_Levels = std::move(*levels);
}

void LevelManager::OnDestroy() {
    // Cleared only if it still points here, so a late destruction does not wipe out a newer
    // instance.
    if (instance.get() == this) instance = nullptr;
}

std::optional<std::vector<Level>> LevelManager::GetAllLevels() const {
    // No level file is an empty list, while unreadable text is nullopt; GameManager::Start logs
    // the two cases differently.
    if (!hasLevelFile) return std::vector<Level>{};
    LevelTextRead read = ReadLevelText(m_LevelFile);
    if (!read.ok()) {
        engine::Log::Error("[LevelManager] the level text cannot be read: " + read.error);
        return std::nullopt;
    }
    return std::move(read.levels);
}

// ---------------------------------------------------------------- a dot

Dot::Dot(GameObject* object) : dot(object) {
    // One slot, for one pass of a path; SetAsMulti makes it two.
    m_CurrentColors.assign(1, Color::white);
    m_CurrentLinkedDots.assign(1, nullptr);
    engine::Transform* parts =
        object && object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
    if (parts) {
        for (int i = 0; i < parts->childCount(); ++i) {
            GameObject* child = parts->GetChild(i)->gameObject();
            const std::string& name = child->name;
            // Parts are recognized by a word within their names, so those names are a contract
            // with the prefab. A part that is not found stays null and is skipped wherever it is
            // used.
            auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
            if (has("Sprite")) {
                Sprite = child;
                for (int k = 0; k < child->transform()->childCount(); ++k)
                    if (child->transform()->GetChild(k)->gameObject()->name.find("Multi") != std::string::npos)
                        Multi = child->transform()->GetChild(k)->gameObject();
            }
            if (has("Fade")) Fade = child;
            if (has("Portal")) Portal = child;
            if (has("Ring")) Ring = child;
            if (has("Lines")) {
                Line = child;
                for (int k = 0; k < child->transform()->childCount(); ++k)
                    Lines.push_back(child->transform()->GetChild(k)->gameObject());
            }
            if (has("tempLine")) tempLine = child->transform();
        }
    }
    // Read once here, so LoadLevel has to size the object before it constructs the Dot.
    const float s = object && object->GetComponent<engine::RectTransform>()
                        ? object->GetComponent<engine::RectTransform>()->sizeDelta().x
                        : 0.f;
    for (const auto& line : Lines) {
        line->SetActive(false);
        if (line->transform()->childCount() == 0) continue;
        if (auto* bar = line->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>()) {
            // The bar starts at the line's origin and points up, one dot size long: for s = 200 it
            // is 20 by 200 with its position raised by 100. RotateLine counts on that upward rest
            // direction.
            bar->SetAnchoredPosition({0, s / 2});
            bar->SetSizeDelta({s / 10, s});
        }
    }
    m_CircleEnabled = engine::Resources::Load<engine::Sprite>("Sprites/Hexa");
    m_CircleRing = engine::Resources::Load<engine::Sprite>("Sprites/hexaRing");
    m_CircleDisabled = engine::Resources::Load<engine::Sprite>("Sprites/Circle-Disable");
    if (Sprite) {
        activeScale = Sprite->transform()->localScale();
        inactiveScale = activeScale / 1.25f;
    }
    // Serves as the reset to an unvisited look: the pass count stays at 0, the extra parts are
    // hidden and the colour is white.
    DisconnectDot();
}

Vector2 Dot::localPosition() const {
    if (!dot) return {};
    const Vector3 p = dot->transform()->localPosition();
    return {p.x, p.y};
}

void Dot::ShowSprite() {
    // The ring stands for a dot with a further pass to come. On a double dot, m_CurIndex 0 gives 1
    // < 2 and the ring, and m_CurIndex 1 gives the full sprite.
    if (auto* image = ImageOf(Sprite.get()))
        image->sprite = !active ? m_CircleDisabled : (m_CurIndex + 1 < m_MultiIndex ? m_CircleRing : m_CircleEnabled);
}

// Called when a head arrives on the dot. It fills the slot at m_CurIndex and then counts up, so
// afterwards the latest pass is m_CurIndex - 1, which LinkDot and SetLineColor rely on. A double
// dot is entered at 0 and 1, so it does not become linked here but when the path leaves it for the
// second time.
void Dot::ConnectDot(Color colour) {
    if (m_CurIndex >= Slots()) {
        // Every pass the dot can hold is taken; counting on would write past its slots.
        engine::Log::Warning("[Dot] a path entered a dot whose passes are all taken; ignored");
        return;
    }
    m_CurrentColors[static_cast<size_t>(m_CurIndex)] = colour;
    Show(Ring, true);
    if (auto* image = ImageOf(Sprite.get()))
        image->sprite = m_CurIndex + 1 < m_MultiIndex ? m_CircleRing : m_CircleEnabled;
    SetColor(colour);
    if (m_CurIndex == m_MultiIndex) linked = true;
    ++m_CurIndex;
}

// Called on the dot being left, after its ConnectDot, so p is the pass just used. The stored next
// dot later tells IsClicked and ResetPosition which pass belongs to which stretch of a path. The
// line takes its colour from the slot and not from the first argument.
void Dot::LinkDot(Color, Dot* next) {
    Show(Ring, false);
    const int p = m_CurIndex - 1;
    if (p >= 0 && p < Slots()) m_CurrentLinkedDots[static_cast<size_t>(p)] = next ? next->dot.get() : nullptr;
    if (p >= 0 && p < static_cast<int>(Lines.size())) Show(Lines[static_cast<size_t>(p)], true);
    const size_t aim = static_cast<size_t>(std::max(p, 0));
    if (aim < Lines.size()) RotateLine(Lines[aim].get(), next ? next->dot.get() : nullptr);
    if (p >= 0 && p < Slots()) SetLineColor(m_CurrentColors[static_cast<size_t>(p)]);
    if (m_CurIndex == m_MultiIndex) {
        linked = true;
        Show(Multi, false);
    }
}

// Gives back the latest pass. After the decrement m_CurIndex is the freed slot, so its line is
// hidden and the dot takes the colour of the pass before it: going from 2 to 1 hides Lines[1] and
// shows colour 0. With no pass left the dot is white.
void Dot::DisconnectDot() {
    if (m_CurIndex > 0) --m_CurIndex;
    Show(Ring, false);
    Show(Fade, false);
    Show(Multi, multiConnector);
    linked = false;
    if (m_CurIndex < static_cast<int>(Lines.size())) Show(Lines[static_cast<size_t>(m_CurIndex)], false);
    if (auto* image = ImageOf(Sprite.get())) image->sprite = m_CircleRing;
    SetColor(m_CurIndex >= 1 ? m_CurrentColors[static_cast<size_t>(m_CurIndex - 1)] : Color::white);
}

// Both slots start afresh, and DisconnectDot then gives back a pass taken earlier and shows the
// Multi mark.
void Dot::SetAsMulti() {
    m_MultiIndex = 2;
    m_CurrentColors.assign(2, Color::white);
    m_CurrentLinkedDots.assign(2, nullptr);
    multiConnector = true;
    DisconnectDot();
}

// Sets one direction only; LoadLevel calls it on both ends.
void Dot::SetAsPortal(Dot* partner) {
    Show(Portal, true);
    endOfPortal = partner;
    portal = true;
    DisconnectDot();
}

// Changes the look and the flag but not linked, which LoadLevel sets separately for dots that take
// no part.
void Dot::SetActive(bool on) {
    active = on;
    ShowSprite();
    if (Sprite) Sprite->transform()->SetLocalScale(on ? activeScale : inactiveScale);
}

void Dot::SetColor(Color colour) {
    if (Ring && Ring->transform()->childCount() > 0)
        if (auto* image = ImageOf(Ring->transform()->GetChild(0)->gameObject())) image->color = colour;
    if (auto* image = ImageOf(Sprite.get())) image->color = colour;
    if (auto* image = ImageOf(Multi.get())) image->color = colour;
}

void Dot::SetLineColor(Color colour) {
    const size_t at = static_cast<size_t>(std::max(m_CurIndex - 1, 0));
    if (at >= Lines.size() || Lines[at]->transform()->childCount() == 0) return;
    if (auto* image = ImageOf(Lines[at]->transform()->GetChild(0)->gameObject())) image->color = colour;
}

void Dot::RotateLine(GameObject* line, GameObject* linkedObject) {
    if (!line || !linkedObject || !tempLine) return;
    // World positions, because LoadLevel moves the lines under another parent than the dots.
    const Vector3 from = tempLine->position(), to = linkedObject->transform()->position();
    const Vector3 d = to - from;
    // Two points in the same place give no direction, so the line keeps its old angle.
    if (d.sqrMagnitude() < 1e-10f) return;
    // The bar points up when unrotated, hence the 90 degrees taken off: a dot to the right has
    // angle 0 and turns the bar by -90, a dot straight above leaves it at 0.
    const float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90.f;
    line->transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
}

// ---------------------------------------------------------------- a path

Connector::Connector(Dot* start, Color colour, GameManager* manager)
    : m_ConnectorDot(start), m_DotsColor(colour), m_GameManagerInstance(manager) {
    // The start dot is the first head and takes its pass at once. m_Dots begins empty: it lists
    // the dots the path has left, in order, and the head is kept apart in m_ConnectorDot.
    if (start) start->ConnectDot(colour);
}

// True when the head of another path stands on the dot, which bars this path from entering it.
bool Connector::isConnector(const Dot* dot) const {
    if (!m_GameManagerInstance) return false;
    for (const auto& other : m_GameManagerInstance->m_Connectors)
        if (other.get() != this && other->m_ConnectorDot == dot) return true;
    return false;
}

// Returns true just for a press within half a pitch of the head, which starts a drag. A press on a
// dot further back may shorten the path but still returns false, so the manager goes on asking the
// other paths.
bool Connector::IsClicked(Vector2 p) {
    const float r = m_GameManagerInstance->m_CurRadiusXY;
    const Vector2 c = m_ConnectorDot->localPosition();
    m_DotPosition = c;
    MouseCanvasPosition = p;
    Distance = (c - p).magnitude();
    const float h = 0.5f * r;
    if (Distance < h) return true;
    for (size_t i = 0; i < m_Dots.size(); ++i) {
        Dot* dot = m_Dots[i];
        if ((p - dot->localPosition()).magnitude() >= h) continue;
        if (!dot->isMultiConnector()) {
            // The pressed dot becomes the head again. The list is then no longer than i, so the
            // loop ends by itself.
            ResetPosition(static_cast<int>(i));
            continue;
        }
        if (i + 1 == m_Dots.size()) {
            // The double dot was the last one left, and its second pass leads to the head, so that
            // pass is undone. For i = 0 the index is -1, which ResetPosition ignores.
            if (dot->Slots() > 1 && dot->m_CurrentLinkedDots[1].get() == m_ConnectorDot->GetDotObject()) {
                ResetPosition(static_cast<int>(i) - 1);
                break;
            }
            continue;
        }
        // Two passes may belong to different paths or to two visits by one. The path is cut here
        // only if the dot's latest pass leads to a dot further along this same path.
        const int latest = dot->m_CurIndex - 1;
        bool later = false;
        for (size_t j = i; j < m_Dots.size() && latest >= 0 && latest < dot->Slots(); ++j)
            if (m_Dots[j] != dot &&
                dot->m_CurrentLinkedDots[static_cast<size_t>(latest)].get() == m_Dots[j]->GetDotObject())
                later = true;
        if (later) {
            ResetPosition(static_cast<int>(i) - 1);
            break;
        }
    }
    return false;
}

void Connector::OnDrag(Vector2 p) {
    const float r = m_GameManagerInstance->m_CurRadiusXY;
    const Vector2 c = m_ConnectorDot->localPosition();
    m_DotPosition = c;
    MouseCanvasPosition = p;
    Distance = (c - p).magnitude();
    // The finger must be clearly off the head but not far beyond the next dot: with a pitch of
    // 100, distances from 75 to 150 count.
    if (Distance < 0.75f * r || Distance > 1.5f * r) return;
    Dot* n = m_GameManagerInstance->GetNearestDot(c, p, Distance);
    if (n && !isConnector(n)) ConnectDot(n);
}

// Moves the head to n, or takes one step back when n is the dot the path has just left. Other
// linked dots, inactive dots and portals with an occupied far end leave the path as it is.
void Connector::ConnectDot(Dot* n) {
    if (n->isLinked()) {
        if (!m_Dots.empty() && m_Dots.back() == n) ResetPosition(static_cast<int>(m_Dots.size()) - 1);
        return;
    }
    if (!n->isActive()) return;
    // A double dot with a pass still free is not linked yet, so stepping back onto it needs this
    // test of its own.
    if (!m_Dots.empty() && m_Dots.back() == n && n->isMultiConnector()) {
        ResetPosition(static_cast<int>(m_Dots.size()) - 1);
        return;
    }
    // A portal whose far end is covered, or is another path's head, has nowhere to put the head.
    if (n->isPortal() && (!n->endOfPortal || n->endOfPortal->isLinked() || isConnector(n->endOfPortal))) return;
    GameManager* gm = m_GameManagerInstance;
    Dot* old = m_ConnectorDot;
    // Switched off here and on again for the new head at the end, so that the Fade object is
    // enabled anew even if it was still showing.
    Show(n->Fade, false);
    // Has to come before the head moves on: it closes the pass that old took when the head arrived
    // there.
    old->LinkDot(m_DotsColor, n);
    if (auto* trigger = n->dot ? n->dot->GetComponent<engine::EventTrigger>() : nullptr) {
        // Drops the listener that an earlier visit left on this dot before the new one is added.
        if (!trigger->triggers.empty()) trigger->triggers.erase(trigger->triggers.begin());
        const int k = m_Index;
        engine::Ref<GameManager> ref = gm;
        Connector* self = this;
        // A level change drops the connectors, so self is compared with the manager's present ones
        // and used only when found among them.
        trigger->AddListener(engine::EventTriggerType::PointerDown, [ref, self, k](engine::BaseEventData*) {
            GameManager* m = ref.get();
            if (!m) return;
            for (const auto& c : m->m_Connectors)
                if (c.get() == self) self->ResetPosition(k);
        });
    }
    m_Dots.push_back(old);
    // The path enters n and comes out at its partner, and both take a pass. Going from A into
    // portal P with partner Q leaves m_Dots as A, P and the head on Q; no line is drawn from P to
    // Q because P gets no LinkDot.
    if (n->isPortal()) {
        n->ConnectDot(m_DotsColor);
        Show(n->Ring, false);
        Show(old->Ring, false);
        m_ConnectorDot = n->endOfPortal;
        m_ConnectorDot->ConnectDot(m_DotsColor);
        m_Dots.push_back(n);
    } else {
        m_ConnectorDot = n;
        n->ConnectDot(m_DotsColor);
    }
    Show(m_ConnectorDot->Fade, true);
    if (gm->tapSound) gm->tapSound->Play();
    // Checked last, when the new head has taken its pass.
    if (gm->IsConnectionCompleted()) gm->CompletionEffects();
    ++m_Index;
}

// Cuts the path back until the dot at k is the head again. An index outside the list is ignored,
// which callers rely on when they pass i - 1 for the first dot.
void Connector::ResetPosition(int k) {
    if (k < 0 || k >= static_cast<int>(m_Dots.size())) return;
    while (k > 0 && m_Dots[static_cast<size_t>(k)]->isPortal()) --k;
    // Portals have been stepped over by now, so with A, P, Q, B and k = 2 the head returns to A. K
    // is fetched before the loop because the loop removes it from the list.
    Dot* K = m_Dots[static_cast<size_t>(k)];
    m_ConnectorDot->DisconnectDot();
    // The latest single dot undone so far, that is, the one that followed the dot now being looked
    // at; while it is null the old head stands in.
    Dot* R = nullptr;
    while (static_cast<int>(m_Dots.size()) > k) {
        Dot* L = m_Dots.back();
        bool shifted = false;
        if (L->isMultiConnector()) {
            const Dot* after = R ? R : m_ConnectorDot;
            // The stretch being undone used the double dot's first pass while its second is still
            // in use. DisconnectDot frees the last slot, so the surviving pass is moved down to
            // slot 0 first.
            if (L->m_CurIndex >= 2 && L->Slots() >= 2 && L->m_CurrentLinkedDots[0].get() == after->GetDotObject()) {
                L->m_CurrentColors[0] = L->m_CurrentColors[1];
                L->m_CurrentLinkedDots[0] = L->m_CurrentLinkedDots[1];
                L->m_CurrentLinkedDots[1] = nullptr;
                shifted = true;
            }
        } else {
            R = L;
        }
        L->DisconnectDot();
        if (shifted && L->Lines.size() >= 2) {
            Show(L->Lines[0], false);
            // The pass that stays keeps its line, once it has one: a head still on the dot has none yet.
            Show(L->Lines[1], L->m_CurrentLinkedDots[0] != nullptr);
        } else if (L->isMultiConnector() && L->m_CurIndex == 0 && L->Lines.size() >= 2) {
            // After an earlier shift the remaining pass was drawn by Lines[1] though it sat in
            // slot 0. DisconnectDot hides just Lines[0] then, so the other line is hidden here.
            Show(L->Lines[1], false);
        }
        m_Dots.pop_back();
    }
    m_ConnectorDot = K;
    // The loop took K's pass away along with the rest, so K takes it again as the head.
    K->ConnectDot(m_DotsColor);
}

// ---------------------------------------------------------------- the manager

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The result is used as the distance between neighbouring dots. A canvas 1080 wide with m_DotsXY =
// 6 gives 180, less 5 percent 171, unless the maximum is reached first.
void GameManager::SetRadius() {
    const float width = m_Canvas ? m_Canvas->rect().width : 1080.f;
    const float a = width / static_cast<float>(std::max(1, m_DotsXY));
    m_CurRadiusXY = a < m_MaxRadiusXY ? a - a * 5.f / 100.f : m_MaxRadiusXY;
}

void GameManager::Start() {
    myDots.clear();
    SetRadius();
    auto* store = GetComponent<LevelManager>();
    std::optional<std::vector<Level>> levels = store ? store->GetAllLevels() : std::nullopt;
    if (!levels) {
        engine::Log::Error("[GameManager] no levels to show");
        return;
    }
    m_Levels = std::move(*levels);
    if (m_Levels.empty()) {
        engine::Log::Error("[GameManager] the level text holds no level");
        return;
    }
    // A stored level that is no level of this text (a text that shrank, a damaged value) starts the
    // player again at the first, and is stored so.
    m_CurLevel = Progress(static_cast<int>(m_Levels.size())).Mend();
    ShowLevel(m_CurLevel);
    // The listeners sit on the overlay and not on the board, so they are added once and serve
    // every later level.
    if (auto* trigger = m_GridOverlay ? m_GridOverlay->GetComponent<engine::EventTrigger>() : nullptr) {
        engine::Ref<GameManager> ref = this;
        trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::BaseEventData* data) {
            auto* pointer = dynamic_cast<engine::PointerEventData*>(data);
            if (auto* m = ref.get(); m && pointer) m->OnPointerDown(pointer->position);
        });
        trigger->AddListener(engine::EventTriggerType::Drag, [ref](engine::BaseEventData* data) {
            auto* pointer = dynamic_cast<engine::PointerEventData*>(data);
            if (auto* m = ref.get(); m && pointer) m->OnPointerDrag(pointer->position);
        });
    }
}

void GameManager::ShowLevel(int index) {
    if (index < 0 || index >= static_cast<int>(m_Levels.size())) return;
    const std::string why = CheckLevel(m_Levels[static_cast<size_t>(index)], static_cast<int>(BGs.size()));
    if (!why.empty()) {
        // A level the board cannot hold is skipped over by the next-level button.
        engine::Log::Error("[GameManager] level " + fmt::Int(index + 1) + " cannot be shown: " + why);
        // An empty level still clears the old board, since LoadLevel returns only after its
        // clean-up.
        LoadLevel(Level{});
        Show(nextLevelBtn, true);
        return;
    }
    LoadLevel(m_Levels[static_cast<size_t>(index)]);
}

// Null for an index outside the grid, so LoadLevel passes over such entries in a level's lists.
Dot* GameManager::DotAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Dots.size())) return nullptr;
    return m_Dots[static_cast<size_t>(index)].get();
}

void GameManager::LoadLevel(const Level& level) {
    // Connectors go before the dots they point to.
    m_Connectors.clear();
    m_Dots.clear();
    myDots.clear();
    m_Index = 0;
    for (engine::Transform* parent : {m_GridParent.get(), m_LinesParent.get()}) {
        if (!parent) continue;
        // DestroyImmediate takes the child away at once; with a deferred destruction childCount
        // would not fall and the loop would not end. The lines' parent needs its own pass because
        // the lines no longer hang under their dots.
        while (parent->childCount() > 0)
            engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
    }
    // A call still waiting from the previous level would stretch the new level's lines too early.
    CancelInvoke("LengthenLines");
    m_OffsetYAxis = level.SetOffset;
    for (const auto& bg : BGs)
        if (bg) bg->SetEnabled(false);
    if (level.BGIndex >= 0 && level.BGIndex < static_cast<int>(BGs.size()) && BGs[static_cast<size_t>(level.BGIndex)])
        BGs[static_cast<size_t>(level.BGIndex)]->SetEnabled(true);
    if (level.dotsXY.size() < 2 || !m_DotPrefab || !m_GridParent) return;
    const int cols = level.Columns(), rows = level.Rows();
    const float r = m_CurRadiusXY;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            GameObject* go = engine::Instantiate(m_DotPrefab.get(), m_GridParent.get());
            // Dots are numbered column by column, and the level's lists use the same numbers: with
            // 5 rows, column 2, row 3 is dot 13.
            go->name = "Dot" + fmt::Int(i * rows + j);
            go->SetActive(true);
            auto* rt = go->GetComponent<engine::RectTransform>();
            // Centres the grid on its parent: four columns at a pitch of 100 stand at -150, -50,
            // 50 and 150.
            rt->SetAnchoredPosition({r * (static_cast<float>(i) + 0.5f) - r * static_cast<float>(cols) / 2,
                                     r * (static_cast<float>(j) + 0.5f) - r * static_cast<float>(rows) / 2});
            rt->SetSizeDelta({r, r});
            go->AddComponent<engine::EventTrigger>();
            myDots.push_back(go);
            auto dot = std::make_shared<Dot>(go);
            // Done after the Dot has collected its lines, which it finds as children of the
            // prefab. The second argument keeps their place on the screen.
            if (dot->Line && m_LinesParent) dot->Line->transform()->SetParent(m_LinesParent.get(), true);
            m_Dots.push_back(std::move(dot));
        }
    for (size_t k = 0; k < level.connectorsXY.size() && k < level.colorsXY.size(); ++k)
        if (Dot* start = DotAt(level.connectorsXY[k]))
            m_Connectors.push_back(std::make_shared<Connector>(start, level.colorsXY[k], this));
    for (int d : level.multiConnectorsXY)
        if (Dot* dot = DotAt(d)) dot->SetAsMulti();
    for (const IntPair& p : level.portalsXY) {
        Dot *a = DotAt(p.x), *b = DotAt(p.y);
        if (!a || !b) continue;
        a->SetAsPortal(b);
        b->SetAsPortal(a);
    }
    // Comes after the double dots and portals, because their set-up ends in DisconnectDot, which
    // would clear linked again. Being linked, these dots do not hold up completion and no path can
    // enter them.
    for (int d : level.disabledDotsXY)
        if (Dot* dot = DotAt(d)) {
            dot->SetActive(false);
            dot->linked = true;
        }
    for (int d : level.removedDotsXY)
        if (Dot* dot = DotAt(d)) {
            dot->SetActive(false);
            dot->linked = true;
            // The dot is hidden but keeps its place in m_Dots, so the numbers of the others stay
            // right.
            dot->dot->SetActive(false);
        }
    m_GradientTopColor = level.m_Top;
    m_GradientBottomColor = level.m_Bottom;
    Invoke("LengthenLines", kLineLengthenDelay, [this] {
        if (!linesParent) return;
        engine::Transform* groups = linesParent->transform();
        for (int g = 0; g < groups->childCount(); ++g) {
            engine::Transform* group = groups->GetChild(g);
            // Scaling y stretches each bar along its own direction, from 100 to 130 for a pitch of
            // 100.
            for (int l = 0; l < group->childCount(); ++l) group->GetChild(l)->SetLocalScale({1, 1.3f, 1});
        }
    });
}

void GameManager::Update() {
    if (m_LevelText) m_LevelText->text = shell::LocalizeText("Level") + " : " + fmt::Int(m_CurLevel + 1);
}

bool GameManager::IsConnectionCompleted() {
    allLinked = true;
    for (const auto& dot : m_Dots) {
        if (!dot->isLinked()) {
            allLinked = false;
            return false;
        }
        engine::Log::Info("Flag: True");
    }
    return true;
}

void GameManager::CompletionEffects() {
    ++completions;
    for (const auto& go : myDots) {
        if (!go || go->transform()->childCount() == 0) continue;
        engine::Transform* parts = go->transform()->GetChild(0);
        // This part is found by its position among the children, so their order in the prefab
        // matters here.
        if (parts->childCount() > 2) parts->GetChild(2)->gameObject()->SetActive(false);
    }
    Show(nextLevelBtn, true);
    if (endingParticles)
        if (auto* burst = endingParticles->GetComponent<HexBurst>()) burst->Play();
    if (tapToNext)
        engine::DO::Scale(tapToNext->transform(), Vector3(0.07f, 0.07f, 1), 0.5f).SetEase(engine::Ease::Linear);
    // Empties only this list of references; the dots stay on the board and in m_Dots until
    // LoadLevel.
    myDots.clear();
    if (completeSound) completeSound->Play();
}

void GameManager::GoToNextLevelWithDelay() {
    // One step at a time: a second press while the first waits would skip a level.
    if (IsInvoking("GoToNextLevel")) return;
    Invoke("GoToNextLevel", kNextLevelDelay, [this] { GoToNextLevel(); });
}

void GameManager::GoToNextLevel() {
    if (m_Levels.empty()) return;
    const int count = static_cast<int>(m_Levels.size());
    kit::LevelProgression progress = Progress(count);
    int n = progress.Index() + 1;
    // Past the last level the player gets random ones: with 10 levels, index 9 leads to 10, which
    // is replaced by a draw.
    if (n >= count) n = engine::Random::Range(0, count);
    // Stored before the level is shown, so a level that cannot be shown still counts as reached
    // and the next press goes on from it.
    progress.Set(n);
    m_CurLevel = n;
    Show(nextLevelBtn, false);
    if (tapToNext) tapToNext->transform()->SetLocalScale(Vector3::zero);
    ShowLevel(m_CurLevel);
}

// Finds the dot to step to, given the head at c, the finger at p and their distance d. Distances
// are normally measured from the head; with m_OffsetYAxis and the finger within T of it they are
// measured from the finger.
Dot* GameManager::GetNearestDot(Vector2 c, Vector2 p, float d) const {
    const float r = m_CurRadiusXY;
    // A dot must be nearer than this to count. With r = 100 and d = 80 the limit is 130, which
    // admits a neighbour at 100 but not a diagonal one at 141.
    float b = 0.5f * r + d;
    const float T = r + r / static_cast<float>(std::max(1, m_DotsXY));
    const float eps = 1e-4f * std::max(r, 1.f);
    Dot* best = nullptr;
    for (const auto& dot : m_Dots) {
        const Vector2 at = dot->localPosition();
        if ((at - c).sqrMagnitude() < 1e-10f) continue;
        const float m = m_OffsetYAxis && (c - p).magnitude() <= T ? (p - at).magnitude() : (c - at).magnitude();
        // Dots one pitch away are equally near even when their float positions differ in the last
        // bits; without the margin a rounding error, not the finger, would pick the neighbour.
        if (m < b - eps) {
            best = dot.get();
            b = m;
        } else if (std::fabs(m - b) <= eps && !m_OffsetYAxis && best &&
                   (best->localPosition() - c).sqrMagnitude() >= 1e-10f &&
                   (best->localPosition() - p).magnitude() > (at - p).magnitude()) {
            // Of dots equally near the head, the one closer to the finger wins: with the finger 80
            // to the right, the right neighbour is 20 away and the upper one 128. The limit b is
            // left as it was, so small differences do not add up.
            best = dot.get();
        }
    }
    return best;
}

// Converts into the grid parent's local space, the one Dot::localPosition uses. Without a grid, or
// if the conversion fails, the result is the zero point.
Vector2 GameManager::CanvasPosition(Vector2 screen) const {
    Vector2 local;
    auto* grid = m_GridParent ? m_GridParent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!grid || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(grid, screen, nullptr, local))
        return {};
    return local;
}

void GameManager::OnPointerDown(Vector2 screen) {
    const Vector2 p = CanvasPosition(screen);
    for (size_t i = 0; i < m_Connectors.size(); ++i)
        if (m_Connectors[i]->IsClicked(p)) {
            // Counted from 1, so that 0 can mean that no path is held and OnPointerDrag does
            // nothing.
            m_Index = static_cast<int>(i) + 1;
            return;
        }
    m_Index = 0;
}

void GameManager::OnPointerDrag(Vector2 screen) {
    if (m_Index <= 0 || m_Index > static_cast<int>(m_Connectors.size())) return;
    m_Connectors[static_cast<size_t>(m_Index - 1)]->OnDrag(CanvasPosition(screen));
}

// ---------------------------------------------------------------- the head's ripple

void FadePulse::OnEnable() {
    t_ = 0.f;
    // Applies the starting size and opacity at once, so the ripple does not appear for a frame as
    // it last ended.
    Update();
}

void FadePulse::Update() {
    if (t_ > seconds) return;
    const float k = std::clamp(t_ / seconds, 0.f, 1.f);
    transform()->SetLocalScale(Vector3::one * (from + (to - from) * k));
    // Fades quickly at first: halfway through, the opacity is 0.9 * 0.25 = 0.225.
    if (auto* image = GetComponent<engine::Image>()) image->color.a = 0.9f * (1.f - k) * (1.f - k);
    t_ += engine::Time::deltaTime();
}

// ---------------------------------------------------------------- the burst

void HexBurst::Play() {
    t_ = 0.f;
    flights_.clear();
    for (size_t i = 0; i < flakes.size(); ++i) {
        const float a = engine::Random::Range(0.f, 2.f * engine::Mathf::PI);
        const float speed = engine::Random::Range(500.f, 1300.f);
        // Added even for a flake that is missing, so that flights_ and flakes keep matching
        // indices. The extra 300 throws the burst upward.
        flights_.push_back({{std::cos(a) * speed, std::sin(a) * speed + 300.f}, engine::Random::Range(-360.f, 360.f)});
        engine::Image* flake = flakes[i].get();
        if (!flake) continue;
        flake->gameObject()->SetActive(true);
        flake->rectTransform()->SetAnchoredPosition({0, 0});
        if (!colours.empty()) flake->color = colours[i % colours.size()];
    }
}

void HexBurst::Update() {
    if (t_ >= duration) return;
    const float dt = engine::Time::deltaTime();
    t_ += dt;
    // The frame that reaches the end hides the flakes; later frames return at the top.
    const bool over = t_ >= duration;
    for (size_t i = 0; i < flakes.size() && i < flights_.size(); ++i) {
        engine::Image* flake = flakes[i].get();
        if (!flake) continue;
        if (over) {
            flake->gameObject()->SetActive(false);
            continue;
        }
        Flight& f = flights_[i];
        f.velocity.y -= 1400.f * dt;
        // Slows the flakes in step with the frame time: at 0.02 s a frame keeps 0.984 of the
        // speed.
        f.velocity = f.velocity * (1.f - 0.8f * dt);
        auto* rt = flake->rectTransform();
        rt->SetAnchoredPosition(rt->anchoredPosition() + f.velocity * dt);
        rt->SetLocalRotation(engine::Quaternion::Euler(0, 0, f.spin * t_));
        Color c = flake->color;
        // Full opacity lasts for the first third of the duration, where 1.5 * (1 - 1/3) = 1, and
        // then falls evenly to 0.
        c.a = std::clamp(1.5f * (1.f - t_ / duration), 0.f, 1.f);
        flake->color = c;
    }
}

}  // namespace games::CTemplate
