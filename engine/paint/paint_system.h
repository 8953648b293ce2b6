#pragma once
// The painting layer's part of the frame loop: uploads paint textures whose apply interval is due
// (after LateUpdate, before rendering), delivers CPU coverage answers at the start of a later frame,
// and keeps the world's registry of enabled paintable meshes. Created on first use; game code does
// not call it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/paint/paint_texture.h"

namespace engine {

class PaintableMesh;

class PaintSystem : public WorldSystem {
public:
    ~PaintSystem() override;
    void OnFrameStart() override;
    void OnLateUpdate() override;
    void OnObjectDestroyed(GameObject* go) override;
    int order() const override { return 900; }

    void Track(std::weak_ptr<PaintTexture> texture);

    // An answer measured now and handed over on a later frame.
    struct Answer {
        CoverageResult result;
        std::weak_ptr<PaintTexture> texture;
        uint64_t clearCount = 0;
        Ref<Object> owner;
        bool hasOwner = false;
        std::function<void(const CoverageResult&)> onDone;
    };
    void Queue(Answer answer);
    // Hands over every waiting answer now (tests that run no frames).
    void DeliverAll();
    // Fills in clearedSince and checks the owner; false when the answer must be dropped.
    static bool Finish(Answer& answer);

    // Enabled paintable meshes in the order they were enabled (the newest last).
    void Register(PaintableMesh* mesh);
    void Unregister(PaintableMesh* mesh);
    const std::vector<PaintableMesh*>& paintables() const { return paintables_; }

private:
    void Deliver(bool all);
    std::vector<std::weak_ptr<PaintTexture>> tracked_;
    std::vector<Answer> answers_;
    std::vector<PaintableMesh*> paintables_;
};

}  // namespace engine
