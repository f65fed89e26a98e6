#pragma once
// Helpers shared by the skeleton families: a figure turned into bones,
// slots and attachments, and the usual flapping and bobbing motions.

#include <string>

#include "../kit/Skeleton.h"
#include "Figures.h"

namespace assetgen {

// Adds a root bone, one bone, slot and attachment per part of the figure
// (regions "<prefix>/<part>" drawn at `scale`) and one bone per named point.
void rigFigure(SkeletonBuilder& s, AtlasBuilder& atlas, const Figure& f, const std::string& prefix, double scale,
               const std::string& skin = "default", bool addRoot = true);

bool hasPart(const Figure& f, const std::string& name);

// Wings flap (amplitude in degrees) and the body bobs over `period` seconds.
void flyMotion(AnimationBuilder& a, double period, double flap, double bob, bool hasWings = true);

// The skeletons and their atlases, one group each.
void skeletonsPrincess(Assets& out);
void skeletonsPet(Assets& out);
void skeletonsEnemy(Assets& out);
void skeletonsBoss(Assets& out);
void skeletonsEgg(Assets& out);
void skeletonsCommon(Assets& out);
void skeletonsScreens(Assets& out);  // skill, warning, home_layer

}  // namespace assetgen
