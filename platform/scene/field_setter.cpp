/*
 * Converts JSON values into component fields, list elements and the shared vector, rotation,
 * colour and layer mask types. The two field functions locate the slot, drop references recorded
 * for it earlier, and let a SlotSetter convert the value according to the field's kind. Object and
 * component paths are queued in the build for later resolving, while templates are fetched at
 * once. Converters hand back an error text, and the field functions report it with the file,
 * object and field label.
 */
#include "platform/scene/field_setter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/core/object.h"
#include "platform/scene/json_file.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/template_library.h"

namespace fh {

using nlohmann::json;

namespace {

std::string Expected(const char* what, const json& v) { return std::string("expected ") + what + ", got " + JsonTypeName(v); }

// Goes through double so that the range is checked before narrowing: 1e39 is a valid double but
// too large for a float, and converting it unchecked would be undefined. out is untouched on
// failure.
bool Number(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// The caller must have checked that v is an array of at least count elements, as the indexing here
// is unchecked. A failure part way leaves the earlier numbers in out, so callers pass a scratch
// array.
bool Numbers(const json& v, float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!Number(v[i], out[i])) return false;
    return true;
}

// Reads an object's named numbers into out. The first `required` names must be present; a later
// one may be missing and then keeps the default the caller put in out. An unknown key refuses the
// whole object, so {"x": 1, "y": 2, "Z": 3} is an error rather than a vector with z left at 0.
bool Members(const json& v, const char* const* names, float* out, std::size_t required, std::size_t total) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (std::size_t i = 0; i < total; ++i) known = known || it.key() == names[i];
        if (!known) return false;
    }
    for (std::size_t i = 0; i < total; ++i) {
        auto m = v.find(names[i]);
        if (m == v.end()) {
            if (i < required) return false;
            continue;
        }
        if (!Number(*m, out[i])) return false;
    }
    return true;
}

// The value 0 to 15, or -1 for any other character, which JsonToColor uses to check a text before
// converting it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value setter for one slot of a given element type; references are recorded, not followed.
class SlotSetter {
public:
    // The build and the source are held by reference, so a setter must not outlive the call that
    // made it. An element of -1 means the slot is the field itself, not part of a list.
    SlotSetter(SceneBuild& b, const ValueSource& s, Component* c, std::size_t f, long e)
        : build(b), src(s), comp(c), field(f), element(e) {}

