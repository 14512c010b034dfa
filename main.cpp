// Fernhop: the game executable.
#include "level/GameClasses.h"
#include "level/GameStart.h"
#include "platform/app/runner.h"

int main(int argc, char** argv) {
    fh::RegisterGameClasses();
    // Named: it lives as long as main's frame, which a browser's frame loop keeps.
    const fh::GameHooks hooks = fh::GameStartHooks();
    return fh::RunGame(std::vector<std::string>(argv + 1, argv + argc), hooks);
}
