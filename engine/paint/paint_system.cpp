/*
 * Keeps weak references to changed textures and uploads the ones that are due in late update; a
 * texture leaves the list once nothing is pending and enrols again on its next change. Coverage
 * answers wait in a queue until a later frame starts, where each is checked against its owner and
 * texture before its callback runs. A plain pointer list holds the registered meshes.
 */
#include "engine/paint/paint_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/paint/paintable.h"

namespace engine {

PaintSystem::~PaintSystem() {
    // A texture may outlive this system, and a stale trackedIn_ equal to a later world's address
    // would stop it enrolling there.
    for (auto& weak : tracked_)
        if (auto t = weak.lock()) t->trackedIn_ = nullptr;
}

void PaintSystem::Track(std::weak_ptr<PaintTexture> texture) { tracked_.push_back(std::move(texture)); }

void PaintSystem::OnLateUpdate() {
    if (tracked_.empty()) return;
    double now = Time::unscaledTimeAsDouble();
    // Textures still waiting for their interval stay on the list; uploaded or gone ones leave it.
    size_t keep = 0;
    for (size_t i = 0; i < tracked_.size(); ++i) {
        auto t = tracked_[i].lock();
        if (!t) continue;
        t->ApplyIfDue(now);
        if (t->pendingUpload()) {
            tracked_[keep++] = tracked_[i];
        } else {
            // Forgetting the world lets the texture's next change enrol it again.
            t->trackedIn_ = nullptr;
        }
    }
    tracked_.resize(keep);
}

void PaintSystem::Queue(Answer answer) { answers_.push_back(std::move(answer)); }

bool PaintSystem::Finish(Answer& answer) {
    if (answer.hasOwner && !answer.owner.get()) return false;
    // An expired texture counts as cleared, as does a Clear() since the request.
    auto t = answer.texture.lock();
    answer.result.clearedSince = !t || t->clearCount() != answer.clearCount;
    return true;
}

void PaintSystem::OnFrameStart() { Deliver(false); }
void PaintSystem::DeliverAll() { Deliver(true); }

void PaintSystem::Deliver(bool all) {
    if (answers_.empty()) return;
    int now = static_cast<int>(Time::frameCount());
    std::vector<Answer> ready;
    for (size_t i = 0; i < answers_.size();) {
        // An answer measured in frame 10 goes out in frame 11 at the earliest.
        if (all || answers_[i].result.requestFrame < now) {
            ready.push_back(std::move(answers_[i]));
            answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Callbacks may ask again; those answers wait for the next frame.
    for (auto& a : ready)
        if (Finish(a) && a.onDone) a.onDone(a.result);
}

void PaintSystem::Register(PaintableMesh* mesh) {
    // Removing first moves a repeated registration to the end instead of listing it twice.
    Unregister(mesh);
    paintables_.push_back(mesh);
}

void PaintSystem::Unregister(PaintableMesh* mesh) {
    paintables_.erase(std::remove(paintables_.begin(), paintables_.end(), mesh), paintables_.end());
}

void PaintSystem::OnObjectDestroyed(GameObject* go) {
    paintables_.erase(std::remove_if(paintables_.begin(), paintables_.end(),
                                     [go](PaintableMesh* m) { return m->gameObject() == go; }),
                      paintables_.end());
}

}  // namespace engine
