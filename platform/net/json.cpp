/*
 * Parses JSON text into a tree of JsonValue nodes and answers lookups on it. Json::Parse runs
 * nlohmann's SAX parser over a JsonBuilder, which keeps a stack of open containers and hands each
 * finished one to its parent until the root is left. Closing an object sorts its members, and the
 * binary searches in operator[] and Has depend on that order. The first failure is kept and comes
 * back as an Error node.
 */
#include "platform/net/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The only file that includes nlohmann: it is slow to compile, so the rest of the game sees our own tree.
#include <nlohmann/json.hpp>

namespace fh {
namespace {
// Failed lookups return a reference to this node, so it has to be a long-lived object and not a
// temporary.
const JsonValue kNull;
const std::string kEmpty;

// Must order keys exactly as the sort in end_object does, or lower_bound would miss members that
// exist.
bool KeyLess(const std::pair<std::string, JsonValue>& a, std::string_view key) { return a.first < key; }
}  // namespace

// The message shares text_ with string values, so readers of text_ must test kind_ first; AsString
// on an error gives the fallback.
JsonValue JsonValue::MakeError(std::string message) {
    JsonValue v;
    v.kind_ = Kind::Error;
    v.text_ = std::move(message);
    return v;
}

const std::string& JsonValue::ErrorText() const { return kind_ == Kind::Error ? text_ : kEmpty; }

// A missing member and one holding null look the same here; Has tells them apart. The reference
// points into this node, so it must not outlive the tree.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return kNull;
    // lower_bound stops at the first key not less than the one sought: with "a" and "c", looking
    // up "b" lands on "c". Hence the equality test after it.
    auto it = std::lower_bound(members_.begin(), members_.end(), key, KeyLess);
    return it != members_.end() && it->first == key ? it->second : kNull;
}

bool JsonValue::Has(std::string_view key) const {
    if (kind_ != Kind::Object) return false;
    auto it = std::lower_bound(members_.begin(), members_.end(), key, KeyLess);
    return it != members_.end() && it->first == key;
}

const JsonValue& JsonValue::At(std::size_t index) const {
    return kind_ == Kind::Array && index < items_.size() ? items_[index] : kNull;
}

std::size_t JsonValue::Size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    return 0;
}

// Kinds other than Object have no members, so they give an empty list.
std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(members_.size());
    for (const auto& m : members_) keys.push_back(m.first);
    return keys;
}

std::string JsonValue::AsString(std::string fallback) const {
    return kind_ == Kind::String ? text_ : fallback;
}

std::string JsonValue::AsText(std::string fallback) const {
    switch (kind_) {
        case Kind::String:
        case Kind::Number: return text_;
        case Kind::Bool: return bool_ ? "true" : "false";
        default: return fallback;
    }
}

double JsonValue::AsNumber(double fallback) const { return kind_ == Kind::Number ? number_ : fallback; }

std::int64_t JsonValue::AsInteger(std::int64_t fallback) const {
    if (kind_ != Kind::Number) return fallback;
    // Doubles are exact for every integer only up to 2^53: 9007199254740993 would come back as
    // 9007199254740992 through number_, so the stored integer is preferred.
    if (exactInteger_) return integer_;
    // Numbers written with a point or exponent get here: 1e3 gives 1000, 2.5 gives the fallback.
    if (std::trunc(number_) != number_) return fallback;
    // 2^63 is exact as a double; anything at or above it would overflow the cast.
    constexpr double kLimit = 9223372036854775808.0;
    // The two comparisons differ because -2^63 itself fits in an int64 and 2^63 does not.
    if (number_ >= kLimit || number_ < -kLimit) return fallback;
    return static_cast<std::int64_t>(number_);
}

bool JsonValue::AsBool(bool fallback) const { return kind_ == Kind::Bool ? bool_ : fallback; }

// Builds our tree straight from nlohmann's SAX events: no intermediate nlohmann::json, no exceptions,
// and a number keeps the text it was written with.
class JsonBuilder {
public:
    using Json = nlohmann::json;

