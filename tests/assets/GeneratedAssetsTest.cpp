// The generated asset tree checked against the list of names the game asks
// for: every name resolves, every sheet and font loads cleanly, pictures
// have the sizes the game relies on, sounds are readable PCM.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <vorbis/vorbisfile.h>

#include <cmath>

#include "../../tools/assetgen/kit/Manifest.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Bytes come back unchanged, since the picture and font checks read binary headers from them. A
// file that cannot be opened gives an empty string, which pictureSize then answers with an empty
// kind.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian, as PNG stores its numbers. Each char goes through uint8_t first: a negative char
// would otherwise spread its sign over the higher bytes. The caller must make sure that at + 3 is
// inside the string.
uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
           uint32_t(uint8_t(s[at + 3]));
}

struct PictureSize {
    int w = 0, h = 0;
    std::string kind;  // "png", "jpeg" or "" when unreadable
};

// Reads the size from the PNG header or the JPEG frame marker.
PictureSize pictureSize(const std::string& data) {
    // The PNG signature is 8 bytes with the letters at 1 to 3; the first chunk's length and type
    // take 8 more, so width lies at byte 16 and height at 20. The size test keeps both reads
    // inside the data.
    if (data.size() > 24 && data.compare(1, 3, "PNG") == 0)
        return {int(be32(data, 16)), int(be32(data, 20)), "png"};
    if (data.size() > 4 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xD8) {
        // Walks the JPEG segments from just after the two start bytes. A frame segment is marker
        // (2 bytes), length (2), precision (1), height (2), width (2), hence height at i + 5 and
        // width at i + 7: bytes 05 00 and 02 D0 read as 1280 high and 720 wide. The loop bound
        // keeps i + 8, the last byte read, inside the data.
        size_t i = 2;
        while (i + 9 < data.size()) {
            if (uint8_t(data[i]) != 0xFF) return {};
            uint8_t marker = uint8_t(data[i + 1]);
            size_t len = (uint8_t(data[i + 2]) << 8) | uint8_t(data[i + 3]);
            if (marker >= 0xC0 && marker <= 0xC3)
                return {(uint8_t(data[i + 7]) << 8) | uint8_t(data[i + 8]), (uint8_t(data[i + 5]) << 8) | uint8_t(data[i + 6]),
                        "jpeg"};
            // The stored length counts its own two bytes but not the marker's two, so the next
            // marker is 2 + len further on.
            i += 2 + len;
        }
    }
    return {};
}

// Points the process-wide file, resolver and cache singletons at the generated tree for one test
// and puts them back afterwards, so neither the order of tests nor other suites in the same
// program matter. The list of names is read once for the suite, and the tests only read it.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        manifest_ = assetgen::loadManifest(std::string(VELMORA_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    }
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        eng::AssetResolver::clearSheetIndex();
    }
    // Frames, textures and the sheet index outlive a test because they sit in singletons; what was
    // loaded from this tree must not answer lookups made under the restored root.
    void TearDown() override {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::AssetResolver::clearSheetIndex();
        eng::FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    static fs::path asset(const std::string& file) { return fs::path(VELMORA_ASSET_DIR) / file; }

    static inline std::vector<assetgen::ManifestEntry> manifest_;
    // Set while the fixture is constructed, which gtest does before SetUp changes the root;
    // reading it any later would save the generated folder as the old one.
    std::string oldRoot_ = eng::FileUtils::getInstance().getAssetRoot();
};

TEST_F(GeneratedAssets, EveryNameTheGameAsksForResolves) {
    // A list that came back short or empty would let the loop below pass with nothing checked.
    ASSERT_GT(manifest_.size(), 400u);
    std::vector<std::string> missing;
    for (const auto& e : manifest_)
        if (eng::AssetResolver::resolve(e.name).kind == eng::AssetResolver::Resolution::Kind::Missing)
            missing.push_back(e.name);
    // The message is only built when the check fails, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " unresolved, first: " << missing.front();
}

