#pragma once
// Value processors written in binding and action texts: "Scale(factor=-0.001)",
// "ScaleVector2(x=0.2,y=-0.2)"; several are separated by commas outside the parentheses.

#include "engine/input/InputValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Detail {

using InputProcessor = std::function<InputValue(const InputValue&)>;

// A name with its "name=value" parameters, as written in a path or processor text.
struct CallText {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};
// Splits "A(x=1,y=2),B" into its calls; false with `error` set when the text is malformed.
bool ParseCalls(std::string_view text, std::vector<CallText>& calls, std::string& error);
// A number as written in these texts; false when it is none.
bool ParseNumber(std::string_view text, float& value);

// Builds the processors of a text; false with `error` naming what was wrong.
bool ParseProcessors(std::string_view text, std::vector<InputProcessor>& processors, std::string& error);
InputValue ApplyProcessors(const std::vector<InputProcessor>& processors, InputValue value);

}  // namespace Engine::Detail
