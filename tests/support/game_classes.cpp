// Linked into every test program of the game: the shipped scenes and templates name the game's classes and
// the engine's, so both lists are registered before the first test.
#include <gtest/gtest.h>

#include "level/GameClasses.h"
#include "platform/app/engine_classes.h"

namespace {

class GameClasses : public ::testing::Environment {
public:
    void SetUp() override {
        fh::RegisterEngineClasses();
        fh::RegisterGameClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const kGameClasses = ::testing::AddGlobalTestEnvironment(new GameClasses);

}  // namespace
