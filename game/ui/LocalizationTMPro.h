#pragma once
// Labels that show a text id in the selected language and follow every language change: the id's text,
// followed by an additional string (a price, a number).

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <string_view>

namespace Tarvik {

class LocalizationObject : public Engine::Component {
public:
    std::string ID;
    std::string AdditionalString;

    void SetID(std::string_view id);
    void SetAdditionalString(std::string_view text);
    // Writes the localized string into the label.
    virtual void Localizate() = 0;

    template <class F>
    void Fields(F& f) {
        f("ID", ID);
    }

    void Start() override;
    void OnDestroy() override;

protected:
    std::string GetLocalizeString() const;

private:
    Engine::EventToken languageToken_;
};

// The form for the toolkit's rich-text label.
class LocalizationTMPro final : public LocalizationObject {
    ENGINE_COMPONENT(LocalizationTMPro)

public:
    Engine::Handle<Engine::TextLabel> _Text;

    // The label: the authored one, else the one on the same object, kept.
    Engine::TextLabel* Text();
    void Localizate() override;

    template <class F>
    void Fields(F& f) {
        LocalizationObject::Fields(f);
        f("_Text", _Text);
    }
};

}  // namespace Tarvik
