// The player 1's driving action set's document.

#include "game/input/DrivingInput.h"

namespace Tarvik {

// Returns a view of a string literal, which lives as long as the process, so the caller may keep
// it without copying. Inside the text, names are the links: a binding finds its action through
// "action" and its control scheme through "groups", so renaming an action or a scheme's binding
// group means changing each row that uses it. Steering is split into two one-sided axes, with the
// stick's left half feeding SteerLeft and its right half SteerRight. Axis and vector actions ask
// for an initial state check, while the buttons do not.
std::string_view P1Input::Document() {
    // The "json" delimiter is needed: processor entries such as "ScaleVector2(x=5,y=5)" contain a
    // closing parenthesis followed by a quote, which would end a raw string without one. The
    // scales bring two sources of ViewDelta closer in size: a mouse delta of (10, -5) becomes (2,
    // -1), and a stick held at (1, 0) becomes (5, 0). The mouse binding sits in the Keyboard
    // group, whose scheme lists the mouse as optional, so a keyboard alone is enough. The
    // direction rows after "2DVector" are its parts and must stay right behind it.
    return R"json({
  "name": "P1Input",
  "maps": [
    {
      "name": "Input",
      "id": "3dbf1061-d4df-49b4-8c3a-a6145e61a6dc",
      "actions": [
        {"name": "Acceleration", "type": "Value", "id": "6c2cce85-a1a8-4147-91c5-982cd9e94914", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "BrakeReverse", "type": "Value", "id": "ce5e8be7-ae9c-4b8c-a1a6-53ac15c67348", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "SteerLeft", "type": "Value", "id": "dd70142f-3e46-4b13-9692-53e77f919776", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "SteerRight", "type": "Value", "id": "db4384e5-6e92-4079-95da-924bf3368cbf", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true},
        {"name": "HandBrake", "type": "Button", "id": "b642c2b9-1d06-4419-89cd-c8e28baff380", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Boost", "type": "Button", "id": "c73eee71-b383-4f7e-ac61-97773ac23cc9", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "NextGear", "type": "Button", "id": "44475cf2-e856-4b75-972a-62e68178cd88", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "PrevGear", "type": "Button", "id": "8c4d6ef3-3522-489f-a8f7-094cde1c4fff", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Lights", "type": "Button", "id": "48cef8bc-7974-47de-bf02-4327353e7813", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "LeftTurnSignal", "type": "Button", "id": "63d25adc-a90c-43cc-a83f-1fc0c3ea13fd", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "RightTurnSignal", "type": "Button", "id": "9b5fd63c-6141-4e28-8bc5-c65b2137246e", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "Alarm", "type": "Button", "id": "4102c480-6920-486c-8603-bda3cb97ce8c", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ResetCar", "type": "Button", "id": "954ef699-2054-419f-875c-1f1dd36de265", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ChangeView", "type": "Button", "id": "e4a5be1c-bc23-47c2-baf8-317980ec0117", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
        {"name": "ViewDelta", "type": "Value", "id": "520e633e-5592-4fae-a685-618e855fac60", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}
      ],
      "bindings": [
        {"name": "", "id": "dd6216aa-8236-410f-9269-524a492a7c2f", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "a0e4da0c-d35f-4a20-be0f-3ad7c5f91f5a", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "60f5af36-f8cf-4693-8369-f48c6fd9495c", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e68e52b8-79e4-4270-a95d-6db170bfaf3f", "path": "<SteeringWheelDevice>/AclPedal", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Acceleration", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "91337a81-cee7-4c47-a2c3-d98313eee238", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Keyboard", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c270fd32-85a1-4415-b7cc-489dd16d3768", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "04354ee5-6807-4a15-9ec4-ab3fdebfed98", "path": "<Gamepad>/leftTrigger", "interactions": "", "processors": "", "groups": "Gamepad", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "d9c7cfb1-0537-4530-9762-f07b5aafc212", "path": "<SteeringWheelDevice>/BrakePedal", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "BrakeReverse", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "de2a4495-314f-4b24-89a6-533fdb7f5c9f", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "474c4efe-ff83-41f1-b772-2b9e08fc51cb", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "5c9d2533-0caa-4618-962d-77a2e3d41b67", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "2510052a-c035-4cb0-93ee-007fd8a2c63a", "path": "<SteeringWheelDevice>/LeftSteer", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "SteerLeft", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "fbbcd9a6-2977-4cc0-8fb3-67899b88d74e", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c8296cd8-232e-4a73-bc9a-aedcef25c3a1", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "6667af96-d433-430f-8dcc-79941e3fae8c", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "3f19bfa4-178c-4478-9ed3-827c87167639", "path": "<SteeringWheelDevice>/RightSteer", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "SteerRight", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8f3d5a0b-edc2-45f1-aede-764df321712a", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "Keyboard", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "6b457a17-afbf-49e5-aac6-c8321330f3b3", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "9a5f2e5d-8e6b-4f5e-8c74-2dd049b41e16", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "Gamepad", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "983a9b97-6018-4563-82ee-e65dcafd1b4f", "path": "<SteeringWheelDevice>/Button3", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "HandBrake", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8aff3452-ec8f-4bb8-952b-b3b06f17f900", "path": "<Keyboard>/f", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "30476b9f-f447-4c64-86ed-39e7b74f475e", "path": "<Keyboard>/leftAlt", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "9398c0c0-b755-4429-b854-2389d6b6e70a", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "3e4cb9ff-6438-4261-a3a8-3fcbf0983bf7", "path": "<SteeringWheelDevice>/Button2", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Boost", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "dbcb14cb-376e-4002-9e8e-7ef0271614a8", "path": "<Keyboard>/leftShift", "interactions": "", "processors": "", "groups": "Keyboard", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "a1a389ab-608d-4a36-a10c-8bea5b64bb2f", "path": "<Keyboard>/rightShift", "interactions": "", "processors": "", "groups": "Keyboard", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "532ec2ef-a7d1-4378-a4ae-c0d2ecca52fd", "path": "<Gamepad>/rightShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f61a005c-14d7-4090-bad0-10e906650b35", "path": "<SteeringWheelDevice>/Button5", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "NextGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "5b72a289-2746-4ea1-9dc0-9cfd2dcddc0c", "path": "<Keyboard>/leftCtrl", "interactions": "", "processors": "", "groups": "Keyboard", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "22142df0-fa7d-4d8c-8d1f-8600564e21b7", "path": "<Keyboard>/rightCtrl", "interactions": "", "processors": "", "groups": "Keyboard", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "314d68b8-3fd4-47fe-a3aa-852a8550d77a", "path": "<Gamepad>/leftShoulder", "interactions": "", "processors": "", "groups": "Gamepad", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b883a0e5-9dc0-4df3-96dd-32c1c0dede3e", "path": "<SteeringWheelDevice>/Button6", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "PrevGear", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "a0f483dc-4f2d-46cf-a92b-7bf714eb88dc", "path": "<Keyboard>/l", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "64cb988b-6c47-49e9-b810-d8151df51336", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "bdae3a99-176e-43e0-8d60-21a84066c953", "path": "<Gamepad>/leftStickPress", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "9ff37038-109d-484e-a95f-2328f86008e5", "path": "<SteeringWheelDevice>/Button26", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Lights", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "ec24c69a-ead3-4543-baf1-f4e7475617bf", "path": "<Keyboard>/q", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "f54a7631-7f5f-4999-9337-8e5e4319702a", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "48f773aa-f77e-40b0-ba71-4b20596b0bb3", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b38ec77d-e492-471a-be55-ba856ce3f339", "path": "<SteeringWheelDevice>/Button8", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "LeftTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e9c2dba9-4b88-45b1-a43f-88dacbe40e66", "path": "<Keyboard>/e", "interactions": "", "processors": "", "groups": "Keyboard", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b611337b-8e48-49b9-a121-4ff20c88fc9d", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b75136cd-a8e4-499c-81b8-034039adf5ce", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "e42d9a17-8237-4db1-a48e-0ed03506bd2e", "path": "<SteeringWheelDevice>/Button7", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "RightTurnSignal", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "cdcfbde3-a5c7-4f1b-a753-2ebb9e72beba", "path": "<Keyboard>/x", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b129f54c-64d3-4ded-85fa-a524ca99d245", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "b6e39088-85f7-42fc-ae7c-b70a794d8ad9", "path": "<Gamepad>/dpad/up", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "bb005fa9-7e72-4f07-9fdb-9e51a73256bc", "path": "<SteeringWheelDevice>/Button12", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "Alarm", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "6ab6fc8e-df73-4869-847b-9026ef7bcd09", "path": "<Keyboard>/r", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "502afd7f-5386-4f34-9978-f51adf507e89", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "bd64a5a5-92ce-44c3-b46a-be9af1e63fc2", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "c945b120-e637-45b5-8b7d-1f07c3fef95c", "path": "<SteeringWheelDevice>/Button1", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "ResetCar", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "34796b05-cbc0-40cf-90cd-08ebad962a56", "path": "<Keyboard>/c", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "8ce79ba6-0ff1-459d-bb4f-ff9c374983ab", "path": "", "interactions": "", "processors": "", "groups": "Keyboard", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "4adbc6c3-7b34-45e6-b8fc-9d54b8fc4481", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "3b8b5fc1-004a-4d10-9616-82ba59a8b6b1", "path": "<SteeringWheelDevice>/Button4", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "ChangeView", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "a91792a2-e0b9-4838-9f84-07b18b5126e9", "path": "<Mouse>/delta", "interactions": "", "processors": "ScaleVector2(x=0.2,y=0.2)", "groups": "Keyboard", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "", "id": "0da85295-e60b-49e5-b29d-b431beced2d8", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "ScaleVector2(x=5,y=5)", "groups": "Gamepad", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": false},
        {"name": "2D Vector", "id": "619d3177-ea2f-4657-a72c-d25c0055d22b", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "ViewDelta", "isComposite": true, "isPartOfComposite": false},
        {"name": "up", "id": "9a1de279-c6d6-4162-8fd0-30f1cb466d09", "path": "", "interactions": "", "processors": "", "groups": "", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": true},
        {"name": "down", "id": "ddf241e5-598b-4a63-b4ff-9a574f16a52a", "path": "<SteeringWheelDevice>/dpad/down", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": true},
        {"name": "left", "id": "92661822-d600-4e49-89e5-a893d662f743", "path": "<SteeringWheelDevice>/dpad/left", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": true},
        {"name": "right", "id": "c50154c2-23a8-44bf-87e5-ff12674a610c", "path": "<SteeringWheelDevice>/dpad/right", "interactions": "", "processors": "", "groups": "SteeringWheel", "action": "ViewDelta", "isComposite": false, "isPartOfComposite": true}
      ]
    }
  ],
  "controlSchemes": [
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": true, "isOR": false}]},
    {"name": "SteeringWheel", "bindingGroup": "SteeringWheel", "devices": [{"devicePath": "<FanatecSteeringWheelDevice>", "isOptional": true, "isOR": false}]}
  ]
})json";
}

}  // namespace Tarvik
