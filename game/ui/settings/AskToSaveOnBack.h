#pragma once
// Going back from a window of pending settings: straight back without changes; otherwise a box asks
// whether to save them (cancel gives the selection back, no drops them, yes applies them) and then goes back.

#include "engine/scene/Object.h"
#include "game/localization/LC.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

#include <functional>

namespace Tarvik {

template <class W>
std::function<void()> AskToSaveOnBack(W& window, void (W::*cancelAll)(), void (W::*applyAll)(),
                                      bool (*refuse)(const W&) = nullptr) {
    const Engine::Handle<W> self = &window;
    return [self, cancelAll, applyAll, refuse] {
        W* w = self.Get();
        if (!w || (refuse && refuse(*w)))
            return;
        if (!w->HasChanges()) {
            WindowsController::Back(true);
            return;
        }
        w->SaveCurrentSelectedObject();
        MessageBox::ShowYesNoCancel(
            LC::T("setchng"), LC::T("saveset"),
            [self] {
                if (W* box = self.Get())
                    box->SelectLastSelectedObject();
            },
            [self, cancelAll] {
                if (W* box = self.Get())
                    (box->*cancelAll)();
                WindowsController::Back(true);
            },
            [self, applyAll] {
                if (W* box = self.Get())
                    (box->*applyAll)();
                WindowsController::Back(true);
            });
    };
}

}  // namespace Tarvik
