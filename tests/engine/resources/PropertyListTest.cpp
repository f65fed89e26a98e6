/*
 * Checks reading XML property lists into PlistValue trees and writing them back. The tests feed
 * short documents to parsePropertyList() and look at both the returned value and the log, because
 * the reader reports trouble in two ways: a document it cannot use gives no value, while a fault
 * inside a usable one is logged and skipped. LogCapture takes over the log sink for its scope, so
 * it has to exist before the parse whose messages are checked.
 */
#include "engine/resources/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The constructor swaps in its own sink and keeps the previous one, which the destructor puts
// back. The sink holds a pointer to this object, so a capture must stay where it was made. Keep
// lines declared before old: members are built in that order, and the sink can receive text as
// soon as old's initializer has run.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink old;
    LogCapture() : old(setLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCapture() { setLogSink(std::move(old)); }
    bool saw(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(PropertyList, ReadsEveryValueType) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>title</key><string>Sky &amp; Stars</string>
  <key>empty</key><string/>
  <key>count</key><integer> -42 </integer>
  <key>big</key><integer>9000000000</integer>
  <key>ratio</key><real>0.25</real>
  <key>exp</key><real>1e3</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3.5</real></dict></array>
  <key>nested</key><dict><key>inner</key><dict><key>deep</key><string>yes</string></dict></dict>
</dict>
</plist>)";
    LogCapture log;
    auto v = parsePropertyList(xml, "t.plist");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isDict());
    EXPECT_EQ(v->getString("title"), "Sky & Stars");
    // An empty element is a string that is present, so the fallback "x" is not used.
    EXPECT_TRUE((*v)["empty"].isString());
    EXPECT_EQ(v->getString("empty", "x"), "");
    EXPECT_EQ(v->getInt("count"), -42);
    // Nine billion does not fit in 32 bits, so integers must be held wider than that.
    EXPECT_EQ(v->getInt("big"), 9000000000LL);
    EXPECT_DOUBLE_EQ(v->getReal("ratio"), 0.25);
    EXPECT_DOUBLE_EQ(v->getReal("exp"), 1000.0);
    EXPECT_TRUE(v->getBool("on"));
    // The fallback is the opposite of the stored value, so a false here can only have come from
    // the document.
    EXPECT_FALSE(v->getBool("off", true));
    const auto& list = (*v)["list"].asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_DOUBLE_EQ(list[2].getReal("k"), 3.5);
    EXPECT_EQ((*v)["nested"]["inner"].getString("deep"), "yes");
    // A well-formed document, its DOCTYPE included, must not log anything.
    EXPECT_TRUE(log.lines.empty());
}

TEST(PropertyList, TypedGettersFallBackOnWrongOrMissingValues) {
    auto v = parsePropertyList(
        "<plist><dict><key>s</key><string>7</string><key>r</key><real>-2.75</real>"
        "<key>i</key><integer>5</integer></dict></plist>",
        "t.plist");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getInt("s", 9), 9);         // strings are not numbers
    // -2.75 becomes -2; rounding down would give -3.
    EXPECT_EQ(v->getInt("r"), -2);           // reals truncate toward zero
    EXPECT_DOUBLE_EQ(v->getReal("i"), 5.0);  // integers read as reals
    EXPECT_EQ(v->getString("i", "fb"), "fb");
    EXPECT_TRUE(v->getBool("missing", true));
    // Looking up a missing key gives a none value that can itself be indexed, so a chain of
    // lookups needs no check at each step.
    EXPECT_TRUE((*v)["missing"]["deeper"].isNone());
    // Asking for the wrong kind of container gives an empty one.
    EXPECT_TRUE((*v)["s"].asDict().empty());
    EXPECT_TRUE((*v)["s"].asArray().empty());
    EXPECT_FALSE(v->has("missing"));
}

TEST(PropertyList, MalformedDocumentsAreLoggedWithTheFileName) {
    struct Case {
        const char* xml;
        const char* problem;
    };
    // Two cases expect only the file name, which leaves the XML parser's own wording open.
    const Case cases[] = {
        {"<plist><dict><key>a</key><string>x</dict></plist>", "strings.xml"},
        {"", "no root element"},
        {"<plist></plist>", "empty <plist>"},
        {"not xml at all", "strings.xml"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from one cannot satisfy the next.
        LogCapture log;
        EXPECT_FALSE(parsePropertyList(c.xml, "strings.xml")) << c.xml;
        EXPECT_TRUE(log.saw("property list strings.xml")) << c.xml;
        EXPECT_TRUE(log.saw(c.problem)) << c.xml;
    }
}

// In the third case a key follows a key: "a" is dropped, and "ok" must still be taken as a key and
// get the true, not be used up as the value of "a". Faults are placed both before and after the
// good sibling.
TEST(PropertyList, FaultsInsideAValidDocumentAreSkippedAndLogged) {
    struct Case {
        const char* body;
        const char* problem;
        const char* goodKey;  // a sibling that must still be read
    };
    const Case cases[] = {
        {"<key>a</key><integer>12x</integer><key>ok</key><true/>", "bad integer \"12x\"", "ok"},
        {"<key>a</key><real>fast</real><key>ok</key><true/>", "bad real \"fast\"", "ok"},
        {"<key>a</key><key>ok</key><true/>", "key \"a\" has no value", "ok"},
        {"<string>orphan</string><key>ok</key><true/>", "without a key", "ok"},
        {"<key>ok</key><true/><key>a</key><colour>red</colour>", "unknown element <colour>", "ok"},
        {"<key>ok</key><true/><key>dangling</key>", "key \"dangling\" has no value", "ok"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto v = parsePropertyList(std::string("<plist><dict>") + c.body + "</dict></plist>", "f.plist");
        ASSERT_TRUE(v) << c.body;
        EXPECT_TRUE(v->getBool(c.goodKey)) << c.body;
        EXPECT_TRUE(log.saw("property list f.plist: ")) << c.body;
        EXPECT_TRUE(log.saw(c.problem)) << c.body;
    }
}

// With 5000 arrays inside one another, a reader that calls itself for each level needs a depth
// limit to keep its stack bounded. Reaching the limit is logged, and the document still yields a
// value.
TEST(PropertyList, DeepNestingIsRefusedWithoutCrashing) {
    std::string xml = "<plist>";
    for (int i = 0; i < 5000; ++i) xml += "<array>";
    for (int i = 0; i < 5000; ++i) xml += "</array>";
    xml += "</plist>";
    LogCapture log;
    auto v = parsePropertyList(xml, "deep.plist");
    ASSERT_TRUE(v);
    EXPECT_TRUE(log.saw("nesting deeper than"));
}

// The name holds <, > and &, which must be escaped on writing and restored on reading. 0.1 has no
// exact binary form, so enough digits must be written for the same double to come back.
TEST(PropertyList, WrittenDocumentsReadBackEqual) {
    PlistValue v;
    v.dict()["name"] = "a <b> & c";
    v.dict()["n"] = 3;
    v.dict()["x"] = 0.1;
    v.dict()["flag"] = false;
    PlistValue list;
    list.array().push_back(PlistValue(int64_t{-7}));
    list.array().push_back(PlistValue("s"));
    v.dict()["list"] = list;
    auto back = parsePropertyList(writePropertyList(v), "round.plist");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
}

}  // namespace
}  // namespace eng
