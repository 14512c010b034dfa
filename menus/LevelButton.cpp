#include "menus/LevelButton.h"

#include "platform/core/registry.h"

namespace fh {

REGISTER_COMPONENT(LevelButton)

}  // namespace fh
