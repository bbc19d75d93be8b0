// The player 2's driving action set's document.

#include "game/input/DrivingInput.h"

namespace Tarvik {

// Supplies the second player's driving controls as one JSON text built into the program, with a
// single map named "Input". Fifteen actions come first, then the bindings that feed them, then the
// two control schemes. A binding finds its action by the name in "action" and its scheme by
// matching "groups" to a scheme's "bindingGroup", so renaming either one means changing both
// places. Fourteen actions have one numpad key and one gamepad control; ViewDelta has the
// gamepad's right stick alone. For example, numpad8 and rightTrigger both drive Acceleration, in
// the groups Keyboard and Gamepad.
std::string_view P2Input::Document() {
    // The view points at a string literal, which lives as long as the program, so a caller may
    // keep it without copying. What stands between the delimiters is the document itself: a C++
    // comment placed there would become part of the JSON, and the characters )json" would end it
    // early. The five actions of type Value (the two pedals, the two steering directions and
    // ViewDelta) set initialStateCheck to true and the ten of type Button set it to false; a new
    // action should follow its type. The keyboard bindings stay on the numpad, so a new key should
    // come from there too.
    return R"json({
  "name": "P2Input",
  "maps": [
    {
      "name": "Input",
      "id": "d24589fb-cbc2-4b5e-aec0-b733b84973c7",
      "actions": [
        {"name": "Acceleration", "type": "Value", "id": "d0e5a275-e2f9-44d0-a3a1-9d96c7e14b3a", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "BrakeReverse", "type": "Value", "id": "db263af3-ad36-469d-a9a1-1412adf04ac3", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "SteerLeft", "type": "Value", "id": "0ac383ca-88ba-4e73-b5a5-f806d9c8f1e3", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "SteerRight", "type": "Value", "id": "181c9712-5c37-4add-a6a3-6a7bfda8e716", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "HandBrake", "type": "Button", "id": "a98a2a6a-408d-4c9a-b521-f0092926b074", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Boost", "type": "Button", "id": "fae4b369-b002-45be-b449-0fa3afc4c6ff", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "NextGear", "type": "Button", "id": "5a880493-ea6d-4d68-9bb1-287c084f3ca7", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PrevGear", "type": "Button", "id": "989b714b-dc38-4216-8b55-516905a79c13", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Lights", "type": "Button", "id": "e54de774-da34-4e5d-9ad1-09eca7a95598", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "LeftTurnSignal", "type": "Button", "id": "f3b2faf3-8da6-4f79-aee8-fe065331e6d7", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "RightTurnSignal", "type": "Button", "id": "ab9bac54-4c38-4f0e-9fb1-909f5ad41418", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Alarm", "type": "Button", "id": "adb124d9-e6e4-4e1c-a2b1-eee6f1b10a62", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ResetCar", "type": "Button", "id": "e89a33fe-6230-4dfa-9852-8be57773396a", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ChangeView", "type": "Button", "id": "a1cb35ae-d34f-4c60-96f4-01b8a68e56f7", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ViewDelta", "type": "Value", "id": "1a9ba79f-c92d-4434-9d3f-f6ac7552b33d", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}
      ],
      "bindings": [
        {"name": "", "id": "4dc5442b-77a4-4aa9-8b76-9dda380fb62b", "path": "<Keyboard>/numpad8", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "cab87029-ef81-4fc2-ad2b-a465a5aebaf8", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "ee6c0b59-08b6-4315-b036-ec835013c2ac", "path": "<Keyboard>/numpad5", "interactions": "", "processors": "", "groups": "Keyboard", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f878a2b2-4878-41ab-b38a-88179b10561a", "path": "<Gamepad>/leftTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "75a9a24b-638c-44db-a6cd-9b8c81edfdab", "path": "<Keyboard>/numpad4", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "de9bbbf4-2142-4c32-8589-67e23adcb287", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "7a14a738-7a6c-421e-aa50-d18b6a72e8e0", "path": "<Keyboard>/numpad6", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "ba67b9d9-6760-49da-8947-9e7e2b8bdf2c", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "2182013e-f8f3-4b39-a703-790b41c96092", "path": "<Keyboard>/numpad0", "interactions": "", "processors": "", "groups": "Keyboard", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "ff8694d6-c78e-4370-b176-e4e1e658f98b", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "Gamepad", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c8c945cd-584f-451b-9505-945446c9e817", "path": "<Keyboard>/numpadPeriod", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e17b3e16-43b5-4dd2-a44f-992175b71796", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "7daba3a2-21fd-43ad-961a-80818e350c1b", "path": "<Keyboard>/numpadPlus", "interactions": "", "processors": "", "groups": "Keyboard", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "9db99075-4ac9-47ed-871a-ac7a3e7162ee", "path": "<Gamepad>/rightShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f89fee93-457a-4b02-a984-3124b27a23f3", "path": "<Keyboard>/numpadMinus", "interactions": "", "processors": "", "groups": "Keyboard", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "06fced47-5132-45d9-b0eb-7540e6000bfe", "path": "<Gamepad>/leftShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b69a5533-160a-4232-b627-31f540cda864", "path": "<Keyboard>/numpadMultiply", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "46510b52-bd8d-469a-a05f-02a43c5ca07e", "path": "<Gamepad>/leftStickPress", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8de1064e-5028-4e09-8c5d-6de6ca7a1e84", "path": "<Keyboard>/numpad7", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c5fcbcd9-242c-4b28-959c-b9cf4c9e91c2", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "383ec1e8-1ab8-4485-82e8-d41968298ac9", "path": "<Keyboard>/numpad9", "interactions": "", "processors": "", "groups": "Keyboard", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "d750a006-7732-409c-9efc-0938cc9cfdf8", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "0d625bee-063b-42c9-ad84-69703a10dec5", "path": "<Keyboard>/numpadDivide", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "1d8be90b-5d66-4d34-8496-8388173f74b1", "path": "<Gamepad>/dpad/up", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "a3f5feb7-ac26-4a70-865d-6b17611f66a0", "path": "<Keyboard>/numpadEnter", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "5712351b-70be-4854-a5c6-b326b14e6f6b", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "5c710c82-a3e8-48ef-8952-e2c28620ee4d", "path": "<Keyboard>/numpad1", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8c8ac690-7a0a-459a-8e09-ced40bc02dea", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "287687c5-07d0-4efd-b928-be4c1791c075", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]}
  ]
})json";
}

}  // namespace Tarvik
