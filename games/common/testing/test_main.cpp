// The main of a category's test binary: the shell and the category's games are registered first,
// then the tests that walk every registered game are added beside the games' own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "games/common/testing/table_tests.h"
#include "shell/home_scene.h"

void PlenivoRegisterCategoryGames();

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    shell::RegisterShell();
    PlenivoRegisterCategoryGames();
    games::kit::testing::RegisterGameTableTests();
    games::kit::testing::RegisterLockTableTests();
    return RUN_ALL_TESTS();
}