TEST_F(GeneratedAssets, SheetsLoadWithoutComplaintAndHoldEachFrameOnce) {
    testsupport::LogCapture log;
    // Kept across all sheets, unlike placed below, so a frame packed into two sheets is caught.
    // emplace leaves the first entry alone, so the message can name both sheets.
    std::map<std::string, std::string> seen;  // frame -> sheet
    for (const auto& entry : fs::directory_iterator(VELMORA_ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        std::string sheet = entry.path().filename().string();
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        std::string text = readAll(entry.path());
        std::vector<std::pair<std::string, eng::Rect>> placed;
        // The + 1 steps past the start of the "frames" key, so the first hit is the key after it.
        // Frame names are told from their fields by the slash: "home_layer/play_btn.png" is a
        // frame, a key without one is skipped. The walk ends at "metadata", which follows the
        // frames.
        for (size_t at = text.find("<key>", text.find("<key>frames</key>") + 1); at != std::string::npos;
             at = text.find("<key>", at + 1)) {
            size_t end = text.find("</key>", at);
            std::string key = text.substr(at + 5, end - at - 5);
            if (key == "metadata") break;
            if (key.find('/') == std::string::npos) continue;  // a field of the frame, not a frame
            EXPECT_TRUE(seen.emplace(key, sheet).second) << key << " is in " << seen[key] << " and " << sheet;
            auto frame = eng::SpriteFrameCache::getInstance().findSpriteFrame(key);
            ASSERT_TRUE(frame) << key;
            ASSERT_TRUE(frame->texture) << key;
            EXPECT_LE(frame->rect.origin.x + frame->rect.size.width, frame->texture->width()) << key;
            EXPECT_LE(frame->rect.origin.y + frame->rect.size.height, frame->texture->height()) << key;
            placed.emplace_back(key, frame->rect);
        }
        // Frames keep the packer's 2 px apart, so filtering never bleeds a neighbour in.
        auto apart = [](const eng::Rect& a, const eng::Rect& b) {
            // One side clear by 2 px is enough. A frame at x 0 and 100 wide lets a neighbour start
            // at x 102; one at 101 must be clear above or below instead.
            return a.origin.x + a.size.width + 2 <= b.origin.x || b.origin.x + b.size.width + 2 <= a.origin.x ||
                   a.origin.y + a.size.height + 2 <= b.origin.y || b.origin.y + b.size.height + 2 <= a.origin.y;
        };
        // Starting j after i compares each pair once and no frame with itself.
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_TRUE(apart(placed[i].second, placed[j].second)) << placed[i].first << " and " << placed[j].first;
            }
        }
    }
    // The log is captured from before the first sheet, so a single warning from any of them fails
    // the test even if its frames were found.
    EXPECT_TRUE(log.lines.empty()) << log.all();
    EXPECT_GT(seen.size(), 300u);
}

TEST_F(GeneratedAssets, PicturesAreRealImagesOfTheListedSizes) {
    for (const auto& e : manifest_) {
        std::string file = assetgen::fileForAssetName(e.name);
        bool isPicture = file.ends_with(".png") || file.ends_with(".jpg");
        if (!isPicture || !fs::exists(asset(file))) continue;  // sprite frames are checked with their sheets
        SCOPED_TRACE(file);
        PictureSize size = pictureSize(readAll(asset(file)));
        // The kind comes from the file's bytes, so a JPEG saved under a .png name fails here, as
        // does a file whose header cannot be read.
        EXPECT_EQ(size.kind, file.ends_with(".jpg") ? "jpeg" : "png");
        // Entries with a width of 0 have no size to compare; they still have to pass the kind and
        // the 2048 limit.
        if (e.width) {
            EXPECT_EQ(size.w, e.width);
            EXPECT_EQ(size.h, e.height);
        }
        EXPECT_LE(std::max(size.w, size.h), 2048);
    }
}

// Every sound decodes whole with libvorbis: music stereo, effects mono, all
// at 44.1 kHz; the loops last half a minute, nothing is too quiet to hear.
TEST_F(GeneratedAssets, SoundsAreOggVorbisAndTheMusicLoopsLastHalfAMinute) {
    // These are the names the game asks for, still ending in .mp3; fileForAssetName gives the file
    // that is opened, and that must be Ogg Vorbis.
    const std::set<std::string> music = {"sound/home_bg.mp3", "sound/choose_level_bg.mp3", "sound/fight_bg.mp3"};
    int sounds = 0;
    for (const auto& e : manifest_) {
        if (!e.name.ends_with(".mp3")) continue;
        ++sounds;
        SCOPED_TRACE(e.name);
        const bool isMusic = music.count(e.name) > 0;
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(asset(assetgen::fileForAssetName(e.name)).c_str(), &file), 0);
        const vorbis_info* info = ov_info(&file, -1);
        EXPECT_EQ(info->rate, 44100);
        EXPECT_EQ(info->channels, isMusic ? 2 : 1);
        // The total counts samples per channel, so stereo needs no halving: 1,323,000 samples at
        // 44100 are exactly the 30 seconds asked of music.
        double seconds = static_cast<double>(ov_pcm_total(&file, -1)) / info->rate;
        if (isMusic) {
            EXPECT_NEAR(static_cast<double>(info->bitrate_nominal), 96000, 1000);
            EXPECT_GE(seconds, 30.0);
        } else {
            EXPECT_LT(seconds, 4.0);
        }
        float peak = 0;
        long decoded = 0;
        // A read may hand back fewer than the 4096 samples asked for, so it goes on until 0, the
        // end of the stream; a negative answer is an error. Adding up n shows that the file
        // decodes to the full length it declares, not merely that its header is sound.
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            long n = ov_read_float(&file, &pcm, 4096, &section);
            ASSERT_GE(n, 0) << "damaged stream";
            if (n == 0) break;
            decoded += n;
            for (int c = 0; c < info->channels; ++c)
                for (long i = 0; i < n; ++i) peak = std::max(peak, std::fabs(pcm[c][i]));
        }
        EXPECT_EQ(decoded, ov_pcm_total(&file, -1));
        EXPECT_GT(peak, 0.25f) << "too quiet to hear";
        ov_clear(&file);
    }
    // An exact count: a sound added to or dropped from the manifest has to be matched here.
    EXPECT_EQ(sounds, 30);
}

