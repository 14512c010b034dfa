/*
 * Turns JSON text into an nlohmann document, with a depth limit and a readable place for faults.
 * ParseJsonText hands a GuardedSax to nlohmann's event parser; the callbacks keep a path of the
 * containers now open, then pass the event on to the DOM builder, and a false return from a
 * callback ends the parse. ReadJsonFile feeds it the text of a file and turns a failure into one
 * entry in the problem list.
 */
#include "platform/scene/json_file.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace fh {

namespace {

using nlohmann::json;

/// Builds the document as nlohmann's own reader does, but refuses nesting past kMaxJsonDepth and turns
/// every fault (syntax, a number too large for its type) into a message naming where in the document it is.
class GuardedSax {
public:
    explicit GuardedSax(json& out) : dom_(out, false) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return Value() && dom_.number_float(v, s); }
    bool string(json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
    // The order matters: Value() first advances the enclosing element, so a refusal in Open()
    // names this container, and Open() runs before the DOM builder, so nothing past the limit is
    // built.
    bool start_object(std::size_t n) { return Value() && Open(false) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        // A key arrives only while an object is open, so path_ is not empty here. The key stays in
        // place until the next one, covering its whole value.
        path_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        path_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Value() && Open(true) && dom_.start_array(n); }
    bool end_array() {
        path_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."; drop the tag.
        std::string what = ex.what();
        std::size_t cut = what.find("] ");
        what = cut == std::string::npos ? what : what.substr(cut + 2);
        // Where() is empty when no member or element has begun, and the message then goes without
        // a place.
        if (error_.empty()) error_ = Where().empty() ? what : what + " (at " + Where() + ")";
        return false;
    }

    const std::string& error() const { return error_; }
    /// The member or element being read: "children[3].children[0].name".
    std::string Where() const {
        std::string out;
        for (const Level& l : path_) {
            if (l.array) {
                // An index of -1 means no element has begun, so a fault there reads "rules", not
                // "rules[-1]".
                if (l.index >= 0) out += "[" + std::to_string(l.index) + "]";
            } else if (!l.key.empty() || l.keyed) {
                out += (out.empty() ? "" : ".") + l.key;
            }
        }
        return out;
    }

private:
    struct Level {
        bool array = false;
        long index = -1;
        std::string key;
        // Set once a member's value begins, so Where() can tell a member with an empty name from
        // an object whose first key is still to come.
        bool keyed = false;
    };
    // Every value counts as the next element of the array it sits in.
    bool Value() {
        if (!path_.empty() && path_.back().array) ++path_.back().index;
        if (!path_.empty() && !path_.back().array) path_.back().keyed = true;
        return true;
    }
    bool Open(bool array) {
        // With 128 containers open, the 129th is refused before it is pushed.
        if (path_.size() >= kMaxJsonDepth) {
            error_ = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels (at " + Where() + ")";
            return false;
        }
        path_.push_back(Level{array});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> path_;
    std::string error_;
};

}  // namespace

bool ParseJsonText(const std::string& text, json& out, std::string* error) {
    json doc;
    GuardedSax sax(doc);
    bool ok = false;
    try {
        // Text left over after the first complete value is a syntax error too.
        ok = json::sax_parse(text, &sax);
    } catch (const std::exception& e) {  // allocation failure and the like
        if (error) *error = std::string("cannot read JSON: ") + e.what();
        return false;
    }
    if (!ok || !sax.error().empty()) {
        if (error) *error = sax.error().empty() ? "malformed JSON" : sax.error();
        return false;
    }
    // Only a complete parse reaches this move; on failure the caller's document keeps its old
    // content.
    out = std::move(doc);
    return true;
}

bool ReadJsonFile(const AssetRoot& root, const std::string& rel, json& out, ProblemList& problems) {
    std::string error;
    auto text = root.ReadText(rel, &error);
    if (!text) {
        problems.Error(root.Display(rel), "", "", error);
        return false;
    }
    if (!ParseJsonText(*text, out, &error)) {
        problems.Error(root.Display(rel), "", "", error);
        return false;
    }
    return true;
}

const char* JsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::string: return "string";
        // The parser stores 5 as unsigned and -5 as signed, so both kinds must read as "int".
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "int";
        case json::value_t::number_float: return "float";
        case json::value_t::boolean: return "bool";
        case json::value_t::array: return "list";
        case json::value_t::object: return "object";
        case json::value_t::null: return "null";
        default: return "value";
    }
}

}  // namespace fh
