/*
 * Adds engine component types to ComponentRegistry under fixed names, so that data naming a
 * component can be matched to its C++ type. It only makes registry calls and keeps no state here.
 * The call has to come before any scene or template that uses these names is read.
 */
#include "platform/app/engine_classes.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/parallax_layer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tilemap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "platform/core/registry.h"

namespace fh {

// The string, not the C++ type, is what files refer to: a class can be renamed, but changing its
// string would cut off the data that uses it. A new engine component needs its own line here to be
// known along with these.
void RegisterEngineClasses() {
    ComponentRegistry::Add<UiText>("UiText");
    ComponentRegistry::Add<OnScreenButton>("OnScreenButton");
    ComponentRegistry::Add<UiImage>("UiImage");
    ComponentRegistry::Add<UiButton>("UiButton");
    ComponentRegistry::Add<UiRect>("UiRect");
    ComponentRegistry::Add<Canvas>("Canvas");
    ComponentRegistry::Add<AudioSource>("AudioSource");
    ComponentRegistry::Add<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Add<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Add<Physics2DSettings>("Physics2DSettings");
    ComponentRegistry::Add<HingeJoint2D>("HingeJoint2D");
    ComponentRegistry::Add<DistanceJoint2D>("DistanceJoint2D");
    ComponentRegistry::Add<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Add<Tilemap>("Tilemap");
    ComponentRegistry::Add<Animator>("Animator");
    ComponentRegistry::Add<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Add<LineRenderer>("LineRenderer");
    ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Add<ParallaxLayer>("ParallaxLayer");
    ComponentRegistry::Add<Camera>("Camera");
}

}  // namespace fh
