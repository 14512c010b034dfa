// Fernhop: the game executable.
#include "level/GameClasses.h"
#include "level/GameStart.h"
#include "platform/app/runner.h"

int main(int argc, char** argv) {
    fh::RegisterGameClasses();
    return fh::RunGame(std::vector<std::string>(argv + 1, argv + argc), fh::GameStartHooks());
}
