/*
 * Builds a label's text from a translated id plus a suffix and rewrites it when a setter runs or
 * the language changes. The base class decides when to refresh, the derived class knows the label;
 * Start subscribes to the language event and OnDestroy gives that subscription back.
 */
#include "game/ui/LocalizationTMPro.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/localization/LC.h"

namespace Tarvik {

void LocalizationObject::SetID(std::string_view id) {
    ID = id;
    Localizate();
}

void LocalizationObject::SetAdditionalString(std::string_view text) {
    AdditionalString = text;
    Localizate();
}

std::string LocalizationObject::GetLocalizeString() const {
    return LC::T(ID) + AdditionalString;
}

void LocalizationObject::Start() {
    // The callback keeps a handle, so a call that outlives the label finds null and does nothing.
    const Engine::Handle<LocalizationObject> self = this;
    languageToken_ = LC::OnChangeLanguage().Add(*this, [self] {
        if (LocalizationObject* label = self.Get())
            label->Localizate();
    });
    Localizate();
}

void LocalizationObject::OnDestroy() {
    LC::OnChangeLanguage().Remove(languageToken_);
}

Engine::TextLabel* LocalizationTMPro::Text() {
    if (!_Text)
        _Text = GetGameObject().GetComponent<Engine::TextLabel>();
    return _Text.Get();
}

void LocalizationTMPro::Localizate() {
    if (Engine::TextLabel* label = Text())
        label->SetText(GetLocalizeString());
}

}  // namespace Tarvik
