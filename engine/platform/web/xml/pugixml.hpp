/*
 * Parses a text into a tree and lets callers walk it through small node handles. An xml_document
 * copies the text and has rapidxml parse the copy in place; document_element() then gives the
 * root, children() the nodes below it and child_value() their text. Handles and iterators own
 * nothing: they point into the document's tree and text, so they are valid only until that
 * document is loaded again or destroyed. A null handle stands for "no such node" and answers with
 * empty values, so lookups can be chained without checks.
 */
#pragma once
// The browser build's XML reader: the part of the pugixml interface our
// property lists use, over rapidxml (header-only, so it compiles for the
// browser where the desktop's pugixml library cannot be linked).

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pugi {

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata, node_comment, node_pi,
                     node_declaration, node_doctype };

enum xml_parse_status { status_ok = 0, status_bad_document, status_no_document_element };

enum xml_encoding { encoding_auto, encoding_utf8 };

constexpr unsigned parse_default = 0;

class xml_node;

// Walks siblings until next_sibling() gives null, which is what the end iterator holds. The end
// must not be advanced or it would follow that null. base_ is just passed on to the nodes and
// plays no part in comparisons.
class xml_node_iterator {
public:
    xml_node_iterator(rapidxml::xml_node<char>* n, const char* base) : node_(n), base_(base) {}
    // Defined after xml_node, which is still incomplete here and is returned by value.
    xml_node operator*() const;
    xml_node_iterator& operator++() {
        node_ = node_->next_sibling();
        return *this;
    }
    bool operator!=(const xml_node_iterator& o) const { return node_ != o.node_; }
    bool operator==(const xml_node_iterator& o) const { return node_ == o.node_; }

private:
    rapidxml::xml_node<char>* node_;
    const char* base_;
};

struct xml_object_range {
    xml_node_iterator b, e;
    xml_node_iterator begin() const { return b; }
    xml_node_iterator end() const { return e; }
};

class xml_node {
public:
    xml_node() = default;
    xml_node(rapidxml::xml_node<char>* n, const char* base) : node_(n), base_(base) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool operator!() const { return node_ == nullptr; }

    // Other kinds of node, and a null one, give an empty string, so the result can be compared
    // without a null check.
    const char* name() const { return node_ && type() == node_element ? node_->name() : ""; }

    xml_node_type type() const {
        if (!node_) return node_null;
        switch (node_->type()) {
            case rapidxml::node_document: return node_document;
            case rapidxml::node_element: return node_element;
            case rapidxml::node_data: return node_pcdata;
            case rapidxml::node_cdata: return node_cdata;
            case rapidxml::node_comment: return node_comment;
            case rapidxml::node_declaration: return node_declaration;
            case rapidxml::node_doctype: return node_doctype;
            case rapidxml::node_pi: return node_pi;
        }
        return node_null;
    }

    // The text of the first text child; text made only of white space does
    // not count, as in pugixml's default parsing.
    const char* child_value() const {
        if (!node_) return "";
        for (auto* c = node_->first_node(); c; c = c->next_sibling()) {
            // CDATA counts even when it is blank.
            if (c->type() == rapidxml::node_cdata) return c->value();
            if (c->type() != rapidxml::node_data) continue;
            const char* v = c->value();
            // One character that is not white space is enough, and the value is then returned
            // whole, with the spaces around it.
            for (const char* p = v; *p; ++p)
                if (!std::strchr(" \t\r\n", *p)) return v;
        }
        return "";
    }

    xml_object_range children() const {
        return {{node_ ? node_->first_node() : nullptr, base_}, {nullptr, base_}};
    }

    // Where the node starts in the parsed text.
    std::ptrdiff_t offset_debug() const {
        if (!node_ || !base_ || type() != node_element) return -1;
        // An element's name follows its '<' directly, hence the 1: in "<a><b/></a>" the name b is
        // at 4, so the node starts at 3. Null nodes and other kinds give -1.
        return node_->name() - base_ - 1;
    }

private:
    friend class xml_document;
    rapidxml::xml_node<char>* node_ = nullptr;
    const char* base_ = nullptr;
};

inline xml_node xml_node_iterator::operator*() const { return {node_, base_}; }

struct xml_parse_result {
    xml_parse_status status = status_ok;
    std::ptrdiff_t offset = 0;
    std::string message;
    // The pointer belongs to this result's message, so it must not outlive the result.
    const char* description() const { return status == status_ok ? "No error" : message.c_str(); }
    explicit operator bool() const { return status == status_ok; }
};

class xml_document {
public:
    // Replaces whatever was loaded before, which ends the life of all earlier handles. The options
    // and the encoding are accepted but not read.
    xml_parse_result load_buffer(const void* contents, std::size_t size, unsigned = parse_default,
                                 xml_encoding = encoding_auto) {
        xml_parse_result r;
        // rapidxml writes into the text it parses and needs a terminating zero, so it gets a copy
        // of its own and the caller's buffer stays as it was.
        text_.assign(static_cast<const char*>(contents), static_cast<const char*>(contents) + size);
        text_.push_back('\0');
        doc_ = std::make_unique<rapidxml::xml_document<char>>();
        try {
            // Without this flag rapidxml does not compare closing names, and "<a></b>" would pass.
            doc_->parse<rapidxml::parse_validate_closing_tags>(text_.data());
        } catch (const rapidxml::parse_error& e) {
            r.status = status_bad_document;
            r.message = e.what();
            r.offset = e.where<char>() ? e.where<char>() - text_.data() : 0;
            // With the tree dropped, document_element() gives a null node after a failed parse.
            doc_.reset();
            return r;
        }
        if (!doc_->first_node()) r.status = status_no_document_element;
        // Parsing alone is not enough: an empty text raises no error but has no element, and so
        // falls through to the failure below.
        for (auto* n = doc_->first_node(); n; n = n->next_sibling())
            if (n->type() == rapidxml::node_element) return r;
        r.status = status_no_document_element;
        r.message = "No document element found";
        return r;
    }

    xml_node document_element() const {
        if (!doc_) return {};
        for (auto* n = doc_->first_node(); n; n = n->next_sibling())
            if (n->type() == rapidxml::node_element) return {n, text_.data()};
        return {};
    }

private:
    // The names and values in the tree point into this buffer, so it must not change while doc_ is
    // in use.
    std::vector<char> text_;
    std::unique_ptr<rapidxml::xml_document<char>> doc_;
};

}  // namespace pugi