    // slot must point to storage of the type that type.kind names, since the casts below are
    // unchecked. When this returns false, err holds the reason.
    bool Set(const FieldType& type, void* slot, const json& v, std::string& err) {
        switch (type.kind) {
            case FieldKind::Int: return SetInt(*static_cast<int*>(slot), v, err);
            case FieldKind::Float: {
                // The comma form stores the message and then returns false. The type is tested
                // before the range, so a text and an oversized number get different messages.
                if (!v.is_number()) return err = Expected("float", v), false;
                if (!Number(v, *static_cast<float*>(slot))) return err = "value out of range for a float", false;
                return true;
            }
            case FieldKind::Bool:
                if (!v.is_boolean()) return err = Expected("bool", v), false;
                *static_cast<bool*>(slot) = v.get<bool>();
                return true;
            case FieldKind::String:
                if (!v.is_string()) return err = Expected("string", v), false;
                *static_cast<std::string*>(slot) = v.get<std::string>();
                return true;
            case FieldKind::Vec2: return JsonToVec2(v, *static_cast<Vec2*>(slot), &err);
            case FieldKind::Vec3: return JsonToVec3(v, *static_cast<Vec3*>(slot), &err);
            case FieldKind::Color: return JsonToColor(v, *static_cast<Color*>(slot), &err);
            case FieldKind::LayerMask: return JsonToLayerMask(v, *static_cast<LayerMask*>(slot), &err);
            case FieldKind::Object:
            case FieldKind::ComponentRef: return SetReference(type, slot, v, err);
            case FieldKind::TemplateRef: return SetTemplate(slot, v, err);
            // Callers unpack lists and pass single elements, so a list kind arriving here ends in
            // the error below.
            case FieldKind::List: break;
        }
        err = "unsupported field kind";
        return false;
    }

private:
    bool SetInt(int& out, const json& v, std::string& err) {
        if (v.is_number_integer()) {
            // Unsigned values are compared as unsigned: one above the signed 64-bit range would
            // turn negative if read as int64 and could slip past the upper limit.
            if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                       : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                          v.get<std::int64_t>() > std::numeric_limits<int>::max()))
                return err = "value out of range for an int", false;
            out = static_cast<int>(v.get<std::int64_t>());
            return true;
        }
        // Some writers put 3 as 3.0; a whole number is still an int.
        if (v.is_number_float()) {
            double d = v.get<double>();
            // 3.0 is stored as 3, while 3.5 falls through to the type error. The limit is tested
            // before the cast, which is undefined for values an int cannot hold.
            if (std::floor(d) == d && std::fabs(d) <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(d);
                return true;
            }
        }
        err = Expected("int", v);
        return false;
    }

    bool SetReference(const FieldType& type, void* slot, const json& v, std::string& err) {
        const char* what = type.kind == FieldKind::Object ? "object path" : "component path";
        // Null and an empty text both clear the reference at once, with nothing queued for
        // resolving.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            if (type.kind == FieldKind::Object) *static_cast<GameObject**>(slot) = nullptr;
            else type.setComponent(slot, nullptr);
            return true;
        }
        if (!v.is_string()) return err = Expected(what, v), false;
        // The slot is not written here. The record keeps the component, field and element as well
        // as the path, so the target can be filled in later, and fileRoot gives relative paths
        // their starting point.
        PendingReference r;
        r.component = comp;
        r.field = field;
        r.element = element;
        r.path = v.get<std::string>();
        r.fileRoot = src.fileRoot;
        r.file = src.file;
        build.AddReference(std::move(r));
        return true;
    }

    bool SetTemplate(void* slot, const json& v, std::string& err) {
        auto** out = static_cast<Template**>(slot);
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            *out = nullptr;
            return true;
        }
        if (!v.is_string()) return err = Expected("template name", v), false;
        std::string why;
        // The template is looked up now, unlike object references, and a failed lookup leaves the
        // slot as it was and passes on the library's reason.
        Template* t = build.templates.Get(v.get<std::string>(), build.problems, &why);
        if (!t) return err = why, false;
        *out = t;
        return true;
    }

    SceneBuild& build;
    const ValueSource& src;
    Component* comp;
    std::size_t field;
    long element;
};

}  // namespace

// Names are compared exactly, including case, and the first match wins. Check for kNoField before
// using the result, because the setters below index the field list without a check.
std::size_t FindField(const Component& c, std::string_view name) {
    const FieldList& fields = c.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name) return i;
    return kNoField;
}

bool SetFieldFromJson(SceneBuild& build, const ValueSource& src, Component* c, std::size_t field, const json& v) {
    const FieldInfo& f = c->Fields()[field];
    void* slot = f.slot(c);
    std::string err;
    // Must come before Set, which may queue a new reference for this field. Otherwise a path
    // recorded earlier, say from a template, could still be resolved over the value written now.
    build.DropReferences(c, field);
    if (!f.isList) {
        SlotSetter setter(build, src, c, field, -1);
        if (setter.Set(f.type, slot, v, err)) return true;
        build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field), err);
        return false;
    }
    if (!v.is_array()) {
        build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field), Expected("list", v));
        return false;
    }
    f.listResize(slot, 0);  // a list is replaced as a whole, never merged with the template's
    f.listResize(slot, v.size());
    // A bad element does not stop the loop: each one is reported under its own index and the good
    // ones stay set, though the call returns false.
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        SlotSetter setter(build, src, c, field, static_cast<long>(i));
        if (!setter.Set(f.type, f.listAt(slot, i), v[i], err)) {
            build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field, static_cast<long>(i)), err);
            ok = false;
        }
    }
    return ok;
}

