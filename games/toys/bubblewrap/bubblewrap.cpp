/*
 * Bursts the bubbles of a sheet as a finger presses or slides over them. A burst swaps the
 * bubble's picture, switches off its collider, adds one to the number in the shared counter text
 * and then reports to the sheet. The sheet plays a random sound and, at its limit, restores its
 * bubbles. The disabled collider is the only record that a bubble has burst, and the total lives
 * only in the text, so a refill leaves it running.
 */
#include "games/toys/bubblewrap/bubblewrap.h"

#include <charconv>
#include <string>

#include "engine/core/random.h"
#include "engine/input/input.h"

namespace games::bubblewrap {

using engine::GameObject;
using engine::Log;

void BubbleWrapParent::Burst() {
    if (!popSounds.empty())
        if (auto* s = popSounds[engine::Random::Range(0, static_cast<int>(popSounds.size()))].get()) s->Play();
    // The 131st burst still returns here; the 132nd goes on to refill.
    if (++resetcounter < kRefillAfter) return;
    resetcounter = 0;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* b = t->GetChild(i)->gameObject()->GetComponent<BubbleWrap>()) b->ResetBubble();
}

void BubbleWrap::Awake() {
    if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
    if (!collider) collider = GetComponent<engine::Collider2D>();
    // Remembers the intact look, so the renderer must still show it at this point.
    if (renderer) bubble = renderer->sprite();
}

void BubbleWrap::Start() {
    if (GameObject* text = GameObject::FindWithTag("wrappedbubblestext"))
        wrappedBubbles = text->GetComponent<engine::Text>();
    if (GameObject* sheet = GameObject::FindWithTag("bubblewrapparent"))
        bubbleWrapParent = sheet->GetComponent<BubbleWrapParent>();
}

void BubbleWrap::OnMouseEnter() {
    // Only a finger or a held button sliding over the sheet bursts it; a resting mouse does not.
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) Pop();
}

void BubbleWrap::OnMouseDown() { Pop(); }

void BubbleWrap::Pop() {
    // One touch can both enter and press a bubble; the second call stops here and is not counted.
    if (!collider || !collider->enabled()) return;
    if (renderer && explodedBubble) renderer->SetSprite(explodedBubble);
    collider->SetEnabled(false);
    if (wrappedBubbles) {
        int shown = 0;
        const std::string& text = wrappedBubbles->text;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
        // The whole text must be a number: "12a" stops early and empty text fails to parse, so
        // either restarts the count.
        if (error != std::errc() || end != text.data() + text.size()) {
            Log::Warning("[BubbleWrap] the counter shows '" + text + "', not a number; counting from 0");
            shown = 0;
        }
        wrappedBubbles->text = std::to_string(shown + 1);
    }
    // The sheet's count last: the 132nd burst refills this bubble too.
    if (bubbleWrapParent) bubbleWrapParent->Burst();
}

void BubbleWrap::ResetBubble() {
    if (renderer && bubble) renderer->SetSprite(bubble);
    if (collider) collider->SetEnabled(true);
}

}  // namespace games::bubblewrap
