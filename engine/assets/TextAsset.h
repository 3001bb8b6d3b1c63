#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A packaged text file (.txt, .json, .csv) as its text, byte for byte (less a UTF-8 byte order mark).
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : m_Text(std::move(text)) {}
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

} // namespace engine
