#pragma once
// The language list of the localization: entry i describes text column i of the text table.

#include "engine/assets/Asset.h"
#include "game/core/SystemLanguage.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tarvik::Localization {

struct LanguageKV {
    SystemLanguage EnumKey = SystemLanguage::Unknown;  // the system language this column stands for
    std::string IDKey;                                 // text id of the language's own name

    template <class F>
    void Fields(F& f) {
        f("EnumKey", EnumKey);
        f("IDKey", IDKey);
    }
};

class LocalizationSettings final : public Engine::Asset {
    ENGINE_ASSET(LocalizationSettings)

public:
    // Resource names of this asset and of the text table.
    static constexpr std::string_view ResourceName = "LocalizationSettings";
    static constexpr std::string_view LocalizationFileName = "Localization";

    std::vector<LanguageKV> Languages;

    template <class F>
    void Fields(F& f) {
        f("Languages", Languages);
    }
};

}  // namespace Tarvik::Localization
