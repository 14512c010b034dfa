// Linked into the engine's test programs that read scene data naming the engine's own classes.
#include <gtest/gtest.h>

#include "platform/app/engine_classes.h"

namespace {

class EngineClasses : public ::testing::Environment {
public:
    void SetUp() override { fh::RegisterEngineClasses(); }
};

[[maybe_unused]] ::testing::Environment* const kEngineClasses = ::testing::AddGlobalTestEnvironment(new EngineClasses);

}  // namespace
