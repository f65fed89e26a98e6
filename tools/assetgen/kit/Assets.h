#pragma once
// Everything the families draw lands here; `finish` packs the sheets, writes
// the tree and checks it against the asset list.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Manifest.h"

namespace assetgen {

class Assets {
public:
    explicit Assets(std::string outDir) : outDir_(std::move(outDir)) {}

    // A sprite frame: packed into the sheet its folder belongs to, or written
    // as a plain picture when no sheet holds that folder.
    void frame(const std::string& name, Canvas image);
    // A plain picture file (".png", or ".jpg" as real JPEG data).
    void picture(const std::string& name, Canvas image);
    // Any other file, written as given.
    void file(const std::string& name, std::string bytes);
    // A picture shown only on the contact sheet (skeletons in their setup pose).
    void preview(const std::string& name, Canvas image);
    // Notes for the developers (the skeleton table of docs/content.md), by key.
    void note(const std::string& key, const std::string& text);
    std::string notes() const;
    // Frames drawn so far (for families that reuse another's art).
    const Canvas* findFrame(const std::string& name) const;
    // Names of the frames drawn so far that start with `prefix`, in order.
    std::vector<std::string> frameNames(const std::string& prefix) const;

    // Packs, writes and checks. Returns false (after saying why on stderr)
    // when a sheet overflows, a write fails or a listed name was not drawn.
    bool finish(const std::vector<ManifestEntry>& manifest, const std::string& contactSheetDir);

    // The sheets a folder's frames go to (several for the effects, which
    // spill into the next sheet when one page is full); empty for none.
    static std::vector<std::string> sheetsForFrame(const std::string& name);
    // Folders whose frames also stay readable as plain files.
    static bool alsoPlainFile(const std::string& name);

private:
    bool writeBytes(const std::string& name, const std::string& bytes);
    bool writeSheets();
    void removeStaleSounds();
    bool checkManifest(const std::vector<ManifestEntry>& manifest) const;
    bool writeContactSheet(const std::string& dir) const;

    std::string outDir_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Canvas>> frames_;
    std::map<std::string, std::unique_ptr<Canvas>> pictures_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> frameSheet_;
    std::map<std::string, std::string> notes_;
    std::map<std::string, std::unique_ptr<Canvas>> previews_;  // frame -> sheet it landed in
};

}  // namespace assetgen
