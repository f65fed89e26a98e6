/*
 * Climbs from an actor's parent to the nearest field; a null or unattached actor yields null.
 */
#include "game/actors/FightField.h"

#include "engine/scene/Node.h"

FightField* FightField::of(const eng::Node* actor) {
    for (eng::Node* n = actor ? actor->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* field = dynamic_cast<FightField*>(n)) return field;
    }
    return nullptr;
}
