/*
 * Turns property-list XML into a tree of PlistValue objects and back. pugixml parses the text,
 * parsePropertyList picks the root value, and Reader then walks the nodes recursively, copying
 * names and text out of the document. Faults in single values are logged and become none, so the
 * typed getters answer their fallbacks for them. Writing walks the tree the same way and wraps the
 * result in a plist element.
 */
#include "engine/resources/PropertyList.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng {

// Default argument of asString, which returns a reference; a static keeps that reference valid
// after the call.
const std::string& PlistValue::emptyString() {
    static const std::string empty;
    return empty;
}

const std::string& PlistValue::asString(const std::string& fallback) const {
    return type_ == Type::String ? string_ : fallback;
}

int64_t PlistValue::asInt(int64_t fallback) const {
    if (type_ == Type::Integer) return int_;
    if (type_ == Type::Real) {
        // Casting a double outside the int64_t range is undefined, so NaN, infinities and
        // magnitudes above 9.0e18 (just under the limit of about 9.22e18) answer the fallback. In
        // range the cast drops the fraction: -2.7 gives -2.
        if (!std::isfinite(real_) || std::fabs(real_) > 9.0e18) return fallback;
        return static_cast<int64_t>(real_);
    }
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Integer) return static_cast<double>(int_);
    return fallback;
}

bool PlistValue::asBool(bool fallback) const { return type_ == Type::Bool ? bool_ : fallback; }

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return type_ == Type::Dict ? dict_ : empty;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

// A miss answers a shared none instead of inserting, so lookups can be chained: v["a"]["b"] is
// none when "a" is missing or is no dictionary.
const PlistValue& PlistValue::operator[](std::string_view key) const {
    static const PlistValue none;
    const PlistValue* v = find(key);
    return v ? *v : none;
}

// Returns a copy, since asString may hand back the fallback itself and the default fallback is a
// temporary that dies with the caller's expression.
std::string PlistValue::getString(std::string_view key, const std::string& fallback) const {
    return (*this)[key].asString(fallback);
}
int64_t PlistValue::getInt(std::string_view key, int64_t fallback) const { return (*this)[key].asInt(fallback); }
double PlistValue::getReal(std::string_view key, double fallback) const { return (*this)[key].asReal(fallback); }
float PlistValue::getFloat(std::string_view key, float fallback) const { return (*this)[key].asFloat(fallback); }
bool PlistValue::getBool(std::string_view key, bool fallback) const { return (*this)[key].asBool(fallback); }

PlistValue::Dict& PlistValue::dict() {
    // A value of any other type is replaced, not only a none: calling this on a string discards
    // the string.
    if (type_ != Type::Dict) *this = PlistValue(Dict{});
    return dict_;
}

PlistValue::Array& PlistValue::array() {
    if (type_ != Type::Array) *this = PlistValue(Array{});
    return array_;
}

namespace {

// Content files nest a few levels at most; a hostile file must not be able
// to exhaust the stack.
constexpr int kMaxDepth = 64;

// The casts to unsigned char matter: isspace is undefined for negative char values, which UTF-8
// bytes can be. Text of blanks only gives "".
std::string trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Converts one element, calling itself for nested values with depth one higher; the root has
    // depth 0, so depth 64 is still read and 65 is refused. A refused or faulty element answers
    // none after logging.
    PlistValue read(const pugi::xml_node& node, int depth) {
        std::string_view name = node.name();
        if (depth > kMaxDepth) {
            problem("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
            return {};
        }
        if (name == "dict") return readDict(node, depth);
        if (name == "array") {
            PlistValue::Array out;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() != pugi::node_element) continue;
                // A faulty element is stored as none and keeps its place, so the indexes of later
                // elements do not shift.
                out.push_back(read(child, depth + 1));
            }
            return out;
        }
        if (name == "string") return std::string(node.child_value());
        if (name == "true") return true;
        if (name == "false") return false;
        if (name == "integer") {
            std::string text = trimmed(node.child_value());
            int64_t v = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, v);
            // from_chars stops at the first character it cannot use, so the end pointer must be
            // checked too: "12px" parses 12 but leaves "px" and is refused. A leading '+' and
            // values too big for int64_t fail through ec.
            if (text.empty() || ec != std::errc() || ptr != end) {
                problem("bad integer \"" + text + "\" at offset " + std::to_string(node.offset_debug()));
                return {};
            }
            return v;
        }
        if (name == "real") {
            std::string text = trimmed(node.child_value());
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // strtod accepts "nan" and "inf" and overflows to infinity; the finite check turns
            // these away. Trailing text, as in "1.5x", leaves end short of the string's end.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) {
                problem("bad real \"" + text + "\" at offset " + std::to_string(node.offset_debug()));
                return {};
            }
            return v;
        }
        // Both are kept as strings; the content of a data element is not decoded.
        if (name == "date" || name == "data") return std::string(trimmed(node.child_value()));
        problem("unknown element <" + std::string(name) + "> at offset " + std::to_string(node.offset_debug()));
        return {};
    }

    void problem(const std::string& what) { log("property list ", file_, ": ", what); }

