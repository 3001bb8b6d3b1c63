/*
 * Looks up sprites by path in a list that is filled from the authored fields on first use and
 * extended by AddItem. Sprites and GetSprite trigger that filling, while AddItem does not, so
 * items added before the first lookup stand ahead of the authored ones. When a path occurs twice,
 * the earlier item wins.
 */
#include "game/ui/SpriteContainer.h"

#include "engine/assets/ComponentRegistry.h"

namespace upright {

UPRIGHT_COMPONENT(SpriteContainer);

void SpriteContainer::DescribeFields(engine::ComponentFields<SpriteContainer>& fields) {
    fields.Field("paths", &SpriteContainer::m_Paths).Field("textures", &SpriteContainer::m_Textures);
}

void SpriteContainer::BuildAuthoredItems() {
    if (m_Built) {
        return;
    }
    m_Built = true;
    for (std::size_t i = 0; i < m_Paths.size(); ++i) {
        // A path without a matching texture is still listed, with a null sprite.
        const std::shared_ptr<engine::Texture> texture = i < m_Textures.size() ? m_Textures[i] : nullptr;
        AddItem(m_Paths[i],
                texture ? std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture)) : nullptr);
    }
}

const std::vector<SpriteItem>& SpriteContainer::Sprites() {
    BuildAuthoredItems();
    return m_Sprites;
}

std::shared_ptr<engine::Sprite> SpriteContainer::GetSprite(const std::string& path) {
    BuildAuthoredItems();
    if (const auto found = m_cacheDic.find(path); found != m_cacheDic.end()) {
        return found->second;
    }
    for (const SpriteItem& item : m_Sprites) {
        if (item.path == path) {
            // Hits are remembered, even with a null sprite. Misses are not, so a path added later
            // is still found.
            m_cacheDic[path] = item.sprite;
            return item.sprite;
        }
    }
    return nullptr;
}

// An asset that is not a texture, or a null one, is listed with a null sprite.
void SpriteContainer::AddItem(const std::string& path, std::shared_ptr<engine::Asset> obj) {
    auto texture = std::dynamic_pointer_cast<engine::Texture>(obj);
    AddItem(path, texture ? std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture)) : nullptr);
}

void SpriteContainer::AddItem(const std::string& path, std::shared_ptr<engine::Sprite> sprite) {
    m_Sprites.emplace_back(path, std::move(sprite));
}

} // namespace upright
