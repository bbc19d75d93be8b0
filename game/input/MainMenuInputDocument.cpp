// The menu action set's document.

#include "game/input/MainMenuInput.h"

namespace Tarvik {

// The view points into a string literal, which exists for the whole run, so callers may keep it
// without copying. The function needs no object, which lets the constructor pass its result to the
// base class. Every action name in the text has a counterpart in the header's lists, and the three
// scheme names are those the scheme accessors ask for; renaming one side alone breaks the lookup
// by name.
std::string_view MainMenuInput::Document() {
    // The json delimiter is needed because texts such as "Scale(factor=0.1)" contain a parenthesis
    // followed by a quote, which would end a plain raw string. Bindings refer to actions by name,
    // and the parts of a composite follow directly after it, so their order matters. Processors
    // bring devices to similar scales: a mouse delta of (10, 5) becomes (2, -1) for ViewDelta. For
    // ScrollDelta, a full right trigger gives -1 * 0.1 = -0.1, and a wheel value of 120 gives 120
    // * -0.001 = -0.12, the same direction.
    return R"json({
  "name": "MainMenuInput",
  "maps": [
    {
      "name": "Input",
      "id": "1cb000fc-4a11-4fd3-a30d-65e5eccf7d56",
      "actions": [
        {"name": "ViewDelta", "type": "Value", "id": "624408d2-25d0-4d37-9514-ed2cd3572a05", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "ScrollDelta", "type": "Value", "id": "88c855f3-4105-4913-97df-b1a2a6efee9f", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "LeftClick", "type": "Button", "id": "a3a8c6e7-27ee-40c6-b322-16ec2fd9459c", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "UpArrow", "type": "Button", "id": "b1fdda9f-b502-413d-ac50-a8a158590099", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "DownArrow", "type": "Button", "id": "2c09b8c1-e217-4854-8946-05de52aa47da", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "LeftArrow", "type": "Button", "id": "a62b5115-bed4-4cc6-abec-93b45b74141d", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "RightArrow", "type": "Button", "id": "d2d365c4-2983-494c-92cb-f959fb0b62f2", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "LeftList", "type": "Button", "id": "4bd40419-eb8c-44b1-93fb-5110f6f25446", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "RightList", "type": "Button", "id": "dd3e6ea1-423c-4676-9363-9fd9d49a5407", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "ab9bae9b-77ae-4380-b899-781ee1606878", "path": "<Mouse>/delta", "interactions": "", "processors": "ScaleVector2(x=0.2,y=-0.2)", "groups": "Keyboard", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "43b4343a-65c4-4556-a059-d121c7fd99d7", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "ScaleVector2(x=0.6,y=-0.6)", "groups": "Gamepad", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "57a46451-ec16-492d-93f1-788ab6ca61a5", "path": "<Touchscreen>/delta", "interactions": "", "processors": "ScaleVector2(x=0.2,y=-0.2)", "groups": "Keyboard", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b7f9b955-f7ae-4ba1-8041-8d8de7411736", "path": "<Mouse>/scroll/y", "interactions": "", "processors": "Scale(factor=-0.001)", "groups": "Keyboard", "action": "ScrollDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "1D Axis", "id": "f220e83d-e760-4d88-b5dc-25f72c7e0e42", "path": "1DAxis", "interactions": "", "processors": "Scale(factor=0.1)", "groups": "", "action": "ScrollDelta", "isComposite": true, "isPartOfComposite": false},
        {"name": "negative", "id": "2f6201d0-9ce7-4e83-8ab9-8eec2b9013c2", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ScrollDelta", "isComposite": false, "isPartOfComposite": true},
        {"name": "positive", "id": "ea0e8275-cd0d-45fd-9358-9fb6512ee3da", "path": "<Gamepad>/leftTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ScrollDelta", "isComposite": false, "isPartOfComposite": true},
        {"name": "", "id": "199044aa-0019-4213-9c14-cbd49666a53f", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": "", "action": "LeftClick", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "6f45aedd-7961-4542-8600-39d309ba91e4", "path": "<Touchscreen>/press", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftClick", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "67b7a5f7-ef01-4411-84cb-e419b7b4e32e", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "cf6f4266-8415-4afd-b119-1834c6391312", "path": "<Gamepad>/dpad/up", "interactions": "", "processors": "", "groups": "Gamepad", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "96ba4b40-b4b2-4ee6-9a11-bfd31c354445", "path": "<SteeringWheelDevice>/dpad/up", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "UpArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "baba9812-1316-443a-a13f-de7519ba2198", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b09e8c50-223c-4688-bf6c-05bcb29a3c84", "path": "<Gamepad>/dpad/down", "interactions": "", "processors": "", "groups": "Gamepad", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f694259f-787e-4276-a00b-66c0ba494899", "path": "<SteeringWheelDevice>/dpad/down", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "DownArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "35ddb8a9-ae6c-4715-b378-0e58c7936d76", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "6b2da306-b894-4f0d-a4dc-ae05aa9bc43f", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b6fcc810-be3b-4f20-b7c2-17bf6650353c", "path": "<SteeringWheelDevice>/dpad/left", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "LeftArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "d5cc122d-cafd-44c8-b344-e4aa46646ca5", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "af238647-a922-4249-b9fc-e608c4d3f831", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "530af3c0-cb81-485d-9dd1-238200465544", "path": "<SteeringWheelDevice>/dpad/right", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "RightArrow", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "fffef055-b38a-4e84-b90e-8f9058247cdc", "path": "<Keyboard>/q", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftList", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "cafd99cf-fcaa-4bf2-aeb5-967759317456", "path": "<Gamepad>/leftShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "LeftList", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "087dc33e-4171-4091-8b43-9321bcd753fd", "path": "<SteeringWheelDevice>/Button6", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "LeftList", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "4e225a54-4848-4081-8964-cb8b7200b4dd", "path": "<Keyboard>/e", "interactions": "", "processors": "", "groups": "Keyboard", "action": "RightList", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c6aa3894-a4c2-46cf-a756-4f10850f3c6c", "path": "<Gamepad>/rightShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "RightList", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "643ce24f-4ce4-4a9a-835e-3bf4fb3e226d", "path": "<SteeringWheelDevice>/Button5", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "RightList", "isComposite": false, "isPartOfComposite": false}
      ]
    },
    {
      "name": "UI",
      "id": "854cd9cd-fb88-4265-a175-2b08ec184cef",
      "actions": [
        {"name": "Navigate", "type": "PassThrough", "id": "a7f2353d-34f5-4345-b4ac-5566f26d809f", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Submit", "type": "Button", "id": "32edb70d-57a2-4b63-b7e5-93c7abe1420d", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Cancel", "type": "Button", "id": "f38c8688-d2ce-46de-bec5-7180be316a1f", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Additional", "type": "Button", "id": "96bc20b1-2507-49b3-ac92-991145ce567e", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Point", "type": "PassThrough", "id": "151b9fd3-9842-48e2-991e-7d61c6b09197", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "Click", "type": "PassThrough", "id": "ff05a307-52c0-49a3-a395-3cac39c06402", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "ScrollWheel", "type": "PassThrough", "id": "20f5a264-8c2a-408d-b5c1-4a79faf3339c", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "MiddleClick", "type": "PassThrough", "id": "d618dc7c-564a-4cce-b921-eb3d13077888", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "RightClick", "type": "PassThrough", "id": "87fe4cc0-2b76-45c9-ac3d-27faa158b1d4", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "TrackedDevicePosition", "type": "PassThrough", "id": "c1b00e31-455f-432f-a87c-3145b4ff2a26", "expectedControlType": "Vector3", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "TrackedDeviceOrientation", "type": "PassThrough", "id": "1011ef10-be68-4851-af64-bcad3840705c", "expectedControlType": "Quaternion", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "b1cb5244-b849-4fab-b2b4-7d36e6079c6a", "path": "<Gamepad>/dpad", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
        {"name": "Keyboard", "id": "5de070f5-48d9-4952-8971-da30e8d8cac7", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "id": "0564c5a6-2fdb-468d-9924-4d80eb9661c7", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "up", "id": "e1ea1427-c220-41ae-acc3-8be64a2802bb", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "id": "e4d57efb-2c94-482c-819e-fd95ed04e97a", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "id": "1cbb0a9a-e7a8-482f-be41-4f0ed6c2a002", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "id": "f5f4ffd6-a27f-4618-87e5-70c6174fb940", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "id": "65367abb-436e-4cd7-a8bf-54748af32e28", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "id": "8f46b7c8-8b69-4e2d-aede-e2fc46186617", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "id": "8e99281b-c0da-40d3-928d-807efcb7b557", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
        {"name": "2D Vector", "id": "1e00ea56-57bf-4986-9adf-acff50e0d681", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
        {"name": "", "id": "f6c54f30-71a4-4f6b-b4d5-dbd1f27eaad8", "path": "<SteeringWheelDevice>/dpad", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "056cbc24-d252-4a40-a15e-ac2ceb3cfdcc", "path": "*/{Submit}", "interactions": "", "processors": "", "groups": "Keyboard;Gamepad", "action": "Submit", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "26ac0471-bdd8-41f1-80cc-819c36d0eb32", "path": "<SteeringWheelDevice>/Button2", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Submit", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8747a10a-722a-4f33-9ef3-a6a2b6da5e40", "path": "*/{Cancel}", "interactions": "", "processors": "", "groups": "Keyboard;Gamepad", "action": "Cancel", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "4095396e-24c8-400b-b70c-1727e7404ebf", "path": "<SteeringWheelDevice>/Button3", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Cancel", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e05d8926-c2b1-4acb-848d-6bc8ba862c79", "path": "<Keyboard>/ctrl", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Additional", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e0f0d583-1859-43f5-bc57-51fed384073d", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Additional", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "0420e9d0-fab1-4580-85e7-60a2b10f0a10", "path": "<SteeringWheelDevice>/Button1", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Additional", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "fbca5876-b63e-4f3d-9bb1-7a4d32376aa8", "path": "<Mouse>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "0e24f45c-6edc-4d29-a944-a961f2dccaf3", "path": "<Pen>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "97f41f16-9cda-4c7a-b57b-9d2c1ae8d36b", "path": "<Touchscreen>/touch*/position", "interactions": "", "processors": "", "groups": "Touch", "action": "Point", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "51cd66f3-0cb9-4dfd-9860-d8c023690e6b", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f16bafbe-17e5-4e17-a716-08f6f23eaea0", "path": "<Pen>/tip", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "3604e6c4-f90d-4be4-8577-be6d24139ace", "path": "<Touchscreen>/touch*/press", "interactions": "", "processors": "", "groups": "Touch", "action": "Click", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "317002f9-dbc1-40e4-a1d0-b0a63c437a4f", "path": "<XRController>/trigger", "interactions": "", "processors": "", "groups": "XR", "action": "Click", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "72a4beba-1166-4e6f-88ef-4a2c32d18ec2", "path": "<Mouse>/scroll", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "ScrollWheel", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b0327a98-df9a-497a-9349-5aff6dca50e1", "path": "<Mouse>/middleButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "MiddleClick", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "169d92d2-ee4a-41d7-8dc2-5bc871e56698", "path": "<Mouse>/rightButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "RightClick", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "ce929876-ecc4-4e66-be7c-557ffc363e81", "path": "<XRController>/devicePosition", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDevicePosition", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "1ccd2db5-cb8a-4dd5-8d48-17c0ecbc584a", "path": "<XRController>/deviceRotation", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDeviceOrientation", "isComposite": false, "isPartOfComposite": false}
      ]
    },
    {
      "name": "AlwaysEnable",
      "id": "b286cba2-8a20-41aa-8f6f-8ba0dc6567fd",
      "actions": [
        {"name": "Pause", "type": "Button", "id": "f8b6cd9b-0640-4857-ad4a-53ce239f49cd", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ResetScene", "type": "Button", "id": "d42bc56b-f476-48df-9ee5-118e3821c051", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
      ],
      "bindings": [
        {"name": "", "id": "f904c463-9254-4317-93bf-3e21e7aedb22", "path": "<Keyboard>/escape", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Pause", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "08a1e42f-558c-44cb-ba49-85a328ad359f", "path": "<Gamepad>/start", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Pause", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c857b2dd-a141-464c-ac9a-3cbac2eb42f9", "path": "<SteeringWheelDevice>/Button10", "interactions": "", "processors": "", "groups": "", "action": "Pause", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "80b3081d-d8cb-4267-a0e9-fe89210ab1f2", "path": "<Keyboard>/f1", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ResetScene", "isComposite": false, "isPartOfComposite": false}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": []},
    {"name": "SteeringWheel", "bindingGroup": "SteeringWheel", "devices": [{"devicePath": "<FanatecSteeringWheelDevice>", "isOptional": true, "isOR": false}]}
  ]
})json";
}

}  // namespace Tarvik
