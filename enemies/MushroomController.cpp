#include "enemies/MushroomController.h"

#include "platform/core/registry.h"

namespace fh {

void MushroomController::Start() { direction = -1; }

REGISTER_COMPONENT(MushroomController)

}  // namespace fh
