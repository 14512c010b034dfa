#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fh {

/// One node of a parsed JSON document: null, bool, number, string, array, object, or a parse error.
/// Lookups never fail: a missing key, an index out of range or the wrong kind gives a null node,
/// so game code can chain doc["version"]["name"].AsText("") without checks in between.
class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Error };

    JsonValue() = default;  ///< null
    static JsonValue MakeError(std::string message);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    /// True for the value Json::Parse returns on malformed text.
    bool IsError() const { return kind_ == Kind::Error; }
    /// The parse error's message; empty for every other kind.
    const std::string& ErrorText() const;

    /// Member of an object; a shared null node when missing or when this is not an object.
    const JsonValue& operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    /// Element of an array; a shared null node when out of range or when this is not an array.
    const JsonValue& At(std::size_t index) const;
    /// Elements of an array or members of an object; 0 for everything else.
    std::size_t Size() const;
    /// Member names of an object in sorted order (a repeated key keeps its last value).
    std::vector<std::string> Keys() const;

    /// The string, or fallback when this is not a string.
    std::string AsString(std::string fallback = {}) const;
    /// Like AsString, but a number gives its text as written in the document and a bool "true"/"false".
    std::string AsText(std::string fallback = {}) const;
    double AsNumber(double fallback = 0) const;
    /// A number with no fractional part that fits in 64 bits; fallback otherwise.
    std::int64_t AsInteger(std::int64_t fallback = 0) const;
    bool AsBool(bool fallback = false) const;

private:
    friend class JsonBuilder;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    bool exactInteger_ = false;  // written as an integer that fits integer_, so AsInteger loses nothing
    std::int64_t integer_ = 0;
    std::string text_;  // string value, a number's text as written, or the error message
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;  // sorted by key for binary search
};

/// Text to JsonValue. Never throws: malformed text (or nesting deeper than MaxDepth) gives a value
/// with IsError() and a message with the line and column; the message is also stored in *error.
class Json {
public:
    static constexpr int MaxDepth = 256;
    static JsonValue Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace fh
