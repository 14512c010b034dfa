#pragma once

namespace fh {

/// Makes every component class of the game known by name to scene and template files, and adds the loader's
/// grid snap. The list in GameClasses.cpp is the one place a new class is added. Safe to call more than once.
void RegisterGameClasses();

}  // namespace fh
