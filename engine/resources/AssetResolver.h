#pragma once
// Maps the asset names the game uses to the files of our own formats:
//   "NAME.csb"            -> "ui/NAME.json"      (UI layouts)
//   "NAME.mp3"            -> "NAME.ogg"          (all our sounds are Ogg Vorbis)
// Everything else keeps its name: sprite sheets "NAME.plist", particle files
// "particles/NAME.plist", skeletons "spine/NAME.json" / "spine/NAME.atlas",
// pictures ".png" / ".jpg", fonts, tables.
// A picture name that is no file may still be a sprite frame inside one of
// the sheets at the asset root; resolve() finds the sheet that holds it.

#include <string>
#include <vector>

namespace eng {

class AssetResolver {
public:
    // The file name `name` is stored under (pure; no file system access).
    static std::string mapName(const std::string& name);

    // Installs mapName as FileUtils' name mapper.
    static void install();

    struct Resolution {
        enum class Kind { File, SpriteFrame, Missing };
        Kind kind = Kind::Missing;
        std::string path;   // full path of the file, or of the sheet holding the frame
        std::string sheet;  // the sheet's asset name ("home_layer.plist") for a sprite frame
    };
    // Looks `name` up as a file, then as a sprite frame of a sheet at the
    // asset root. Sheets are indexed once per asset root.
    static Resolution resolve(const std::string& name);

    // The answer line the program prints for `--resolve NAME`.
    static std::string describe(const std::string& name, const Resolution& r);

    // Forgets the sheet index (after the asset root or its files change).
    static void clearSheetIndex();
};

}  // namespace eng
