/*
 * Keeps one process-wide list of game registrations, which Register fills and the lookups scan
 * from front to back, handing out pointers into the list that a later Register or Clear can
 * invalidate.
 */
#include "shell/mini_game_data.h"

#include "engine/core/game_object.h"

namespace shell {

namespace {
std::vector<GameRegistration>& Games() {
    // Built on first use, so a registration made during another source file's static
    // initialisation finds it ready.
    static std::vector<GameRegistration> games;
    return games;
}
}  // namespace

void GameRegistry::Register(GameRegistration registration) {
    for (auto& g : Games())
        if (g.data.gameName == registration.data.gameName) {
            g = std::move(registration);
            return;
        }
    Games().push_back(std::move(registration));
}

const std::vector<GameRegistration>& GameRegistry::All() { return Games(); }

const GameRegistration* GameRegistry::Find(std::string_view gameName) {
    for (auto& g : Games())
        if (g.data.gameName == gameName) return &g;
    return nullptr;
}

const GameRegistration* GameRegistry::FindByTree(const engine::GameObject* tree) {
    if (!engine::IsAlive(tree)) return nullptr;
    std::string_view name = tree->name;
    while (name.ends_with("(Clone)")) name.remove_suffix(7);
    // By now "Maze(Clone)(Clone)" has become "Maze". Records without a prefab are passed over, so
    // an empty name matches nothing.
    for (auto& g : Games())
        if (!g.data.prefab.empty() && g.data.prefab == name) return &g;
    return nullptr;
}

void GameRegistry::Clear() { Games().clear(); }

}  // namespace shell
