#pragma once
// libsndfile behind AudioClip: only the files of this folder see its types.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes WAV or OGG (Vorbis) bytes held in memory into a clip named name. Returns nullptr and logs why
// ("AudioClip <name>: ...") on bad or unsupported data.
std::shared_ptr<AudioClip> DecodeSoundFile(const std::vector<unsigned char>& bytes, std::string name);

} // namespace engine