TEST_F(GeneratedAssets, BitmapFontsDescribeGlyphsInsideTheirPages) {
    for (const auto& entry : fs::directory_iterator(asset("bmfont"))) {
        if (entry.path().extension() != ".fnt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::istringstream in(readAll(entry.path()));
        std::string line, page;
        int glyphs = 0;
        PictureSize size;
        while (std::getline(in, line)) {
            // Matching from the start with the space included keeps the "chars count=" line from
            // being taken for a glyph. A page line must come before its char lines, since it sets
            // the size they are measured against.
            if (line.rfind("page ", 0) == 0) {
                auto q = line.find("file=\"");
                page = line.substr(q + 6, line.find('"', q + 6) - q - 6);
                size = pictureSize(readAll(entry.path().parent_path() / page));
                EXPECT_EQ(size.kind, "png") << page;
            } else if (line.rfind("char ", 0) == 0) {
                ++glyphs;
                // A field absent from the line reads as 0 from the map, so a glyph without
                // xadvance fails below. Fields with an equals sign must hold numbers, because stoi
                // throws on anything else.
                std::map<std::string, int> v;
                std::istringstream fields(line.substr(5));
                std::string f;
                while (fields >> f)
                    if (auto eq = f.find('='); eq != std::string::npos) v[f.substr(0, eq)] = std::stoi(f.substr(eq + 1));
                EXPECT_LE(v["x"] + v["width"], size.w);
                EXPECT_LE(v["y"] + v["height"], size.h);
                EXPECT_GT(v["xadvance"], 0);
            }
        }
        EXPECT_FALSE(page.empty());
        EXPECT_GE(glyphs, 10);
    }
}

// Ranges are given to the placeholders in order, the last one changing fastest: 1001..1002 with
// 0,9 makes four names, both for 1001 first. Commas and spans mix in one range, and a size adds no
// name.
TEST(AssetList, ExpandsEveryPlaceholderFromItsRange) {
    const struct {
        const char* line;
        std::vector<std::string> names;
    } cases[] = {
        {"logo.png", {"logo.png"}},
        {"bullet/bullet_%d_%d.png 1001..1002 0,9",
         {"bullet/bullet_1001_0.png", "bullet/bullet_1001_9.png", "bullet/bullet_1002_0.png", "bullet/bullet_1002_9.png"}},
        {"%s.plist common,icon", {"common.plist", "icon.plist"}},
        {"icon/item_%d.png 6000..6001,6013 size=100x100", {"icon/item_6000.png", "icon/item_6001.png", "icon/item_6013.png"}},
        {"  # only a comment", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.line);
        std::vector<std::string> got;
        for (const auto& e : assetgen::parseManifest(in)) got.push_back(e.name);
        EXPECT_EQ(got, c.names) << c.line;
    }
    std::istringstream sized("bg/a_%d.jpg 1..2 size=720x1280");
    auto entries = assetgen::parseManifest(sized);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].width, 720);
    EXPECT_EQ(entries[1].height, 1280);
}

// In turn: two placeholders with one range, a range with no placeholder, a range running
// backwards, and a size lacking its height.
TEST(AssetList, RejectsLinesWhoseRangesDoNotMatchThePlaceholders) {
    for (const char* bad : {"a_%d_%d.png 1..2", "a.png 1..2", "a_%d.png 5..1", "a_%d.png 1..2 size=720"}) {
        std::istringstream in(bad);
        EXPECT_THROW(assetgen::parseManifest(in), std::exception) << bad;
    }
}

}  // namespace

#include "engine/particles/ParticleConfig.h"

