#include "tests/platform/scene/probe_components.h"

#include <gtest/gtest.h>

#include "platform/app/engine_classes.h"
#include "platform/core/registry.h"

namespace fh::test {

std::vector<std::string>& ProbeMark::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace fh::test

using fh::test::ProbeControl;
using fh::test::ProbeMark;
namespace {
// The scene tests' data names these probes as classes, beside the engine's own.
class ProbeClasses : public ::testing::Environment {
public:
    void SetUp() override {
        fh::RegisterEngineClasses();
        fh::ComponentRegistry::Add<ProbeControl>("ProbeControl");
        fh::ComponentRegistry::Add<ProbeMark>("ProbeMark");
    }
};
[[maybe_unused]] ::testing::Environment* const kProbeClasses = ::testing::AddGlobalTestEnvironment(new ProbeClasses);
}  // namespace
