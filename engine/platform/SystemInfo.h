#pragma once
// Facts about the device the program runs on: whether it is a phone, the user's language, memory and
// processor. They are measured once, on first use; a desktop can be made to answer as a phone (the game's
// --phone option), and a whole set of facts can be put in place of the measured ones (tools, tests).

#include <string>
#include <string_view>

namespace Engine {

class SystemInfo {
public:
    struct Facts {
        bool mobile = false;     // a phone or tablet
        std::string language;    // lower-case ISO 639 code of the user's language ("de"); empty: unknown
        int memoryMB = 0;        // system memory in megabytes
        int processorCount = 0;  // logical processors
        int processorFrequencyMHz = 0;  // the highest clock of the first processor; 0 when unknown
    };

    static bool IsMobile();
    static void SetMobile(bool mobile);
    static const std::string& SystemLanguage();
    static int SystemMemorySize();
    static int ProcessorCount();
    static int ProcessorFrequency();

    static const Facts& Current();
    static void Override(Facts facts);
    // Back to the measured facts (and no forced phone mode).
    static void Reset();

    // The language part of a locale name: "de_DE.UTF-8" gives "de"; "C", "POSIX" and "" give "".
    static std::string LanguageOfLocale(std::string_view locale);
};

}  // namespace Engine
