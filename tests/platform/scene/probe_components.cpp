#include "tests/platform/scene/probe_components.h"

#include "platform/core/registry.h"

namespace fh::test {

std::vector<std::string>& ProbeMark::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace fh::test

using fh::test::ProbeControl;
using fh::test::ProbeMark;
REGISTER_COMPONENT(ProbeControl)
REGISTER_COMPONENT(ProbeMark)
