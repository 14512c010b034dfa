#pragma once

namespace fh {

/// Makes the engine's own component classes (colliders, bodies, joints, sprites, animators, UI, audio sources)
/// known by name to scene and template files. The runner calls it; so does any test that reads scene data.
void RegisterEngineClasses();

}  // namespace fh
