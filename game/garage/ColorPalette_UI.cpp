/*
 * Builds a square grid of colour cells for one hue and keeps the cells, the chosen cell, the row
 * and column labels and the hue slider in step. The palette's Awake clones the cells and labels,
 * links the cells for navigation and then colours them from the slider. A click travels from a
 * cell's toggle to CellSwitchedOn and on to ToggleStep, which announces the colour and lights the
 * matching labels; a slider move goes through Recolour to the same ToggleStep. SelectColor runs
 * the path backwards, from a stored colour to a slider position and a cell, with
 * BlockInvokeActions muting the announcement meanwhile.
 */
#include "game/garage/ColorPalette_UI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/MathExtentions.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// In seconds. A cell switched on within this time of being enabled stays silent, so toggles set
// while the window appears make no noise.
constexpr float CellSoundDelay = 0.3f;

}  // namespace

// Cell.

void ColorItem_UI::Awake() {
    if (!Animator)
        Animator = GetGameObject().GetComponent<Engine::Animator>();
    if (!Toggle)
        Toggle = GetGameObject().GetComponent<Engine::Toggle>();
    // The cell follows its toggle, so a user's click and a SetIsOn from code both end in OnSelect
    // or OnDeselect.
    if (Engine::Toggle* toggle = Toggle.Get()) {
        const Engine::Handle<ColorItem_UI> self = this;
        toggle->OnValueChanged.Add(*this, [self](bool on) {
            ColorItem_UI* cell = self.Get();
            if (!cell)
                return;
            if (on)
                cell->OnSelect(true);
            else
                cell->OnDeselect();
        });
    }
    // The hashes are static and shared by all cells; -1 marks them as not yet computed, so the
    // first cell to wake fills them for the rest.
    if (SelectedHash == -1) {
        SelectedHash = Engine::Animator::StringToHash("Selected");
        HighlightedHash = Engine::Animator::StringToHash("Highlighted");
        ChosenHash = Engine::Animator::StringToHash("Chosen");
    }
}

void ColorItem_UI::OnEnable() {
    OnEnableTime = Engine::Time::TimeSinceLevelLoad();
}

void ColorItem_UI::SetColor(HSVColor color) {
    CurrentColor = color;
    if (Engine::Image* image = ColorImage.Get())
        image->SetColor(color.ToRGB());
}

// The sound needs a cell that was not selected before, so the check has to run before Selected is
// set; setting it first would silence every click.
void ColorItem_UI::OnSelect(bool withPlaySound) {
    const bool active = GetGameObject().ActiveInHierarchy();
    if (withPlaySound && Engine::Time::TimeSinceLevelLoad() - OnEnableTime > CellSoundDelay && !Selected &&
        active && !OnChangeSoundRef.empty())
        FMODExtentions::PlayOneShot(OnChangeSoundRef, 1.0f);
    Selected = true;
    if (Engine::Animator* animator = Animator.Get())
        animator->SetBool(SelectedHash, true);
}

// Selected changes even on an inactive cell, but the animator is left alone then, so the two can
// differ until CheckSelectedState or UpdateInfo writes the flag again.
void ColorItem_UI::OnDeselect() {
    Selected = false;
    if (Engine::Animator* animator = Animator.Get(); animator && GetGameObject().ActiveInHierarchy())
        animator->SetBool(SelectedHash, Selected);
}

void ColorItem_UI::OnPointerEnter(Engine::PointerEventData&) {
    IsHighlighted = true;
    if (Engine::Animator* animator = Animator.Get())
        animator->SetBool(HighlightedHash, true);
}

void ColorItem_UI::OnPointerExit(Engine::PointerEventData&) {
    IsHighlighted = false;
    if (Engine::Animator* animator = Animator.Get())
        animator->SetBool(HighlightedHash, false);
}

// Selects silently when colorChosen is true, but never deselects when it is false. The animator
// gets all three flags again from the fields, which hold the truth while the cell is inactive.
void ColorItem_UI::UpdateInfo(bool colorChosen) {
    if (colorChosen)
        OnSelect(false);
    Engine::Animator* animator = Animator.Get();
    if (!animator || !GetGameObject().ActiveInHierarchy())
        return;
    animator->SetBool(ChosenHash, colorChosen);
    animator->SetBool(HighlightedHash, IsHighlighted);
    animator->SetBool(SelectedHash, Selected);
}

// Compares before writing, because the palette calls this every frame for its chosen cell.
void ColorItem_UI::CheckSelectedState() {
    Engine::Animator* animator = Animator.Get();
    if (animator && animator->GetBool(SelectedHash) != Selected)
        animator->SetBool(SelectedHash, Selected);
}

// Palette.

