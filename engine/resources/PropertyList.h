#pragma once
// Property-list values (the XML dictionaries our string table, sprite sheets
// and particle files are written in). A value is one of none, string,
// integer, real, boolean, array or dictionary; the typed getters answer a
// fallback when the value has another type, so readers of content files stay
// short and a wrong file degrades to defaults instead of crashing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type : uint8_t { None, String, Integer, Real, Bool, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue, std::less<>>;

    PlistValue() = default;
    PlistValue(std::string s) : type_(Type::String), string_(std::move(s)) {}
    PlistValue(const char* s) : type_(Type::String), string_(s) {}
    PlistValue(int64_t i) : type_(Type::Integer), int_(i) {}
    PlistValue(int i) : type_(Type::Integer), int_(i) {}
    PlistValue(double r) : type_(Type::Real), real_(r) {}
    PlistValue(bool b) : type_(Type::Bool), bool_(b) {}
    PlistValue(Array a) : type_(Type::Array), array_(std::move(a)) {}
    PlistValue(Dict d) : type_(Type::Dict), dict_(std::move(d)) {}

    Type type() const { return type_; }
    bool isNone() const { return type() == Type::None; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }
    bool isBool() const { return type() == Type::Bool; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }

    // Integers and reals convert into each other (reals truncate toward zero).
    const std::string& asString(const std::string& fallback = emptyString()) const;
    int64_t asInt(int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const { return static_cast<float>(asReal(fallback)); }
    bool asBool(bool fallback = false) const;
    const Array& asArray() const;  // empty unless an array
    const Dict& asDict() const;    // empty unless a dictionary

    // Dictionary lookups; a missing key (or a non-dictionary) answers none.
    const PlistValue* find(std::string_view key) const;
    const PlistValue& operator[](std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    std::string getString(std::string_view key, const std::string& fallback = {}) const;
    int64_t getInt(std::string_view key, int64_t fallback = 0) const;
    double getReal(std::string_view key, double fallback = 0.0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    // Mutable access for building values (tools, tests).
    Dict& dict();    // turns a none into an empty dictionary
    Array& array();  // turns a none into an empty array

    bool operator==(const PlistValue&) const = default;

private:
    static const std::string& emptyString();
    // Plain members rather than a variant: only the one named by type_ is
    // ever non-empty, and this keeps copies cheap to reason about.
    Type type_ = Type::None;
    std::string string_;
    int64_t int_ = 0;
    double real_ = 0.0;
    bool bool_ = false;
    Array array_;
    Dict dict_;
};

// Parses property-list XML: a <plist> element holding one value, or a bare
// value element. `fileName` names the source in error lines. Malformed input
// is logged ("property list NAME: problem") and answers std::nullopt;
// recoverable faults inside a valid document (an unknown element, a key
// without a value, a bad number) are logged and skipped.
std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& fileName);

// Reads an asset through FileUtils and parses it. A missing file is logged by
// FileUtils; a malformed one as above.
std::optional<PlistValue> loadPropertyList(const std::string& assetName);

// Writes a value as a complete XML property list document.
std::string writePropertyList(const PlistValue& value);

}  // namespace eng
