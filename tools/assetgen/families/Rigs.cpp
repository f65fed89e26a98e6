/*
 * Turns a figure's parts and points into bones hanging directly from root, then animates such a
 * rig by bone name. flyMotion therefore needs a root bone and, unless told there are no wings,
 * bones called wing_l and wing_r, which hasPart can check on the figure beforehand.
 */
#include "Rigs.h"

namespace assetgen {

void rigFigure(SkeletonBuilder& s, AtlasBuilder& atlas, const Figure& f, const std::string& prefix, double scale,
               const std::string& skin, bool addRoot) {
    // Without addRoot the skeleton must already have a bone called root.
    if (addRoot) s.bone("root", "", 0, 0);
    for (const auto& p : f.parts) {
        std::string region = prefix + "/" + p.name;
        // A region already in the atlas is reused as it is, so a prefix must not be shared between
        // differing figures or scales.
        if (!atlas.has(region)) atlas.region(region, renderPartScaled(p, scale));
        // Figures measure y downwards and bones upwards, hence the minus.
        s.bone(p.name, "root", p.x * scale, -p.y * scale);
        s.slot(p.name, p.name, p.name);
        // Moves the picture's centre off the pivot: a part 40 wide with pivotX 10 sits (20 - 10) *
        // scale to the right.
        s.attach(skin, p.name, p.name, region, (p.w / 2.0 - p.pivotX) * scale, -(p.h / 2.0 - p.pivotY) * scale);
    }
    for (const auto& [name, at] : f.points) s.bone(name, "root", at.first * scale, -at.second * scale);
}

bool hasPart(const Figure& f, const std::string& name) {
    for (const auto& p : f.parts)
        if (p.name == name) return true;
    return false;
}

void flyMotion(AnimationBuilder& a, double period, double flap, double bob, bool hasWings) {
    double h = period / 2;
    // First and last keys match, so the motion loops without a jump.
    a.translate("root", {{0, 0, 0}, {h, 0, bob}, {period, 0, 0}});
    if (hasWings) {
        a.rotate("wing_l", {{0, -flap * 0.4}, {h, flap}, {period, -flap * 0.4}});
        a.rotate("wing_r", {{0, flap * 0.4}, {h, -flap}, {period, flap * 0.4}});
    }
}

}  // namespace assetgen