    // As in the other event handlers, returning true lets the parser go on and false stops it.
    bool null() { return Add(JsonValue()); }
    bool boolean(bool b) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Bool;
        v.bool_ = b;
        return Add(std::move(v));
    }
    // nlohmann sends integers with a minus sign here and the rest to number_unsigned.
    bool number_integer(Json::number_integer_t n) {
        return AddNumber(static_cast<double>(n), std::to_string(n), static_cast<std::int64_t>(n));
    }
    bool number_unsigned(Json::number_unsigned_t n) {
        if (n <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return AddNumber(static_cast<double>(n), std::to_string(n), static_cast<std::int64_t>(n));
        // Above 2^63-1 only the double and the text are kept, so AsText still shows all digits
        // while AsInteger gives its fallback.
        return AddNumber(static_cast<double>(n), std::to_string(n));
    }
    bool number_float(Json::number_float_t n, const std::string& text) { return AddNumber(n, text); }
    bool string(std::string& s) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::String;
        v.text_ = std::move(s);
        return Add(std::move(v));
    }
    bool binary(Json::binary_t&) { return Fail("binary data is not JSON text"); }
    bool start_object(std::size_t) { return Open(JsonValue::Kind::Object); }
    // The name waits in the innermost object's slot until its value is complete, which may be
    // after a whole nested container.
    bool key(std::string& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() {
        auto& members = open_.back().members_;
        // Sort once per object so lookups are binary searches; on a repeated key the last one wins.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The stable sort leaves equal keys adjacent and in document order, so {"a":1,"a":2} first
        // stores 1 and then overwrites it with 2.
        std::vector<std::pair<std::string, JsonValue>> unique;
        unique.reserve(members.size());
        for (auto& m : members) {
            if (!unique.empty() && unique.back().first == m.first)
                unique.back().second = std::move(m.second);
            else
                unique.push_back(std::move(m));
        }
        members = std::move(unique);
        // Close moves the object into its parent, so sorting and merging have to be finished by
        // now.
        return Close();
    }
    bool start_array(std::size_t) { return Open(JsonValue::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: ..."; drop the tag.
        std::string message = ex.what();
        if (auto pos = message.find("] "); !message.empty() && message[0] == '[' && pos != std::string::npos)
            message.erase(0, pos + 2);
        return Fail(std::move(message));
    }

    // Lets Parse record a failure that did not arrive as a parser event, such as an exception.
    void Abort(std::string message) { Fail(std::move(message)); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Moves the tree out, so it is meant to be called once, after a successful parse.
    JsonValue TakeRoot() { return std::move(root_); }

private:
    // Keeps the first message, since that is the cause, and returns false so a handler can stop
    // the parser by returning the result.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    // Without the integer argument the value is marked inexact, and AsInteger works from the
    // double.
    bool AddNumber(double n, std::string text, std::optional<std::int64_t> integer = {}) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = n;
        v.exactInteger_ = integer.has_value();
        v.integer_ = integer.value_or(0);
        v.text_ = std::move(text);
        return Add(std::move(v));
    }
    bool Open(JsonValue::Kind kind) {
        // Our tree is freed recursively, so absurd nesting from bad data is refused here.
        if (static_cast<int>(open_.size()) >= fh::Json::MaxDepth)
            return Fail("nesting deeper than " + std::to_string(fh::Json::MaxDepth) + " levels");
        // open_ and keys_ grow and shrink together, so their last entries belong to the same
        // container. An array gets a slot too, though it stays unused.
        open_.emplace_back();
        open_.back().kind_ = kind;
        keys_.emplace_back();
        return true;
    }
    // Both stacks are popped before Add, so that Add sees the parent. For {"a":[1]}, closing the
    // array exposes the object and its pending name "a", under which the array is stored.
    bool Close() {
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return Add(std::move(done));
    }
    bool Add(JsonValue v) {
        // With no container open the value is the document itself, either a bare scalar or the
        // outermost container just closed.
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (open_.back().kind_ == JsonValue::Kind::Array) {
            open_.back().items_.push_back(std::move(v));
        } else {
            open_.back().members_.emplace_back(std::move(keys_.back()), std::move(v));
        }
        return true;
    }

    std::vector<JsonValue> open_;  // containers being filled, innermost last
    std::vector<std::string> keys_;  // pending member name per open container
    JsonValue root_;
    std::string error_;
};

JsonValue Json::Parse(const std::string& text, std::string* error) {
    JsonBuilder builder;
    bool ok = false;
    try {
        // By default sax_parse also demands the end of input after the value, so trailing text
        // makes the document malformed.
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (const std::exception& ex) {  // allocation failure and the like: still an error value
        builder.Abort(std::string("cannot read JSON: ") + ex.what());
    }
    if (!ok || builder.failed()) {
        std::string message = builder.failed() ? builder.error() : "malformed JSON";
        if (error) *error = message;
        return JsonValue::MakeError(std::move(message));
    }
    // Clearing the message on success lets a caller reuse one string across several parses.
    if (error) error->clear();
    return builder.TakeRoot();
}

}  // namespace fh
