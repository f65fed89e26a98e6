/*
 * Holds the enemy numbers and the pure functions that work on them. Body lookups go through one
 * table and feed enemyRect. Drop texts are cut at fixed columns by field, read by leadingInt and
 * returned as a Drop, which dropHappens later tests against a second draw. The movement steps take
 * a state by value and return the next one, so the caller must store position and step back each
 * frame.
 */
#include "game/actors/enemy/EnemyRules.h"

#include <cctype>
#include <climits>

namespace enemies {
namespace {

struct BodyRow {
    int first;
    int last;
    Body body;
};

// Both ends of a row are included and the first match wins, so ranges must not overlap. The rows
// need no order: 3018 sits before 3009.
constexpr BodyRow kBodies[] = {
    {3001, 3003, {{80, 70}, 35, 1.5f}},  {3004, 3004, {{60, 70}, 10, 1.2f}},
    {3005, 3005, {{90, 80}, 0, 1.5f}},   {3006, 3006, {{80, 80}, 10, 1.4f}},
    {3007, 3007, {{70, 70}, 10, 1.2f}},  {3008, 3008, {{80, 85}, 0, 1.2f}},
    {3018, 3018, {{80, 85}, 0, 1.2f}},   {3009, 3010, {{80, 80}, 10, 1.2f}},
    {3011, 3011, {{130, 80}, 20, 1.7f}}, {3012, 3012, {{70, 80}, 20, 1.2f}},
    {3013, 3014, {{70, 80}, 20, 1.0f}},  {3015, 3015, {{70, 80}, -50, 1.0f}},
    {3016, 3016, {{70, 80}, 0, 1.0f}},   {3017, 3017, {{70, 60}, 0, 1.0f}},
    {3019, 3019, {{100, 100}, 0, 1.0f}}, {3101, 3101, {{100, 80}, 45, 1.5f}},
    {3102, 3102, {{60, 90}, 10, 1.5f}},  {3103, 3103, {{90, 105}, 20, 1.5f}},
    {3104, 3104, {{80, 80}, 10, 1.5f}},  {3105, 3105, {{110, 100}, 10, 1.5f}},
    {3106, 3106, {{90, 70}, 10, 1.5f}},  {3107, 3107, {{90, 90}, 10, 1.5f}},
    {3108, 3108, {{130, 80}, 30, 1.5f}},
};

// Substring that is empty rather than out of range when the text is short.
std::string_view field(std::string_view text, size_t from, size_t len = std::string_view::npos) {
    if (from >= text.size()) return {};
    return text.substr(from, len);
}

}  // namespace

Body bodyFor(int enemyId) {
    for (const auto& row : kBodies) {
        if (enemyId >= row.first && enemyId <= row.last) return row.body;
    }
    return {};
}

// Type 3001 (80 by 70, offset 35) at (360, 600) gets a box from (320, 600): 600 - 35 + 35 puts its
// lower edge on the position itself.
eng::Rect enemyRect(eng::Vec2 pos, const Body& body) {
    return {pos.x - body.size.width / 2, pos.y - body.size.height / 2 + body.rectOffsetY,
            body.size.width, body.size.height};
}

// Reading stops at the first non-digit, so "040|2" gives 40. The casts to unsigned char matter
// because isspace and isdigit are undefined for negative char values.
int leadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit also keeps the next multiplication by ten well inside long
        // long, and lets the negated value fit an int.
        if (value > INT_MAX) value = INT_MAX;  // a runaway count must not overflow
    }
    return static_cast<int>(negative ? -value : value);
}

bool hasDropShape(std::string_view text) { return text.size() > 4 && text[4] == '|'; }

bool needsAlternativeDraw(std::string_view text) {
    return hasDropShape(text) && leadingInt(field(text, 5, 4)) != 0;
}

// With "6001|6002|040|2", a draw of 41 gives 6002 at chance 100, while a draw of 40 keeps 6001 at
// 40. The count 2 applies to either item.
Drop parseTableDrop(std::string_view text, int draw0to100) {
    if (!hasDropShape(text)) return {};
    Drop drop;
    drop.itemId = leadingInt(field(text, 0, 4));
    drop.chance = leadingInt(field(text, 10, 3));
    drop.count = leadingInt(field(text, 14));
    int alternative = leadingInt(field(text, 5, 4));
    if (alternative != 0 && draw0to100 > drop.chance) {
        drop.itemId = alternative;
        drop.chance = 100;
    }
    return drop;
}

// The columns differ from the table text because there is no alternative item: "6001|050|2" has
// its chance at index 5 and its count at 9.
bool parseSecondDrop(std::string_view text, Drop& out) {
    if (!hasDropShape(text)) return false;
    out.itemId = leadingInt(field(text, 0, 4));
    out.chance = leadingInt(field(text, 5, 3));
    out.count = leadingInt(field(text, 9));
    return true;
}

bool dropHappens(const Drop& drop, int draw1to100) {
    return drop.itemId != 0 && draw1to100 < drop.chance;
}

// The edge test looks at the position before the move, so a step may overshoot: x 71 with step -3
// lands on 68, and the next call turns the step to 3 and returns to 71.
Hover hoverStep(Hover h, float lower, float upper) {
    if (h.pos.x <= 70 || h.pos.x >= 650) h.step.x = -h.step.x;
    if (h.pos.y >= upper || h.pos.y <= lower) h.step.y = -h.step.y;
    h.pos += h.step;
    return h;
}

Zigzag zigzagStep(Zigzag z) {
    if (z.pos.x < 100 || z.pos.y > 620) z.stepX = -z.stepX;
    z.pos += eng::Vec2{static_cast<float>(z.stepX), static_cast<float>(z.stepY)};
    return z;
}

Kind kindFor(int id) {
    switch (id) {
        case 3001: case 3002: case 3003: case 3005: case 3007: case 3008: case 3009:
        case 3016: case 3017:
            return Kind::Plain;
        case 3004: return Kind::Bee;
        case 3006: return Kind::E3006;
        case 3010: return Kind::E3010;
        case 3011: return Kind::E3011;
        case 3012: return Kind::E3012;
        case 3018: return Kind::E3018;
        case 3019: return Kind::E3019;
        // Ids 3013 to 3015 have body rows but end up here as None, so a body size does not mean
        // the factory can build the type.
        default:
            return (id >= 3101 && id <= 3108) ? Kind::Plain : Kind::None;
    }
}

}  // namespace enemies
