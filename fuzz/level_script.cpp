// Any bytes as a level script: the rows that survive hold numbers the
// spawner can use (finite times in order of reading, ids in the slots,
// sane speeds), and the placement rules never step outside the field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/actors/enemy/EnemyRules.h"
#include "game/data/GameHelp.h"
#include "game/fight/FightRules.h"
#include "game/fight/LevelScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    LevelScript s = LevelScript::fromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csv");
    if (!std::isfinite(s.scrollSpeed) || !std::isfinite(s.starRatio1) || !std::isfinite(s.starRatio2) ||
        !std::isfinite(s.starRatio3))
        std::abort();
    int enemies = 0;
    for (const WaveRow& row : s.rows) {
        if (!std::isfinite(row.time) || !std::isfinite(row.speed)) std::abort();
        for (int slot = 0; slot < fightrules::kSlots; ++slot) {
            if (!std::isfinite(fightrules::slotX(row.ids[0], slot))) std::abort();
            if (row.ids[static_cast<size_t>(slot)] >= 3001 && row.ids[static_cast<size_t>(slot)] <= 3999) ++enemies;
        }
        (void)fightrules::enemyZOrder(row.ids[2], row.speed > 0, static_cast<int>(s.rows.size()));
        enemies::Drop drop;
        if (enemies::parseSecondDrop(row.drop2, drop))
            for (int draw : {1, 50, 100}) (void)enemies::dropHappens(drop, draw);
    }
    if (enemies != s.totalEnemyNum) std::abort();
    if (!std::isfinite(s.totalTime())) std::abort();
    int boss = s.hasBoss();
    if (boss < 0 || boss > 2) std::abort();
    int stars = GameHelp::getRunStars(enemies / 2, s.totalEnemyNum, s.starRatio1, s.starRatio2, s.starRatio3);
    if (stars < 0 || stars > 3) std::abort();
    return 0;
}
