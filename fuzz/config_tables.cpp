// Any bytes as the game's configuration tables: the input is cut at each
// NUL byte into the enemy, item, heroine, pet, boss, achievement, equipment
// and lottery tables, which are written as the game's own files and loaded
// the way start-up loads them. Every getter then answers for every id the
// game asks about, and the rules built on the answers (drops, lottery
// rolls) stay in range.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/actors/enemy/EnemyRules.h"
#include "game/data/LotteryData.h"
#include "game/data/UserDataManager.h"

namespace {

// The order decides which piece of the input becomes which table: the first piece is enemy.csv,
// the eighth lottery.csv. Reordering the list gives saved inputs a different meaning.
const std::array<const char*, 8> kFiles = {"data/enemy.csv", "data/item.csv",        "data/princess.csv",
                                           "data/pet.csv",   "data/boss.csv",        "data/achievement.csv",
                                           "data/equment.csv", "data/lottery.csv"};

std::string prepare() {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs from writing over one another's tables.
    fs::path root = fs::temp_directory_path() / ("velmora-fuzz-tables-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "data");
    fs::create_directories(root / "save");
    eng::FileUtils::getInstance().setAssetRoot((root / "assets").string());
    eng::FileUtils::getInstance().setWritablePath((root / "save").string());
    return (root / "assets").string();
}

// Aborts on NaN as well as on either infinity, so that a bad interval or equipment number counts
// as a failed run instead of passing unnoticed.
void finite(float v) {
    if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    // Initialised on the first input only; later inputs reuse the same folders and just overwrite
    // the tables in them.
    static const std::string assets = prepare();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* file : kFiles) {
        // With the bytes of "a", NUL, "b", enemy.csv gets "a", item.csv gets "b" and the other six
        // files are written empty. Whatever follows an eighth NUL is ignored.
        size_t cut = rest.find('\0');
        std::string_view part = rest.substr(0, cut);
        // The test for npos is needed because npos + 1 wraps to 0, and substr(0) would hand the
        // same text to every table that follows.
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // Each file is rewritten even when its piece is empty, so no table survives from the
        // previous input. The stream closes at the end of each pass, before loading begins.
        std::ofstream out(assets + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(part.data(), static_cast<std::streamsize>(part.size()));
    }

    UserDataManager m;
    m.loadUserData();
    for (int id = 3000; id <= 3020; ++id) {
        std::vector<std::string> row = m.getEnemyDataById(id);
        for (const std::string& text : row) {
            (void)enemies::leadingInt(text);
            for (int draw : {0, 50, 100}) {
                // The table parser sees draws 0, 50 and 100, while dropHappens gets 1, 50 and 100,
                // because 0 is replaced by 1.
                enemies::Drop d = enemies::parseTableDrop(text, draw);
                (void)enemies::dropHappens(d, draw == 0 ? 1 : draw);
            }
        }
    }
    for (int id = 5000; id <= 5008; ++id) finite(m.getObstacleAttackInterval(id));
    for (int id = 5999; id <= 6014; ++id) (void)m.getItemDataById(id);
    for (int id = 1000; id <= 1004; ++id) {
        (void)m.getPrincessAttackById(id);
        (void)m.getPrincessPrice(id);
    }
    (void)m.getPrincessUpPrice();
    for (int id = 2000; id <= 2006; ++id) {
        (void)m.getPetPrice(id);
        (void)m.getPetUpPrice(id);
        (void)m.getPetBaseAttack(id);
        (void)m.getPetAttackGrow(id);
        (void)m.getPetAttack(id);
        finite(m.getPetAttackInterval(id));
        (void)m.getPetAttackRang(id);
    }
    for (int id : {3101, 3105, 3108, 4000, 4001, 4003, 4005, 4006}) {
        (void)m.getBossHp(id);
        (void)m.getBossAttack(id);
        (void)m.getBossDef(id);
        (void)m.getBossMoveSpeed(id);
        (void)m.getBossCombat(id);
        (void)m.getBossUIHP(id);
        (void)m.getBossUIAtk(id);
        (void)m.getBossUIDes(id);
        std::vector<int> items, counts;
        m.getBossDropData(id, items, counts);
        // The two lists are parallel, with items[i] belonging to counts[i], so unequal lengths
        // would leave an item without a count or a count without an item.
        if (items.size() != counts.size()) std::abort();
    }
    for (int i = -1; i <= 5; ++i) (void)m.getAchieveData(i);
    for (int id = 8000; id <= 8006; ++id) {
        (void)m.getEqumentBaseNum(id);
        (void)m.getEqumentAddNum(id);
        (void)m.getEqumentPrice(id);
        finite(m.getEqumentNum(id));
    }

    LotteryData lottery;
    lottery.load();
    // Steps of 33 give the rolls 1, 34, 67 and 100, which takes in both ends of the range.
    for (int roll = 1; roll <= 100; roll += 33) {
        int k = lottery.segmentForRoll(roll);
        // Segments are numbered from 1, so 0 is as wrong as kSegments + 1.
        if (k < 1 || k > LotteryData::kSegments) std::abort();
    }
    // The price is worked out from whatever row the fuzzed item table gives for 6001, with draw
    // counts from none to a million.
    for (int draws : {0, 4, 5, 1000000}) (void)LotteryData::drawPrice(draws, m.getItemDataById(6001));
    return 0;
}
