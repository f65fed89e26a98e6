#pragma once
// The game's look in one place: the heroine side is cool and bright (white
// cores, gold, cyan, violet), the opponents warm and dark-outlined (reds,
// oranges, magentas), and every chapter has its own sky.

#include "../kit/Color.h"

namespace assetgen::look {

// Heroine side.
inline const Rgba gold = Rgba::hex(0xffd34d);
inline const Rgba goldDeep = Rgba::hex(0xe59a1c);
inline const Rgba cyan = Rgba::hex(0x5ee7ff);
inline const Rgba cyanDeep = Rgba::hex(0x1f8fe0);
inline const Rgba violet = Rgba::hex(0xc58bff);
inline const Rgba violetDeep = Rgba::hex(0x7a3fe0);
inline const Rgba white = Rgba::hex(0xffffff);
inline const Rgba skin = Rgba::hex(0xffe2cf);
inline const Rgba blush = Rgba::hex(0xff9aa8);
inline const Rgba mint = Rgba::hex(0x66f0b0);

// Opponents: danger reads as red-orange with a dark ring.
inline const Rgba danger = Rgba::hex(0xff3b30);
inline const Rgba dangerDeep = Rgba::hex(0xa3121b);
inline const Rgba ember = Rgba::hex(0xff8a1f);
inline const Rgba magenta = Rgba::hex(0xff3fa4);
inline const Rgba poison = Rgba::hex(0x9be22d);

// Interface.
inline const Rgba panel = Rgba::hex(0x3b2a6b);
inline const Rgba panelLight = Rgba::hex(0x6a4fc0);
inline const Rgba cream = Rgba::hex(0xfff4da);
inline const Rgba buttonGreen = Rgba::hex(0x4fd35a);
inline const Rgba buttonOrange = Rgba::hex(0xffa726);
inline const Rgba buttonBlue = Rgba::hex(0x42a5f5);
inline const Rgba buttonRed = Rgba::hex(0xef5350);
inline const Rgba grey = Rgba::hex(0x9e9eae);

struct ChapterSky {
    Rgba high, low;      // sky colours the page swings between
    Rgba land, landDark; // islands, dunes, floes
    Rgba accent;         // glints, flowers, crystals
};

// Chapters 1..5: meadow, desert dusk, frozen sea, volcano, star sea; the
// sixth entry is the map's last page, above the clouds.
inline ChapterSky chapter(int n) {
    switch (n) {
        case 1: return {Rgba::hex(0x7fd3ff), Rgba::hex(0xbdf0ff), Rgba::hex(0x79d46a), Rgba::hex(0x3f9a4a), Rgba::hex(0xfff27a)};
        case 2: return {Rgba::hex(0xffa86b), Rgba::hex(0xffd89a), Rgba::hex(0xe8b060), Rgba::hex(0xb0703a), Rgba::hex(0xff6f61)};
        case 3: return {Rgba::hex(0x8fb8ff), Rgba::hex(0xd8ecff), Rgba::hex(0xeef8ff), Rgba::hex(0x9cc6e8), Rgba::hex(0x7fffff)};
        case 4: return {Rgba::hex(0x5a1f3a), Rgba::hex(0xa2384a), Rgba::hex(0x4a2a33), Rgba::hex(0x2a1820), Rgba::hex(0xff8a1f)};
        case 5: return {Rgba::hex(0x1b1450), Rgba::hex(0x4b2a8a), Rgba::hex(0x6c5ab8), Rgba::hex(0x3a2a78), Rgba::hex(0xfff6a0)};
        default: return {Rgba::hex(0xb49cff), Rgba::hex(0xffd6f0), Rgba::hex(0xffffff), Rgba::hex(0xd7c8ff), Rgba::hex(0xfff27a)};
    }
}

}  // namespace assetgen::look
