/*
 * Collects drawn canvases and raw files by name, then turns them into the output tree: packed
 * sheets with their plists, PNG and JPEG pictures, other files and, on request, contact pages. The
 * collecting and lookup calls take mutex_, so several threads may draw at once; finish and its
 * helpers read the maps without it, so drawing must have ended by then. finish writes sheets,
 * pictures and files, clears old sounds, and then compares the result with the manifest. Sheets,
 * pictures and files reach the disk through writeBytes, which leaves identical content untouched.
 */
#include "Assets.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <set>

#include "Draw.h"
#include "LayoutPreview.h"
#include "PngOut.h"
#include "Sheet.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {
bool endsWith(const std::string& s, const std::string& e) {
    // The length test has to come first: for a name shorter than the suffix the subtraction would
    // wrap around to a huge offset.
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
std::string folderOf(const std::string& name) {
    auto slash = name.find('/');
    // Cuts at the first slash, so "ui/a/b.json" gives "ui". A name without a slash gives an empty
    // folder, which matches no sheet and makes the image a plain picture.
    return slash == std::string::npos ? "" : name.substr(0, slash);
}
// "effect/enemy_boom_3.png" -> "effect/enemy_boom_": frames of one animation
// stay on one page.
std::string animationOf(const std::string& name) {
    // Without a dot, rfind returns npos and substr keeps the whole name.
    std::string base = name.substr(0, name.rfind('.'));
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    return base;
}
}  // namespace

// The order of the list matters: writeSheets fills the sheets from left to right and uses the
// first name as the key of the whole family.
std::vector<std::string> Assets::sheetsForFrame(const std::string& name) {
    std::string folder = folderOf(name);
    if (folder == "effect") return {"effect", "effect_2", "effect_3", "effect_4"};
    static const std::set<std::string> single = {"common",          "bullet",   "icon",        "lottery_layer",
                                                 "game_lose_layer", "obstacle", "fight_layer", "role_layer",
                                                 "choose_level_layer", "prepare_layer"};
    if (single.count(folder)) return {folder};
    return {};
}

bool Assets::alsoPlainFile(const std::string& name) {
    // These two pages are plain textures of the loading list rather than
    // loaded sheets, so their frames are files as well.
    std::string folder = folderOf(name);
    return folder == "choose_level_layer" || folder == "prepare_layer";
}

// Takes one of three routes: a folder without a sheet goes to pictures_ alone, the two
// alsoPlainFile folders go to both maps, and the rest go to frames_ alone. So each name in frames_
// has at least one sheet, which writeSheets relies on. Drawing a name again replaces its canvas.
void Assets::frame(const std::string& name, Canvas image) {
    std::lock_guard lock(mutex_);
    if (sheetsForFrame(name).empty() || alsoPlainFile(name)) {
        if (sheetsForFrame(name).empty()) {
            pictures_[name] = std::make_unique<Canvas>(std::move(image));
            return;
        }
        // Canvas cannot be copied, so the second image is made by blitting into a new canvas of
        // the same size; the original then moves into frames_ below.
        Canvas copy(image.width(), image.height());
        copy.blit(image, 0, 0);
        pictures_[name] = std::make_unique<Canvas>(std::move(copy));
    }
    frames_[name] = std::make_unique<Canvas>(std::move(image));
}

void Assets::picture(const std::string& name, Canvas image) {
    std::lock_guard lock(mutex_);
    pictures_[name] = std::make_unique<Canvas>(std::move(image));
}

void Assets::file(const std::string& name, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(bytes);
}

void Assets::preview(const std::string& name, Canvas image) {
    std::lock_guard lock(mutex_);
    previews_[name] = std::make_unique<Canvas>(std::move(image));
}

void Assets::note(const std::string& key, const std::string& text) {
    std::lock_guard lock(mutex_);
    notes_[key] = text;
}

// Joins the texts in key order, so the result does not depend on which thread added its note
// first. Nothing is put between them, so each text must bring its own line break.
std::string Assets::notes() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (auto& [k, t] : notes_) all += t;
    return all;
}

// The pointer is borrowed and the lock covers just the lookup. Drawing the same name again
// destroys the canvas it points to, so don't hold it across such a call. A frame wins over a
// picture of the same name.
const Canvas* Assets::findFrame(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    auto p = pictures_.find(name);
    return p == pictures_.end() ? nullptr : p->second.get();
}

