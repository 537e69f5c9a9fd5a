#include "game/RegisterTypes.h"

#include <gtest/gtest.h>

// Every test program names the system's classes to data before its first test, as the game does.
int main(int argc, char** argv) {
    gloomfen::game::RegisterTypes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
