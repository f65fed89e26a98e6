#include "game/data/SavePrint.h"

#include "game/data/UserDataManager.h"

int printSave(std::ostream& out) {
    UserDataManager& data = UserDataManager::getInstance();
    // Read again: the folder may have been chosen after the first use.
    data.loadUserData();
    out << data.record().toJson() << '\n';
    return out.good() ? 0 : 1;
}