namespace {

TEST_F(GeneratedAssets, ParticleFilesLoadAndDrawWithFramesTheSheetsHold) {
    testsupport::LogCapture log;
    int files = 0;
    for (const auto& e : manifest_) {
        if (e.name.rfind("particles/", 0) != 0) continue;
        ++files;
        SCOPED_TRACE(e.name);
        auto config = eng::ParticleConfig::load(e.name);
        ASSERT_TRUE(config);
        std::string text = readAll(asset(e.name));
        auto at = text.find("<key>spriteFrame</key><string>");
        // The key and its value must stand together with no space between them, as this search is
        // for the exact text.
        ASSERT_NE(at, std::string::npos);
        at += std::string("<key>spriteFrame</key><string>").size();
        std::string frame = text.substr(at, text.find('<', at) - at);
        // A loose picture of the same name is not enough: the frame must be found in a sheet.
        EXPECT_EQ(eng::AssetResolver::resolve(frame).kind, eng::AssetResolver::Resolution::Kind::SpriteFrame) << frame;
    }
    // TearDown does not empty this cache, so it is done here.
    eng::ParticleConfig::clearCache();
    EXPECT_EQ(files, 40);
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

}  // namespace

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"

namespace {

// Mean colour difference between two rows of a picture.
double rowDistance(const eng::Image& img, int a, int b) {
    // Red, green and blue differences are added, not averaged: rows that differ by 2, 1 and 0 in
    // every pixel are 3 apart. Alpha is left out.
    double sum = 0;
    for (int x = 0; x < img.width; ++x) {
        eng::Color4B p = img.pixel(x, a), q = img.pixel(x, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / img.width;
}

TEST_F(GeneratedAssets, FightBackgroundsJoinTheirOwnTopToTheirBottom) {
    // Two copies stand one above the other and leapfrog as they scroll, so
    // the last row must run into the first as smoothly as any two rows do.
    for (int chapter = 1; chapter <= 5; ++chapter) {
        std::string file = "bg/game_bg_" + std::to_string(chapter) + ".jpg";
        SCOPED_TRACE(file);
        std::string error;
        auto img = eng::readImageFile(asset(file).string(), &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->height, 1280);
        std::vector<double> steps;
        // Every seventh pair of neighbouring rows is measured, 183 of them for 1280 rows; sorted,
        // index 164 is the step that about nine in ten do not exceed.
        for (int y = 0; y + 1 < img->height; y += 7) steps.push_back(rowDistance(*img, y, y + 1));
        std::sort(steps.begin(), steps.end());
        double typical = steps[steps.size() * 9 / 10];  // a busy row, not the calmest
        // The 2.0 leaves room for a nearly flat picture, where half as much again of almost
        // nothing would allow no seam at all. With a typical step of 4 the seam may be 8.
        EXPECT_LE(rowDistance(*img, img->height - 1, 0), typical * 1.5 + 2.0);
    }
}

}  // namespace

namespace {

// Quoted names with an asset extension in the game's sources; printf
// patterns ("%d") and name fragments ("_1.png") are left out.
std::vector<std::string> assetNamesInGameCode() {
    static const std::vector<std::string> extensions = {".png", ".jpg", ".plist", ".csb", ".mp3", ".json", ".atlas", ".fnt", ".ttf"};
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = readAll(entry.path());
        for (size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
            size_t close = text.find('"', open + 1);
            if (close == std::string::npos) break;
            std::string s = text.substr(open + 1, close - open - 1);
            // Moves on to the closing quote, so that the next search finds the opening quote of
            // the following string and not the text between two strings.
            open = close;
            bool hasExt = false;
            // The name must be longer than the extension, so a bare ".png" is no asset name. This
            // also means s is not empty when front() is read below.
            for (const auto& e : extensions) hasExt |= s.size() > e.size() && s.ends_with(e);
            if (!hasExt || s.find('%') != std::string::npos || s.find(' ') != std::string::npos) continue;
            if (!std::isalpha(static_cast<unsigned char>(s.front()))) continue;
            names.insert(s);
        }
    }
    return {names.begin(), names.end()};
}

TEST_F(GeneratedAssets, EveryAssetNameWrittenInTheGameCodeResolves) {
    std::vector<std::string> missing;
    auto names = assetNamesInGameCode();
    // Without this, a scan that matched nothing would pass as if every name resolved.
    EXPECT_GT(names.size(), 20u) << "the scan of game/ found almost nothing";
    for (const auto& n : names)
        if (eng::AssetResolver::resolve(n).kind == eng::AssetResolver::Resolution::Kind::Missing) missing.push_back(n);
    std::string list;
    for (const auto& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << "draw these in tools/assetgen and list them in its manifest:" << list;
}

}  // namespace