bool SetListElementFromJson(SceneBuild& build, const ValueSource& src, Component* c, std::size_t field,
                            std::size_t element, const json& v) {
    // Unlike SetFieldFromJson, this changes one element and leaves the rest of the list alone.
    // field must be a valid index.
    const FieldInfo& f = c->Fields()[field];
    const long e = static_cast<long>(element);
    if (!f.isList) {
        build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field, e), "the field is not a list");
        return false;
    }
    constexpr std::size_t kMaxElements = 4096;  // a typo like points[99999] must not eat memory
    if (element >= kMaxElements) {
        build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field, e), "list index too large");
        return false;
    }
    void* slot = f.slot(c);
    // The list grows but never shrinks: setting element 2 of an empty list makes it three long.
    // The element's address is taken after this, as growing may move the storage.
    if (f.listSize(slot) <= element) f.listResize(slot, element + 1);
    // Narrowed to this element, so references queued for its neighbours are kept.
    build.DropReferences(c, field, e);
    std::string err;
    SlotSetter setter(build, src, c, field, e);
    if (setter.Set(f.type, f.listAt(slot, element), v, err)) return true;
    build.Error(src.file, c->gameObject(), SceneBuild::FieldLabel(c, field, e), err);
    return false;
}

bool JsonToVec2(const json& v, Vec2& out, std::string* error) {
    static const char* const names[] = {"x", "y"};
    float xy[2] = {0, 0};
    // The array size is tested before Numbers indexes into it. Parsing goes into xy, so out
    // changes only when the whole value fits.
    bool ok = (v.is_array() && v.size() == 2 && Numbers(v, xy, 2)) || (v.is_object() && Members(v, names, xy, 2, 2));
    if (!ok) {
        if (error) *error = v.is_array() || v.is_object() ? "expected vector2 [x, y], got " + v.dump() : Expected("vector2", v);
        return false;
    }
    out = {xy[0], xy[1]};
    return true;
}

bool JsonToVec3(const json& v, Vec3& out, std::string* error) {
    static const char* const names[] = {"x", "y", "z"};
    float p[3] = {0, 0, 0};
    // With two numbers, or an object without "z", p[2] keeps its 0: [4, 5] gives (4, 5, 0).
    bool ok = (v.is_array() && (v.size() == 2 || v.size() == 3) && Numbers(v, p, v.size())) ||
              (v.is_object() && Members(v, names, p, 2, 3));
    if (!ok) {
        if (error)
            *error = v.is_array() || v.is_object() ? "expected vector3 [x, y] or [x, y, z], got " + v.dump() : Expected("vector3", v);
        return false;
    }
    out = {p[0], p[1], p[2]};
    return true;
}

bool JsonToRotation(const json& v, Quat& out, std::string* error) {
    static const char* const names[] = {"x", "y", "z", "w"};
    float q[4] = {0, 0, 0, 1};
    // A single number turns about z alone, so 90 means the same as [0, 0, 90].
    if (v.is_number() && Number(v, q[0])) {
        out = Quat::Euler(0, 0, q[0]);
        return true;
    }
    // The element count tells the array forms apart: three numbers are angles, four are a
    // quaternion. The object form needs all four members.
    if (v.is_array() && v.size() == 3 && Numbers(v, q, 3)) {
        out = Quat::Euler(q[0], q[1], q[2]);
        return true;
    }
    if ((v.is_array() && v.size() == 4 && Numbers(v, q, 4)) || (v.is_object() && Members(v, names, q, 4, 4))) {
        float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // The tolerance lets rounded values through: [0, 0, 0.707, 0.707] has length about 0.9998
        // and passes, while [0, 0, 1, 1] has about 1.414 and is refused. An accepted quaternion is
        // stored as written, not normalised.
        if (std::fabs(len - 1.f) > 1e-3f) {
            if (error) *error = "a quaternion must have length 1, got " + std::to_string(len);
            return false;
        }
        out = {q[0], q[1], q[2], q[3]};
        return true;
    }
    if (error) *error = "expected an angle, [x, y, z] degrees or a quaternion [x, y, z, w], got " + v.dump();
    return false;
}

