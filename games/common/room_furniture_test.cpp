// The furniture made in code: every style of every kind stands on the floor, has the size of the real
// thing, and the three styles of a kind are different pieces.
#include "games/common/room_furniture.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

// One row of the size table. The heights bound the y extent of the whole piece, and maxWidth
// bounds the longer of its x and z extents, so a piece may lie along either axis.
struct Kind {
    const char* name;
    std::function<Furniture(int)> build;
    float minHeight, maxHeight, maxWidth;  // metres
};

TEST(RoomFurniture, EveryStyleStandsOnTheFloorAtTheSizeOfTheRealThing) {
    engine::testing::World world;
    const Kind kinds[] = {
        {"television", furniture::Television, 0.9f, 1.9f, 2.3f},
        {"carpet", furniture::Carpet, 0.01f, 0.04f, 3.f},
        {"coffee table", furniture::CoffeeTable, 0.38f, 0.6f, 1.3f},
        {"couch", furniture::Couch, 0.75f, 1.f, 2.4f},
        {"plant", furniture::Plant, 0.55f, 2.f, 2.f},
        {"lamp", furniture::Lamp, 1.1f, 1.9f, 1.4f},
    };
    for (const Kind& kind : kinds) {
        // No real height is negative, so style 0 passes the comparison with a predecessor it does
        // not have.
        float lastHeight = -1;
        size_t lastParts = 0;
        for (int style = 0; style < 3; ++style) {
            const Furniture piece = kind.build(style);
            const std::string what = std::string(kind.name) + " style " + std::to_string(style);
            ASSERT_GE(piece.size(), 3u) << what;
            for (const FurniturePart& part : piece) {
                // A failed ASSERT ends the whole test, so a missing mesh is reported here before
                // the next check would dereference it.
                ASSERT_TRUE(part.mesh) << what << " " << part.name;
                EXPECT_GT(part.mesh->vertexCount(), 0) << what << " " << part.name;
            }
            const engine::Bounds b = furniture::BoundsOf(piece);
            // The lowest point may lie up to 2 cm above or below zero.
            EXPECT_NEAR(b.min().y, 0.f, 0.02f) << what << " stands on the floor";
            EXPECT_GE(b.size().y, kind.minHeight) << what;
            EXPECT_LE(b.size().y, kind.maxHeight) << what;
            EXPECT_LE(std::max(b.size().x, b.size().z), kind.maxWidth) << what;
            // Only neighbours are compared, and a different height or a different part count is
            // enough: style 1 against style 0, then style 2 against style 1.
            EXPECT_TRUE(b.size().y != lastHeight || piece.size() != lastParts) << what << " looks like the one before";
            lastHeight = b.size().y;
            lastParts = piece.size();
        }
        // The loop covers styles 0 to 2, so 7 has to fall back to style 0; the check compares part
        // counts, not shapes.
        EXPECT_EQ(kind.build(7).size(), kind.build(0).size()) << kind.name << ": an unknown style is the first";
    }
}

TEST(RoomFurniture, APlacedPieceIsOneObjectWithALitMeshPerPart) {
    engine::testing::World world;
    auto* room = engine::GameObject::Create("Room");
    const Furniture couch = furniture::Couch(furniture::kCorner);
    engine::GameObject* go = PlaceFurniture(room, "Couch", couch, {.at = {1, 0, 2}});
    EXPECT_EQ(go->transform()->parent(), room->transform());
    EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 0, 2));
    EXPECT_EQ(go->GetComponentsInChildren<engine::MeshRenderer>().size(), couch.size());
}

}  // namespace
}  // namespace games::kit