void ColorPalette_UI::Awake() {
    const int n = ColorArraySize;
    // The step spreads n cells over 0 to 1 with both ends included: 10 cells give 1/9, about
    // 0.111. A single cell gets 0, which avoids dividing by zero and which SelectColor tests for.
    SizeStep = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    ColorItem_UI* templateCell = ColorItem.Get();
    if (templateCell)
        templateCell->GetGameObject().SetActive(false);
    if (Engine::TextLabel* h = HorizontalNumber.Get()) {
        h->SetEnabled(false);
        HorizontalNumbers.emplace_back(h);
    }
    if (Engine::TextLabel* v = VerticalNumber.Get()) {
        v->SetEnabled(false);
        VerticalNumbers.emplace_back(v);
    }
    // A negative size gives no rows. Without a template the rows exist but stay empty, which is
    // why the linking loop below tests templateCell before it indexes them.
    Colors.assign(static_cast<std::size_t>(std::max(n, 0)), {});
    const Engine::Handle<ColorPalette_UI> self = this;
    for (int a = 0; a < n && templateCell; ++a) {
        for (int j = 0; j < n; ++j) {
            ColorItem_UI& cell = Engine::Instantiate(*templateCell, templateCell->GetTransform().Parent());
            cell.GetGameObject().SetActive(true);
            const Engine::Handle<ColorItem_UI> cellHandle = &cell;
            if (Engine::Toggle* toggle = cell.Toggle.Get()) {
                toggle->OnValueChanged.Add(*this, [self, cellHandle](bool on) {
                    ColorPalette_UI* palette = self.Get();
                    ColorItem_UI* c = cellHandle.Get();
                    if (palette && c && on)
                        palette->CellSwitchedOn(*c);
                });
            }
            Colors[static_cast<std::size_t>(a)].emplace_back(&cell);
        }
    }
    // Each label is cloned from the one before it, so the offsets add up: with a spacing of 35,
    // label 3 stands 105 from the first. The first label keeps its own text; the copies are
    // numbered from 1.
    for (int a = 1; a < n; ++a) {
        if (!HorizontalNumbers.empty() && HorizontalNumbers.back()) {
            Engine::TextLabel& last = *HorizontalNumbers.back();
            auto& copy = Engine::Instantiate(last, last.GetTransform().Parent());
            if (auto* rect = copy.GetGameObject().GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                          Engine::Vector2{static_cast<float>(SpacingNumbers), 0});
            copy.SetText(fmt::format("{0}", a));
            HorizontalNumbers.emplace_back(&copy);
        }
        if (!VerticalNumbers.empty() && VerticalNumbers.back()) {
            Engine::TextLabel& last = *VerticalNumbers.back();
            auto& copy = Engine::Instantiate(last, last.GetTransform().Parent());
            // Rows go down the grid: y points up.
            if (auto* rect = copy.GetGameObject().GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition(rect->AnchoredPosition() -
                                          Engine::Vector2{0, static_cast<float>(SpacingNumbers)});
            copy.SetText(fmt::format("{0}", a));
            VerticalNumbers.emplace_back(&copy);
        }
    }
    // The top left cell is the initial choice, with no saturation and full brightness, so it is
    // white at any hue. The first labels are lit to match.
    if (n > 0 && !Colors.empty() && !Colors[0].empty())
        SelectedColorItem = Colors[0][0];
    if (!HorizontalNumbers.empty() && HorizontalNumbers.front())
        HorizontalNumbers.front()->SetEnabled(true);
    if (!VerticalNumbers.empty() && VerticalNumbers.front())
        VerticalNumbers.front()->SetEnabled(true);
    // Explicit links that wrap at every edge.
    for (int a = 0; a < n && templateCell; ++a) {
        for (int j = 0; j < n; ++j) {
            ColorItem_UI* cell = Colors[a][j].Get();
            if (!cell || !cell->Toggle)
                continue;
            auto toggleAt = [&](int row, int column) -> Engine::Handle<Engine::Selectable> {
                ColorItem_UI* other =
                    Colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Get();
                return other && other->Toggle ? Engine::Handle<Engine::Selectable>(other->Toggle.Get())
                                              : Engine::Handle<Engine::Selectable>{};
            };
            Engine::Navigation navigation = cell->Toggle->Navigation();
            // Adding n before the remainder keeps the index from going negative: in row 0 of 10,
            // up gives 9 % 10 = 9, the bottom row.
            navigation.SelectOnUp = toggleAt((a + n - 1) % n, j);
            navigation.SelectOnDown = toggleAt((a + 1) % n, j);
            navigation.SelectOnLeft = toggleAt(a, (j + n - 1) % n);
            navigation.SelectOnRight = toggleAt(a, (j + 1) % n);
            cell->Toggle->SetNavigation(navigation);
        }
    }
    if (Engine::Slider* slider = ColorRangeSlider.Get()) {
        slider->OnValueChanged.Add(*this, [self](float value) {
            if (ColorPalette_UI* palette = self.Get())
                palette->Recolour(value);
        });
        // The cells have no colours of their own until this call. It ends in ToggleStep, so
        // listeners already attached to OnChangeColor hear the initial colour.
        Recolour(slider->Value());
    }
}

HSVColor ColorPalette_UI::GetColor() const {
    const ColorItem_UI* cell = SelectedColorItem.Get();
    return cell ? cell->CurrentColor : HSVColor{};
}

void ColorPalette_UI::CellSwitchedOn(ColorItem_UI& cell) {
    SelectedColorItem = &cell;
    ToggleStep();
}

// Rows darken and columns saturate by SizeStep: with 10 cells a side, the cell at row 3, column 6
// gets brightness 0.667 and saturation 0.667. The chosen cell stays chosen but has a new colour,
// hence the ToggleStep at the end.
void ColorPalette_UI::Recolour(float value) {
    const Engine::Slider* slider = ColorRangeSlider.Get();
    const float hue = MathExtentions::SafeDiv(value, slider ? slider->MaxValue() : 0.0f);
    for (std::size_t i = 0; i < Colors.size(); ++i) {
        const float brightness = 1.0f - SizeStep * static_cast<float>(i);
        for (std::size_t j = 0; j < Colors[i].size(); ++j) {
            if (ColorItem_UI* cell = Colors[i][j].Get())
                cell->SetColor(HSVColor(hue, SizeStep * static_cast<float>(j), brightness));
        }
    }
    if (Engine::TextLabel* text = SliderValueText.Get())
        text->SetText(fmt::format("{0}", MathExtentions::RoundToInt(value)));
    ToggleStep();
}

// Raises the event unless it is blocked, then turns all labels off and lights the two at the
// chosen cell's position. The position is found by searching the grid, as a cell does not know its
// row or column.
void ColorPalette_UI::ToggleStep() {
    ColorItem_UI* chosen = SelectedColorItem.Get();
    if (!chosen)
        return;
    if (!BlockInvokeActions)
        OnChangeColor.SafeInvoke(chosen->CurrentColor);
    for (const auto& label : HorizontalNumbers) {
        if (label)
            label->SetEnabled(false);
    }
    for (const auto& label : VerticalNumbers) {
        if (label)
            label->SetEnabled(false);
    }
    for (std::size_t i = 0; i < Colors.size(); ++i) {
        for (std::size_t j = 0; j < Colors[i].size(); ++j) {
            if (Colors[i][j].Get() != chosen)
                continue;
            if (j < HorizontalNumbers.size() && HorizontalNumbers[j])
                HorizontalNumbers[j]->SetEnabled(true);
            if (i < VerticalNumbers.size() && VerticalNumbers[i])
                VerticalNumbers[i]->SetEnabled(true);
        }
    }
}

bool ColorPalette_UI::GridHasSelection() const {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    const Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return false;
    for (const auto& row : Colors) {
        for (const auto& cell : row) {
            if (cell && cell->Toggle && &cell->Toggle->GetGameObject() == selected)
                return true;
        }
    }
    return false;
}

// Shows the nearest cell, not the exact colour: with 10 cells a side, a saturation of 128 gives
// 0.502 / 0.111 = 4.52, so column 5, whose own saturation is 0.556. GetColor then returns the
// cell's colour. Brightness counts from the bottom, so 255 lands in row 0.
void ColorPalette_UI::SelectColor(HSVColor color) {
    // Must be set before the slider moves, since Recolour and the cell's toggle both lead to
    // ToggleStep, which would otherwise report a colour the user did not pick.
    BlockInvokeActions = true;
    if (Engine::Slider* slider = ColorRangeSlider.Get())
        slider->SetValue(static_cast<float>(color.H) / 255.0f * slider->MaxValue());
    const int n = ColorArraySize;
    const int column =
        SizeStep > 0 ? MathExtentions::RoundToInt(static_cast<float>(color.S) / 255.0f / SizeStep) : 0;
    const int row =
        n - 1 -
        (SizeStep > 0 ? MathExtentions::RoundToInt(static_cast<float>(color.B) / 255.0f / SizeStep) : 0);
    if (row >= 0 && row < static_cast<int>(Colors.size()) && column >= 0 &&
        column < static_cast<int>(Colors[static_cast<std::size_t>(row)].size())) {
        // Read before the toggle changes. UI focus moves to the new cell only if it was on the
        // grid already, so focus on another control, such as the slider, is not taken away.
        const bool focusGrid = GridHasSelection();
        ColorItem_UI* cell = Colors[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Get();
        SelectedColorItem = cell;
        if (cell && cell->Toggle) {
            cell->Toggle->SetIsOn(true);
            if (focusGrid)
                cell->Toggle->Select();
        }
        // Called directly so that the labels are right even if the toggle was already on and
        // reports no change.
        ToggleStep();
    }
    BlockInvokeActions = false;
}

void ColorPalette_UI::Update() {
    if (ColorItem_UI* cell = SelectedColorItem.Get())
        cell->CheckSelectedState();
}

}  // namespace Tarvik
