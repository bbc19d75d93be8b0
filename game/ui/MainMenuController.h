#pragma once
// The main menu's scene driver: one per main-menu scene, none in a race. It owns the car on the display
// spot (the selected car, or a preview while the car list is browsed), restores the selected car when the
// menu starts, preloads the menus' pictures, asks a player without a car to choose one after the first
// group is won, and drives the menu car's wheels once per frame through UpdateAction.
//
// Car templates load asynchronously. Only the newest request may build a car: a later SelectCar, preview or
// end of preview voids every request still waiting for its template, so the shown car, TempCar,
// TempCarDescription and TempCarConfig always describe the same car.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/CarConfig.h"
#include "game/core/Singleton.h"
#include "game/ui/windows/Window.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tarvik {

class CarConfigsProgress;
class CarController;
class CarDescription;

class MainMenuController final : public Singleton<MainMenuController> {
    ENGINE_COMPONENT(MainMenuController)
public:
    static constexpr const char* SelectedCarNameKey = "SelectedCarName";
    static constexpr const char* StartPositionTag = "StartPosition";

    // Receives "Version: {0}"; may be unset.
    Engine::Handle<Engine::TextLabel> VersionText;
    // Opened when the first-win prompt is answered with yes.
    Engine::Handle<Window> SelectCarWindow;
    // The configuration of the selected car; an empty CarName means no car. Read by the garage windows.
    CarConfig SelectedCarConfig;
    // Raised once per rendered frame, after the frame's regular updates.
    Engine::Event<> UpdateAction;

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("VersionText", VersionText);
        f("SelectCarWindow", SelectCarWindow);
    }

    // The display spot: the scene object tagged "StartPosition", found on first use and then kept.
    Engine::Transform* CarPosition();
    CarController* SelectedCar() const;
    CarController* TempCar() const;
    const CarConfig& TempCarConfig() const { return _TempCarConfig; }
    const std::shared_ptr<CarDescription>& TempCarDescription() const { return _TempCarDescription; }
    const std::deque<std::shared_ptr<CarDescription>>& CarInstantiateQueue() const {
        return _CarInstantiateQueue;
    }

    // Makes the configuration the selected car; returns at once, SelectedCarConfig already holds it.
    void SelectCar(const CarConfig& carConfig);
    // Shows the car with the configuration in place of the selected car; the selected car's own description
    // ends the preview.
    void SeletcTempCarDescription(std::shared_ptr<CarDescription> carDescription, const CarConfig& config);
    // Ends the preview and shows the selected car again.
    void RemoveTempCarConfig();

    void LateUpdate() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    CarConfigsProgress& CarConfigs() const;
    Engine::Routine StartMenu();
    Engine::Routine AskFirstWin();
    Engine::Routine LoadSelectedCar(std::uint64_t request, std::shared_ptr<CarDescription> description);
    void ShowTempCar();
    Engine::Routine LoadTempCar(std::uint64_t request, std::shared_ptr<CarDescription> description);
    void ApplySelectedConfig();
    void DestroyTempCar();
    void PlaceOnSpot(Engine::GameObject& car, const CarController& controller);
    // A car object from a loaded template, inactive; none when the template has no car.
    CarController* MakeCar(const Engine::GameObject& templateRoot, const std::string& name);
    Engine::Routine LoadImages();
    void UnloadImages();
    // The preference's car when it names a car of the game the player may use; else empty.
    static std::string CheckedPreferredCar();

    Engine::Handle<Engine::GameObject> _CarPosition;
    Engine::Handle<CarController> _SelectedCar;
    Engine::Handle<CarController> _TempCar;
    CarConfig _TempCarConfig;
    std::shared_ptr<CarDescription> _TempCarDescription;
    std::deque<std::shared_ptr<CarDescription>> _CarInstantiateQueue;
    // Numbers of the newest car request of each kind; a load whose number is no longer current is void.
    std::uint64_t selectRequest_ = 0;
    std::uint64_t previewRequest_ = 0;
    bool imagesLoaded_ = false;
};

}  // namespace Tarvik
