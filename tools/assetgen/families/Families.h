#pragma once
// One drawing pass per family of assets; each may run on its own thread.

#include <string>

#include "../kit/Assets.h"

namespace assetgen {

void drawBackgrounds(Assets& out);  // bg/*, logo
void drawHeroines(Assets& out);     // heroine portraits and gallery pictures
void drawPets(Assets& out);         // pet portraits
void drawEnemies(Assets& out);      // enemy-side pictures outside skeletons
void drawBosses(Assets& out);       // boss portraits for the HUD
void drawBullets(Assets& out);
// The contrast of every opponent shot on each chapter's background (a
// Markdown table for docs/content.md).
std::string shotContrastTable(const Assets& assets);      // bullet/*
void drawEffects(Assets& out);      // effect/*
void drawIcons(Assets& out);        // icon/* items, equipment, achievements
void drawObstacles(Assets& out);    // obstacle/*
void drawUi(Assets& out);           // widgets, captions, HUD pieces, map nodes
void drawFonts(Assets& out, const std::string& ttf);  // character maps, bitmap fonts, the face
void makeSounds(Assets& out);       // sound effects
void makeMusic(Assets& out);        // the three music loops
void drawParticles(Assets& out);    // particle files and their pictures
void writeFightLayouts(Assets& out);   // HUD, tutorial, result, pause, revive
void writeMapLayouts(Assets& out);     // map, menu bar, prepare, pickers, blades
void writeScreenLayouts(Assets& out);  // loading, galleries, pop-ups, store
void writeGalleryPieces(Assets& out);  // page dots of the galleries
// The browser page's icons (icon-32/180/192/512.png), outside the asset tree.
bool writeWebIcons(const std::string& dir);

}  // namespace assetgen
