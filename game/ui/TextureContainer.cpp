/*
 * Looks textures up by path in a list, with a map in front of it that remembers paths already
 * found. Both public calls first turn the two authored lists into items, once, so authored items
 * precede added ones and win when a path occurs twice.
 */
#include "game/ui/TextureContainer.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(TextureContainer);

void TextureContainer::DescribeFields(engine::ComponentFields<TextureContainer>& fields) {
    fields.Field("paths", &TextureContainer::m_AuthoredPaths)
        .Field("textures", &TextureContainer::m_AuthoredTextures);
}

void TextureContainer::BuildAuthoredItems() {
    if (m_Built) {
        return;
    }
    m_Built = true;
    for (std::size_t i = 0; i < m_AuthoredPaths.size(); ++i) {
        // Three paths with two textures give a third item whose texture is null.
        m_Textures.emplace_back(m_AuthoredPaths[i],
                                i < m_AuthoredTextures.size() ? m_AuthoredTextures[i] : nullptr);
    }
}

std::shared_ptr<engine::Texture> TextureContainer::GetTexture(const std::string& path) {
    BuildAuthoredItems();
    if (const auto found = m_cacheDic.find(path); found != m_cacheDic.end()) {
        return found->second;
    }
    for (const TextureItem& item : m_Textures) {
        if (item.path == path) {
            m_cacheDic[path] = item.texture;
            return item.texture;
        }
    }
    // A miss is not remembered, so an item added later is still found.
    return nullptr;
}

void TextureContainer::AddItem(const std::string& path, std::shared_ptr<engine::Asset> obj) {
    BuildAuthoredItems();
    m_Textures.emplace_back(path, std::dynamic_pointer_cast<engine::Texture>(obj));
}

} // namespace upright
