#pragma once
// The game's texts: "data/string.xml", a property-list dictionary of text
// keys to UTF-8 texts. Read once and kept; the file is read-only content.

#include <map>
#include <string>

class StringTable {
public:
    // Reads the dictionary from an asset name; a missing or malformed file is
    // logged with its name and leaves the table empty.
    void load(const std::string& name);
    bool loaded() const { return loaded_; }
    void clear();

    // The text of key; "" (logged once per key) when the key is missing.
    std::string text(const std::string& key) const;
    bool has(const std::string& key) const { return texts_.count(key) != 0; }
    const std::map<std::string, std::string>& all() const { return texts_; }

private:
    std::string name_;
    std::map<std::string, std::string> texts_;
    bool loaded_ = false;
};

// Fills the first "%d" of a text with n. The text is never used as a format,
// so a stray "%" or "%s" in content is shown as it is.
std::string fillNumber(const std::string& text, long long n);
