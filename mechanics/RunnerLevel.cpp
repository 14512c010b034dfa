/*
 * Shifts its object by an unchecked speed; a negative one reverses it.
 */
#include "mechanics/RunnerLevel.h"

#include "platform/core/transform.h"

namespace fh {

void RunnerLevel::FixedUpdate() { transform().TranslateOwn({speed, 0, 0}); }

}  // namespace fh
