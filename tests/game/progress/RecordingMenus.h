/*
 * Stands in for the game's menus so that tests can look at what the progress code asked them to
 * do. Boxes, saved configs and selected cars go into public vectors in the order they arrive.
 * Questions keep their callbacks, and nothing runs them until the test calls Answer.
 */
#pragma once
// The menus as the progress sees them, recording every box and every car handed to the main menu.

#include "game/Balance/CarConfig.h"
#include "game/progress/ProgressMenus.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

class RecordingMenus final : public Tarvik::IProgressMenus {
public:
    struct Box {
        std::string caption;
        std::string text;
        bool question = false;
        bool opaque = false;
        std::function<void()> yes;
        std::function<void()> no;
    };

    void ShowOnlyCancel(const std::string& caption, const std::string& text) override {
        boxes.push_back({caption, text, false, false, {}, {}});
    }
    void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                   std::function<void()> onNo, bool opaqueBackground) override {
        boxes.push_back({caption, text, true, opaqueBackground, std::move(onYes), std::move(onNo)});
    }
    void OnConfigSaved(const Tarvik::CarConfig& config) override { saved.push_back(config); }
    void SelectCar(const Tarvik::CarConfig& config) override { selected.push_back(config); }

    // Answers the last question asked.
    void Answer(bool yes) {
        // Goes from newest to oldest and skips notices and questions already answered, so a second
        // call reaches the question before the last.
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
            if (!it->question)
                continue;
            // The callback is copied and the question closed before it runs, since it may show
            // another box: that push_back can move the vector's storage and leave the iterator
            // dangling.
            auto action = yes ? it->yes : it->no;
            it->question = false;
            if (action)
                action();
            return;
        }
    }
    int Questions() const {
        int count = 0;
        for (const Box& box : boxes)
            count += box.question ? 1 : 0;
        return count;
    }

    std::vector<Box> boxes;
    std::vector<Tarvik::CarConfig> saved;
    std::vector<Tarvik::CarConfig> selected;
};

}  // namespace Testing
