#pragma once
// Ogg Vorbis out of the kit's sample buffers (Debian's libvorbis): music as
// a stereo pair at a nominal bit rate, effects mono at a quality setting.

#include <string>

#include "Audio.h"

namespace assetgen {

// Stereo at about `bitsPerSecond` (average bit rate).
std::string vorbisStereo(const Sound& left, const Sound& right, long bitsPerSecond);
// Mono at libvorbis's quality scale (-0.1 .. 1; 0.4 is about 80 kbit/s at 44.1 kHz).
std::string vorbisMono(const Sound& s, float quality);

}  // namespace assetgen
