// What a clear run of each level pays, worked out from its script and the
// tables the fight reads (enemy drops and second drops, coin bags and
// patterns, little boss and boss drops, each drop by every draw the fight
// can make), and how that rises through the campaign: a later level is
// worth playing for.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "game/actors/boss/Boss4002.h"
#include "game/actors/enemy/EnemyRules.h"
#include "game/actors/item/CoinFormation.h"
#include "game/data/UserDataManager.h"
#include "game/fight/LevelScript.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kLastLevel = 40;
constexpr int kChapterLength = 8;

struct Pay {
    double coins = 0.0;
    double diamonds = 0.0;
};

class RewardCurve : public testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
    }

    static UserDataManager& data() { return UserDataManager::getInstance(); }

    static void addItem(Pay& pay, int item, double count) {
        if (item == 6000 || item == 6011 || item == 6012) pay.coins += count * data().getItemDataById(item);
        if (item >= 6001 && item <= 6003) pay.diamonds += count * data().getItemDataById(item);
    }

    // The mean of what a drop pays over the draws the fight makes for it.
    static void addDrop(Pay& pay, const enemies::Drop& drop, double weight) {
        int hits = 0;
        for (int draw = 1; draw <= 100; ++draw) hits += enemies::dropHappens(drop, draw) ? 1 : 0;
        addItem(pay, drop.itemId, weight * drop.count * hits / 100.0);
    }

    // An enemy's own drop from the enemy table, over its draw between the alternatives too.
    static Pay tableDrop(int enemyId) {
        Pay pay;
        std::vector<std::string> row = data().getEnemyDataById(enemyId);
        if (row.size() < 6 || !enemies::hasDropShape(row[5])) return pay;
        const bool alternative = enemies::needsAlternativeDraw(row[5]);
        const int draws = alternative ? 101 : 1;
        for (int draw = 0; draw < draws; ++draw)
            addDrop(pay, enemies::parseTableDrop(row[5], alternative ? draw : 0), 1.0 / draws);
        return pay;
    }

    // Everything a run that downs every opponent and takes every prize picks up.
    static Pay clearRun(int level) {
        Pay pay;
        const LevelScript script = LevelScript::load(level);
        for (const WaveRow& row : script.rows) {
            Pay own;  // the row's enemies' own drops
            int enemies = 0;
            for (int id : row.ids) {
                if ((id >= 3001 && id <= 3099) || (id >= 3101 && id <= 3199)) {
                    Pay drop = tableDrop(id);
                    own.coins += drop.coins;
                    own.diamonds += drop.diamonds;
                    ++enemies;
                } else if (id >= 4001 && id <= 4005) {
                    std::vector<int> items, counts;
                    data().getBossDropData(id, items, counts);
                    const int bodies = id == 4002 ? 1 << Boss4002::kFissions : 1;
                    for (std::size_t k = 0; k < items.size() && k < counts.size(); ++k)
                        addItem(pay, items[k], static_cast<double>(bodies) * counts[k]);
                } else if (id == 6011) {
                    addItem(pay, 6011, 1);
                } else if (id == 6012) {
                    addItem(pay, 6012, 2);
                } else if (int coins = CoinFormation::coinCount(id)) {
                    addItem(pay, 6012, coins);
                }
            }
            pay.coins += own.coins;
            pay.diamonds += own.diamonds;
            // The second drop takes the place of one enemy's own.
            enemies::Drop second;
            if (enemies > 0 && enemies::parseSecondDrop(row.drop2, second)) {
                addDrop(pay, second, 1.0);
                pay.coins -= own.coins / enemies;
                pay.diamonds -= own.diamonds / enemies;
            }
        }
        return pay;
    }

    testsupport::ScratchDir dir{"reward_curve"};
};

TEST_F(RewardCurve, RisesFromChapterToChapterAndEachBossLevelPaysMostOfItsChapter) {
    std::array<Pay, kLastLevel + 1> level{};
    for (int lv = 1; lv <= kLastLevel; ++lv) level[static_cast<std::size_t>(lv)] = clearRun(lv);

    Pay lastBoss, lastMean;
    for (int chapter = 1; chapter * kChapterLength <= kLastLevel; ++chapter) {
        const int bossLevel = chapter * kChapterLength;
        const Pay& boss = level[static_cast<std::size_t>(bossLevel)];
        Pay mean;
        for (int lv = bossLevel - kChapterLength + 1; lv < bossLevel; ++lv) {
            const Pay& p = level[static_cast<std::size_t>(lv)];
            EXPECT_LT(p.coins, boss.coins) << "level " << lv << " pays more coins than its boss level " << bossLevel;
            EXPECT_LT(p.diamonds, boss.diamonds) << "level " << lv << " pays more diamonds than boss level " << bossLevel;
            mean.coins += p.coins / (kChapterLength - 1);
            mean.diamonds += p.diamonds / (kChapterLength - 1);
        }
        if (chapter > 1) {
            EXPECT_GT(boss.coins, lastBoss.coins) << "boss level " << bossLevel << " pays fewer coins than the one before";
            EXPECT_GT(boss.diamonds, lastBoss.diamonds) << "boss level " << bossLevel << " pays fewer diamonds";
            EXPECT_GT(mean.coins, lastMean.coins) << "chapter " << chapter << " pays fewer coins a level";
            // Diamonds buy what forgives a mistake: a later chapter's ordinary
            // level pays clearly more of them (a tenth at least), not about the same.
            EXPECT_GT(mean.diamonds, 1.1 * lastMean.diamonds)
                << "chapter " << chapter << " pays " << mean.diamonds << " diamonds a level, chapter " << chapter - 1
                << " " << lastMean.diamonds;
        }
        lastBoss = boss;
        lastMean = mean;
    }
}

}  // namespace
