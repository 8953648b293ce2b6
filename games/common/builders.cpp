/*
 * Creates ready-made scene objects: each builder makes an object under the given parent, places it
 * in the parent's local space, adds its components and returns a raw pointer for further changes.
 * Sprites are scaled to a wanted size, while mesh parts take their scale directly from the pose.
 */
#include "games/common/builders.h"

namespace games::kit {

using engine::Color;
using engine::Vector2;

// The parent is dereferenced, so it must not be null.
engine::Camera* MakeCamera(engine::GameObject* parent, float orthographicSize, Color background) {
    auto* go = engine::GameObject::Create("Camera", parent->transform());
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = orthographicSize;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->depth = 1;
    return cam;
}

engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                   Vector2 size, std::shared_ptr<engine::Sprite> sprite, Color color,
                                   int sortingOrder) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    // The scale is the wanted size over the sprite's own size: 200 pixels at 100 per unit are 2
    // units wide, so a width of 1.5 gives 0.75. An empty side keeps scale 1 and avoids a division
    // by zero. Without a sprite, size is ignored. This has to run before the sprite is moved away
    // below.
    if (sprite) {
        Vector2 native{sprite->rect().width / sprite->pixelsPerUnit(), sprite->rect().height / sprite->pixelsPerUnit()};
        go->transform()->SetLocalScale({native.x > 0 ? size.x / native.x : 1, native.y > 0 ? size.y / native.y : 1, 1});
    }
    sr->SetSprite(std::move(sprite));
    sr->color = color;
    sr->sortingOrder = sortingOrder;
    return sr;
}

engine::GameObject* MeshPart(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, const PartPose& pose) {
    return MeshPart(parent->transform(), name, std::move(mesh), std::move(material), pose);
}

engine::GameObject* MeshPart(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, const PartPose& pose) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPositionAndRotation(pose.at, pose.turn);
    go->transform()->SetLocalScale(pose.scale);
    // Without a mesh no renderer is added, so the material and the pose's sortingOrder go unused.
    if (mesh) {
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        renderer->sortingOrder = pose.sortingOrder;
    }
    return go;
}

}  // namespace games::kit
