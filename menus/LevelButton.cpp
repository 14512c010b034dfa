#include "menus/LevelButton.h"


namespace fh {

}  // namespace fh