bool JsonToColor(const json& v, Color& out, std::string* error) {
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so a colour given with three parts is opaque.
    float c[4] = {1, 1, 1, 1};
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        std::size_t n = s.size();
        // The length comes first, so s[0] exists when it is read. Once all the digits are checked,
        // byte below can convert them without meeting a -1.
        bool ok = (n == 7 || n == 9) && s[0] == '#';
        for (std::size_t i = 1; ok && i < n; ++i) ok = HexDigit(s[i]) >= 0;
        if (!ok) {
            if (error) *error = "expected a colour \"#RRGGBB\" or \"#AARRGGBB\", got \"" + s + "\"";
            return false;
        }
        auto byte = [&](std::size_t at) { return static_cast<float>(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.f; };
        // In "#80FF0000" the alpha is 80, or 128/255 (about 0.5), and red starts at index 3,
        // giving (1, 0, 0, 0.5). With seven characters red starts at index 1.
        std::size_t rgb = n == 9 ? 3 : 1;  // Tiled writes alpha first
        out = {byte(rgb), byte(rgb + 2), byte(rgb + 4), n == 9 ? byte(1) : 1.f};
        return true;
    }
    bool ok = (v.is_array() && (v.size() == 3 || v.size() == 4) && Numbers(v, c, v.size())) ||
              (v.is_object() && Members(v, names, c, 3, 4));
    if (!ok) {
        if (error) *error = v.is_array() || v.is_object() ? "expected a colour [r, g, b, a], got " + v.dump() : Expected("colour", v);
        return false;
    }
    // Hex colours have returned by now and cannot leave this range; numbers written as parts can,
    // and they are refused rather than clamped.
    for (float x : c)
        if (x < 0.f || x > 1.f) {
            if (error) *error = "colour parts run from 0 to 1, got " + v.dump();
            return false;
        }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonToLayerMask(const json& v, LayerMask& out, std::string* error) {
    // Sets the bit for one layer. The range check must come first, as shifting a 32-bit value by
    // 32 or more, or by a negative count, is undefined.
    auto addLayer = [&](long long layer, LayerMask& m) {
        if (layer < 0 || layer > 31) {
            if (error) *error = "layers run from 0 to 31, got " + std::to_string(layer);
            return false;
        }
        m.value |= 1u << layer;
        return true;
    };
    LayerMask m;
    // A bare number is the mask itself, not a layer: 6 sets bits 1 and 2, whereas [6] sets bit 6.
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > 0xffffffffull : v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 0xffffffffll) {
            if (error) *error = "a layer mask's bits fit in 32 bits, got " + v.dump();
            return false;
        }
        out.value = static_cast<std::uint32_t>(v.get<std::int64_t>());
        return true;
    }
    // Layers gather in m, so one bad entry leaves out unchanged. Naming a layer twice does no
    // harm, since the bits are combined with OR.
    if (v.is_array()) {
        for (const json& e : v) {
            if (!e.is_number_integer()) {
                if (error) *error = "expected layer numbers, got " + std::string(JsonTypeName(e));
                return false;
            }
            if (!addLayer(e.get<long long>(), m)) return false;
        }
        out = m;
        return true;
    }
    if (v.is_string()) {
        std::stringstream ss(v.get<std::string>());
        std::string part;
        while (std::getline(ss, part, ',')) {
            std::size_t a = part.find_first_not_of(" \t"), b = part.find_last_not_of(" \t");
            // Blank parts are skipped, so "9, 10," and "9,,10" both set bits 9 and 10, and an
            // empty text adds no layers.
            if (a == std::string::npos) continue;
            part = part.substr(a, b - a + 1);
            char* end = nullptr;
            long long layer = std::strtoll(part.c_str(), &end, 10);
            // The number must use up the whole trimmed part, so "9x" and "9 10" are errors instead
            // of being read as 9.
            if (end == part.c_str() || *end != '\0') {
                if (error) *error = "expected layer numbers like \"9, 10\", got \"" + v.get<std::string>() + "\"";
                return false;
            }
            if (!addLayer(layer, m)) return false;
        }
        out = m;
        return true;
    }
    if (error) *error = Expected("layer mask", v);
    return false;
}

}  // namespace fh
