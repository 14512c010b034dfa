// Fernhop: the game executable.
#include "platform/app/runner.h"

int main(int argc, char** argv) { return fh::RunGame(std::vector<std::string>(argv + 1, argv + argc)); }