// The map is sorted, so names sharing a prefix lie next to each other: jump to the first and stop
// at the first mismatch. The order is that of characters, not numbers, so "boom_10.png" comes
// before "boom_2.png".
std::vector<std::string> Assets::frameNames(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (auto it = frames_.lower_bound(prefix); it != frames_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        names.push_back(it->first);
    return names;
}

bool Assets::writeBytes(const std::string& name, const std::string& bytes) {
    fs::path path = fs::path(outDir_) / name;
    fs::create_directories(path.parent_path());
    // Unchanged files keep their time stamps, so nothing downstream rebuilds.
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::string have((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
            if (have == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a file that could not be opened, since writing to a failed stream leaves
    // it failed.
    if (!out) {
        std::cerr << "assetgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// Encodes to memory rather than to disk, so it can run on worker threads while the calling thread
// does the writing.
static std::string pngBytes(const Canvas& c) { return optimisedPng(c); }

bool Assets::writeSheets() {
    // Group frames per sheet family (effect frames share four sheets).
    std::map<std::string, std::vector<std::vector<PackedFrame>>> groups;  // first sheet -> animations
    std::map<std::string, std::vector<std::string>> sheetsOf;
    {
        std::map<std::string, std::map<std::string, std::vector<PackedFrame>>> anim;
        for (auto& [name, img] : frames_) {
            auto sheets = sheetsForFrame(name);
            // Sorting by family and then by animation gives the packer the same order on each run,
            // whichever thread drew first. The frames hold plain pointers into frames_, which must
            // stay unchanged until the pages are rendered.
            anim[sheets.front()][animationOf(name)].push_back({name, img.get(), 0, 0});
            sheetsOf[sheets.front()] = sheets;
        }
        for (auto& [first, byAnim] : anim)
            for (auto& [a, list] : byAnim) groups[first].push_back(list);
    }
    bool ok = true;
    // Pages are drawn and squeezed side by side (the PNG writer's palette
    // search is the slow part), then written in order.
    std::vector<std::pair<std::string, std::future<std::string>>> pages;
    for (auto& [first, animations] : groups) {
        const auto& sheets = sheetsOf[first];
        std::vector<std::vector<PackedFrame>> content(sheets.size());
        size_t sheet = 0;
        // Each animation goes whole into the current sheet or moves on to the next. The index does
        // not go back: if the third effect animation does not fit "effect", it and all later ones
        // start from "effect_2", even if a small one would still fit the first page.
        for (const auto& anim : animations) {
            while (true) {
                // Packing is tried on a copy, so a failed attempt leaves the sheet's accepted
                // frames as they were.
                std::vector<PackedFrame> trial = content[sheet];
                trial.insert(trial.end(), anim.begin(), anim.end());
                PackedPage page;
                if (packFrames(trial, 2048, 2, page)) {
                    content[sheet] = std::move(trial);
                    break;
                }
                if (sheet + 1 >= sheets.size()) {
                    std::cerr << "assetgen: sheet " << sheets.back() << " overflows 2048 x 2048 at "
                              << anim.front().name << "\n";
                    // Leaving with pages still being encoded is possible because the destructor of
                    // a future from std::async waits for its task.
                    return false;
                }
                ++sheet;
            }
        }
        for (size_t i = 0; i < sheets.size(); ++i) {
            PackedPage page;
            if (content[i].empty()) {
                page.width = page.height = 4;  // an empty sheet still loads
            } else {
                // The page of the trial was thrown away, so the list is packed once more; it is
                // the same list that fitted there.
                packFrames(content[i], 2048, 2, page);
            }
            for (const auto& f : page.frames) frameSheet_[f.name] = sheets[i] + ".plist";
            // The &= form still calls writeBytes after an earlier failure, so one bad file does
            // not keep the others from being written.
            ok &= writeBytes(sheets[i] + ".plist", sheetPlist(page, sheets[i] + ".png"));
            // The page is captured by value because the local one dies at the end of this round,
            // before the task may have run.
            pages.emplace_back(sheets[i] + ".png",
                               std::async(std::launch::async, [page] { return pngBytes(renderPage(page)); }));
        }
    }
    // get() waits for each page in turn, so files are written one at a time and in list order,
    // whichever task ends first.
    for (auto& [name, bytes] : pages) ok &= writeBytes(name, bytes.get());
    // Sheets of the loading list that hold no frame at all still exist.
    for (const char* s : {"common", "bullet", "effect", "effect_2", "effect_3", "effect_4", "icon", "lottery_layer",
                          "game_lose_layer", "obstacle", "fight_layer", "role_layer"}) {
        std::string png = std::string(s) + ".png";
        // The test looks at the disk, so a page written just above is not replaced by an empty
        // one.
        if (!fs::exists(fs::path(outDir_) / png)) {
            PackedPage empty;
            empty.width = empty.height = 4;
            ok &= writeBytes(png, pngBytes(renderPage(empty)));
            ok &= writeBytes(std::string(s) + ".plist", sheetPlist(empty, png));
        }
    }
    return ok;
}

// Looks for a name among the frames first, then for its file name among pictures, other files and
// the output folder. It goes on after a miss, so one run reports all the problems.
bool Assets::checkManifest(const std::vector<ManifestEntry>& manifest) const {
    bool ok = true;
    for (const auto& e : manifest) {
        std::string file = fileForAssetName(e.name);
        const Canvas* img = nullptr;
        bool found = false;
        if (auto f = frames_.find(e.name); f != frames_.end()) {
            found = true;
            img = f->second.get();
        } else if (auto p = pictures_.find(file); p != pictures_.end()) {
            found = true;
            img = p->second.get();
        } else if (files_.count(file) || fs::exists(fs::path(outDir_) / file)) {
            // Being on disk is enough here, and img stays null, so such entries get no size check.
            found = true;
        }
        if (!found) {
            std::cerr << "assetgen: manifest line " << e.line << ": nothing draws " << e.name << "\n";
            ok = false;
        } else if (img && e.width && (img->width() != e.width || img->height() != e.height)) {
            std::cerr << "assetgen: " << e.name << " is " << img->width() << " x " << img->height() << ", not "
                      << e.width << " x " << e.height << "\n";
            ok = false;
        }
    }
    return ok;
}

bool Assets::writeContactSheet(const std::string& dir) const {
    fs::create_directories(dir);
    std::vector<std::pair<std::string, const Canvas*>> all;
    for (auto& [n, c] : frames_) all.push_back({n, c.get()});
    // The alsoPlainFile folders have the same name in both maps; skipping those already listed
    // shows them once.
    for (auto& [n, c] : pictures_)
        if (!frames_.count(n)) all.push_back({n, c.get()});
    for (auto& [n, c] : previews_) all.push_back({n, c.get()});
    const int cell = 200, label = 28, cols = 8, rows = 6;
    int perPage = cols * rows;
    // Rounds up: with 48 cells a page, 100 pictures give (100 + 47) / 48 = 3 pages, and no
    // pictures give none.
    int pages = static_cast<int>((all.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        Canvas page(cols * cell, rows * (cell + label));
        cairo_t* cr = page.cr();
        setColor(cr, Rgba::hex(0x2a2a36));
        cairo_paint(cr);
        for (int i = 0; i < perPage && p * perPage + i < static_cast<int>(all.size()); ++i) {
            auto& [name, img] = all[p * perPage + i];
            // Cell 10 is column 2 of row 1, so it starts at x = 400 and y = 228, each row being
            // 200 + 28 high.
            int cx = (i % cols) * cell, cy = (i / cols) * (cell + label);
            for (int yy = 0; yy < cell - 8; yy += 12)
                for (int xx = 0; xx < cell - 8; xx += 12) {
                    // Neighbouring tiles differ in parity, which gives a checkerboard that shows
                    // through transparent parts.
                    setColor(cr, ((xx + yy) / 12) % 2 ? Rgba::hex(0x55556a) : Rgba::hex(0x44445a));
                    cairo_rectangle(cr, cx + 4 + xx, cy + 4 + yy, 12, 12);
                    cairo_fill(cr);
                }
            // Large pictures shrink until the longer side is 188 pixels, so one 376 wide gets 0.5;
            // the limit of 1.0 keeps small ones at their true size.
            double s = std::min(1.0, (cell - 12.0) / std::max(img->width(), img->height()));
            cairo_save(cr);
            cairo_rectangle(cr, cx + 4, cy + 4, cell - 8, cell - 8);
            cairo_clip(cr);
            // Moving comes before scaling so that the offset is in page pixels; it centres the
            // scaled picture in its cell.
            cairo_translate(cr, cx + cell / 2.0 - img->width() * s / 2, cy + cell / 2.0 - img->height() * s / 2);
            cairo_scale(cr, s, s);
            img->flush();
            cairo_set_source_surface(cr, img->surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            // Keeps the end of a long name, where numbered frames differ: "..." and the last 27
            // characters make 30.
            std::string shown = name.size() > 30 ? "..." + name.substr(name.size() - 27) : name;
            drawText(cr, shown, cx + cell / 2.0, cy + cell + 16, 11, Rgba::hex(0xffffff), kInk, 0);
            std::string dims = std::to_string(img->width()) + "x" + std::to_string(img->height());
            drawText(cr, dims, cx + cell / 2.0, cy + cell + 27, 9, Rgba::hex(0xaaaacc), kInk, 0);
        }
        char file[64];
        std::snprintf(file, sizeof file, "contact_%02d.png", p + 1);
        if (!page.writePng((fs::path(dir) / file).string())) return false;
    }
    std::cout << "assetgen: contact sheet, " << all.size() << " pictures on " << pages << " pages in " << dir << "\n";
    return true;
}

// The sound folder is the generator's alone: a file it did not write this
// time (the WAV files of older builds) would only be packed and shipped.
void Assets::removeStaleSounds() {
    // With an error code a missing sound folder yields an empty loop instead of an exception.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(outDir_) / "sound", ec)) {
        // Rebuilt with a forward slash to match the keys of files_.
        std::string name = "sound/" + e.path().filename().string();
        if (e.is_regular_file(ec) && !files_.count(name)) fs::remove(e.path(), ec);
    }
}

bool Assets::finish(const std::vector<ManifestEntry>& manifest, const std::string& contactSheetDir) {
    bool ok = writeSheets();
    std::vector<std::pair<std::string, std::future<std::string>>> pngs;
    for (auto& [name, img] : pictures_) {
        if (endsWith(name, ".jpg")) {
            fs::path path = fs::path(outDir_) / name;
            fs::create_directories(path.parent_path());
            // writeJpg can write just to a path, so the JPEG goes to a temporary file and is read
            // back. That lets writeBytes compare it and keep the time stamp of an unchanged
            // picture.
            std::string tmp = path.string() + ".tmp";
            if (!img->writeJpg(tmp, 90)) {
                std::cerr << "assetgen: cannot write JPEG " << path << "\n";
                ok = false;
                continue;
            }
            std::ifstream in(tmp, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            fs::remove(tmp);
            ok &= writeBytes(name, bytes);
        } else {
            // The task borrows the canvas by reference, so pictures_ must not change until the
            // futures below have been collected.
            pngs.emplace_back(name, std::async(std::launch::async, [&img = *img] { return pngBytes(img); }));
        }
    }
    for (auto& [name, bytes] : pngs) ok &= writeBytes(name, bytes.get());
    for (auto& [name, bytes] : files_) ok &= writeBytes(name, bytes);
    removeStaleSounds();
    // Has to follow the writes and the sound clean-up, because checkManifest accepts whatever is
    // on disk: a leftover sound would otherwise count as found.
    ok &= checkManifest(manifest);
    if (!contactSheetDir.empty()) {
        // Screens as they will roughly look, drawn from their layout files.
        auto lookup = [this](const std::string& name) -> const Canvas* {
            if (auto f = frames_.find(name); f != frames_.end()) return f->second.get();
            if (auto p = pictures_.find(name); p != pictures_.end()) return p->second.get();
            return nullptr;
        };
        for (auto& [name, bytes] : files_) {
            if (name.rfind("ui/", 0) != 0) continue;
            // Parsing with exceptions off marks bad JSON as discarded, and such a file gets no
            // preview.
            auto doc = nlohmann::ordered_json::parse(bytes, nullptr, false);
            if (doc.is_discarded()) continue;
            double scale = name == "ui/choose_level_layer.json" ? 0.1 : 0.5;
            // "ui/fight_layer.json" becomes "layout_fight_layer.png".
            std::string base = fs::path(name).stem().string();
            fs::create_directories(contactSheetDir);
            ok &= renderLayoutPreview(doc, lookup, scale).writePng((fs::path(contactSheetDir) / ("layout_" + base + ".png")).string());
        }
        ok &= writeContactSheet(contactSheetDir);
    }
    return ok;
}

}  // namespace assetgen
