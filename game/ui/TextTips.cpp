/*
 * Builds a tip from its template and switches it between a shown and an emptied, hidden state. The
 * constructor fills the two references once; Reset and OnRelease then reuse the same object, so
 * both test the references before touching them.
 */
#include "game/ui/TextTips.h"

#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"

namespace upright {

TextTips::TextTips() {
    const std::shared_ptr<engine::Template>& tips = UIUtility::Instance()->Tips();
    engine::GameObject* object = tips ? tips->Instantiate(nullptr) : nullptr;
    // Without a template or an instance both references stay empty, and Reset and OnRelease do
    // nothing.
    if (object == nullptr) {
        return;
    }
    object->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0));
    trans = engine::Ref<engine::Transform>(&object->GetTransform());
    if (engine::GameObject* text = object->FindChild("text")) {
        textCop = engine::Ref<TextExt>(text->GetComponent<TextExt>());
    }
}

void TextTips::Reset() {
    if (!trans) {
        return;
    }
    UIManager::Instance()->SetTransInWindowsLayer(trans.Get(), WindowLayer::Top);
    trans->SetLocalPosition(engine::Vector3(0, 0, 0));
    if (auto* group = trans->GetGameObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(1);
    }
    trans->GetGameObject().SetActive(true);
}

void TextTips::OnRelease() {
    if (textCop) {
        textCop->SetText("");
        // The text goes first, then the sprites of the images under it, so a reused view starts
        // without old pictures.
        for (engine::Image* image : textCop->GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
            image->SetSprite(nullptr);
        }
    }
    if (trans) {
        trans->GetGameObject().SetActive(false);
    }
}

} // namespace upright
