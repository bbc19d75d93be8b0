/*
 * Keeps the one menus object the process shares, which starts as one that logs boxes and ignores
 * everything else until another is set.
 */
#include "game/progress/ProgressMenus.h"

#include "engine/platform/Log.h"

namespace Tarvik {
namespace {

class LoggedMenus final : public IProgressMenus {
public:
    void ShowOnlyCancel(const std::string& caption, const std::string& text) override {
        Engine::Log::Warning("{0}: {1}", caption, text);
    }
    void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()>,
                   std::function<void()>, bool) override {
        Engine::Log::Warning("{0}: {1} (no menus to answer)", caption, text);
    }
    void OnConfigSaved(const CarConfig&) override {}
    void SelectCar(const CarConfig&) override {}
};

std::shared_ptr<IProgressMenus>& Current() {
    static std::shared_ptr<IProgressMenus> menus = std::make_shared<LoggedMenus>();
    return menus;
}

}  // namespace

IProgressMenus& ProgressMenus::Get() {
    return *Current();
}

void ProgressMenus::Set(std::shared_ptr<IProgressMenus> menus) {
    // Null brings the logging object back, so Get can dereference without a check. The previous
    // object may be destroyed here, so don't keep a reference from Get across this call.
    Current() = menus ? std::move(menus) : std::make_shared<LoggedMenus>();
}

}  // namespace Tarvik