private:
    // Pairs each key with the value element after it. For the elements key a, key b, integer 1,
    // "a" is logged as having no value and the result is {b: 1}.
    PlistValue readDict(const pugi::xml_node& node, int depth) {
        PlistValue::Dict out;
        std::optional<std::string> key;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "key") {
                if (key) problem("key \"" + *key + "\" has no value");
                key = child.child_value();
                continue;
            }
            if (!key) {
                problem("value <" + std::string(child.name()) + "> without a key at offset " +
                        std::to_string(child.offset_debug()));
                continue;
            }
            // A repeated key keeps its last value. A faulty value is stored as none, so has() is
            // true for it while the typed getters still answer their fallbacks.
            out.insert_or_assign(*key, read(child, depth + 1));
            // Forgetting the key makes a second value in a row count as keyless instead of
            // overwriting the first.
            key.reset();
        }
        if (key) problem("key \"" + *key + "\" has no value");
        return out;
    }

    // Only a reference: the name passed in must outlive the reader.
    const std::string& file_;
};

void writeValue(std::ostringstream& out, const PlistValue& v, int indent) {
    auto pad = [&](int n) { out << std::string(static_cast<size_t>(n) * 2, ' '); };
    // Works character by character, so an ampersand it has just written is not escaped again:
    // "a<b&c" becomes "a&lt;b&amp;c".
    auto escaped = [](const std::string& s) {
        std::string r;
        for (char c : s) {
            switch (c) {
                case '&': r += "&amp;"; break;
                case '<': r += "&lt;"; break;
                case '>': r += "&gt;"; break;
                default: r += c;
            }
        }
        return r;
    };
    pad(indent);
    switch (v.type()) {
        // There is no element for none, so it is written as an empty string and reads back as a
        // string.
        case PlistValue::Type::None: out << "<string></string>\n"; break;
        case PlistValue::Type::String: out << "<string>" << escaped(v.asString()) << "</string>\n"; break;
        case PlistValue::Type::Integer: out << "<integer>" << v.asInt() << "</integer>\n"; break;
        case PlistValue::Type::Real: {
            std::ostringstream num;
            // 17 significant digits bring any finite double back exactly; 0.1 is written as
            // 0.10000000000000001.
            num.precision(17);
            num << v.asReal();
            out << "<real>" << num.str() << "</real>\n";
            break;
        }
        case PlistValue::Type::Bool: out << (v.asBool() ? "<true/>\n" : "<false/>\n"); break;
        case PlistValue::Type::Array:
            out << "<array>\n";
            for (const PlistValue& e : v.asArray()) writeValue(out, e, indent + 1);
            pad(indent);
            out << "</array>\n";
            break;
        case PlistValue::Type::Dict:
            out << "<dict>\n";
            for (const auto& [k, e] : v.asDict()) {
                pad(indent + 1);
                out << "<key>" << escaped(k) << "</key>\n";
                writeValue(out, e, indent + 1);
            }
            pad(indent);
            out << "</dict>\n";
            break;
    }
}

}  // namespace

std::optional<PlistValue> parsePropertyList(std::string_view xml, const std::string& fileName) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    Reader reader(fileName);
    if (result.status == pugi::status_no_document_element) {
        reader.problem("no root element");
        return std::nullopt;
    }
    if (!result) {
        reader.problem(std::string(result.description()) + " at offset " + std::to_string(result.offset));
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        reader.problem("no root element");
        return std::nullopt;
    }
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node value;
        for (const pugi::xml_node& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            if (value) {
                reader.problem("more than one value inside <plist>");
                break;
            }
            // The first value element wins; a second one is logged and ends the search.
            value = child;
        }
        if (!value) {
            reader.problem("empty <plist>");
            return std::nullopt;
        }
        root = value;
    }
    // A root that cannot be converted still answers an engaged optional holding none; std::nullopt
    // is kept for documents without a usable root.
    return reader.read(root, 0);
}

std::optional<PlistValue> loadPropertyList(const std::string& assetName) {
    auto data = FileUtils::getInstance().getDataFromFile(assetName);
    if (!data) return std::nullopt;
    return parsePropertyList(*data, assetName);
}

std::string writePropertyList(const PlistValue& value) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out << "</plist>\n";
    return out.str();
}

}  // namespace eng
