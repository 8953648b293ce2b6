#pragma once

namespace plenivo {

// Registers every mini-game (templates, catalogue records, hooks) with the shell.
void RegisterAllGames();

}  // namespace plenivo
