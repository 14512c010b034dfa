/*
 * Maps each field kind to a readable lower-case name through a switch with no default. The results
 * are string literals, so a caller may keep the pointer and must not free it.
 */
#include "platform/core/fields.h"

namespace fh {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Color: return "colour";
        case FieldKind::LayerMask: return "layer mask";
        case FieldKind::Object: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::TemplateRef: return "template reference";
        case FieldKind::List: return "list";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace fh
