#include "mechanics/RunnerLevel.h"

#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace fh {

REGISTER_COMPONENT(RunnerLevel)

void RunnerLevel::FixedUpdate() { transform().TranslateOwn({speed, 0, 0}); }

}  // namespace fh
