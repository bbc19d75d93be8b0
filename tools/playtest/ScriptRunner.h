#pragma once
// The steps of the scripted play, one line each (keys, pads, touches, clicks on visible labels, waits, the
// autopilot, pictures and the printed state), for other drives that go through the menus as a script does.

#include "tools/playtest/Session.h"

#include <memory>
#include <string>

namespace Playtest {

class ScriptRunner;

class ScriptSteps {
public:
    explicit ScriptSteps(Session& session);
    ~ScriptSteps();

    // One line; false with `error` when the step is malformed or fails.
    bool Run(const std::string& line, std::string& error);

private:
    std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace Playtest
