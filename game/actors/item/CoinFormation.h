#pragma once
// Lays out one of the fixed coin patterns where the level script asks for
// one; an invisible node on the field so it can reach the field.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class CoinFormation : public eng::Node {
public:
    static std::shared_ptr<CoinFormation> create() { return eng::make<CoinFormation>(); }
    // Formation ids 8001..8007; any other id does nothing.
    void createCoinFormation(int formationId, eng::Vec2 origin);
    // The coins (items 6012) of formation `formationId`; 0 for any other id.
    static int coinCount(int formationId);
};
