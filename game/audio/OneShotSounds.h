#pragma once
// The sound layer as the player of the one-shot sounds that the menus and the cars name by event path:
// window opening and closing, button selection and clicks, toggles, values, the drift score.

namespace Tarvik::OneShotSounds {

// From now on an event of the loaded banks plays once where it is asked for; an unknown one is reported
// as missing.
void PlugIn();

}  // namespace Tarvik::OneShotSounds
