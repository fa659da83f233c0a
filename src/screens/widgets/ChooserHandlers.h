// The two choosers of the menus: a list of fixed choices that the left and right arrows step through, with wrap-around.
// A chooser stands for one value, named by ValueId, and holds none of the settings itself: the screen that owns it
// reads the stored value into it when it opens and writes each change back from OnChooserValueChange.
//
// Stepping and SetChooserValue call back, also when the choice stays the same; adding and removing choices do not.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/ui/drawing/Graphic.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::VKZ {

/// The chooser's list is empty, and it has no choice to read or show.
class EmptyChooserError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IntChooserHandler final : public Component {
public:
    using ChooserHandlerEvent = Signal<IntChooserHandler&>;

    struct Choice {
        int Value = 0;
        ObjectId TextId; ///< A localized pattern with the value as {0}.
    };

    void OnEnable() override;

    void SetChooserValue(int value);
    int GetChooserValue() const;
    void AddChoice(int value, ObjectId textId);
    void RemoveChoice(int value);
    void SetChoices(std::span<const Choice> newChoices);
    void NextChoice();
    void PreviousChoice();
    /// Only the listed graphics stop taking touches; the arrows stay where they are.
    void SetInteractable(bool interactable);
    void OnValueChange() { OnChooserValueChange.Raise(*this); }

    ChooserHandlerEvent OnChooserValueChange;
    std::vector<Choice> choices;
    Ref<UI::Label> label;
    std::vector<Ref<UI::Graphic>> interactableGraphics;
    ObjectId ValueId;
    int currentIndex = 0;

private:
    void UpdateLabel();
    const Choice& Current() const;
};

class ObjectIdChooserHandler final : public Component {
public:
    using ChooserHandlerEvent = Signal<ObjectIdChooserHandler&>;

    struct Choice {
        ObjectId ChoiceId;
        ObjectId NameId; ///< The localized name shown.
    };

    void OnEnable() override;

    void SetChooserValue(ObjectId value);
    ObjectId GetChooserValue() const;
    void AddChoice(ObjectId choiceId, ObjectId nameId);
    void RemoveChoice(ObjectId choiceId);
    void NextChoice();
    void PreviousChoice();
    /// The arrows are shown only while it is interactable.
    void SetInteractable(bool interactable);
    void OnValueChange() { OnChooserValueChange.Raise(*this); }

    ChooserHandlerEvent OnChooserValueChange;
    std::vector<Choice> choices;
    Ref<Velmora::BaseLocalizedLabel> label;
    ObjectId ValueId;
    std::vector<Ref<UI::Graphic>> interactableGraphics;
    Ref<SceneObject> LeftArrow;
    Ref<SceneObject> RightArrow;
    int currentIndex = 0;

private:
    void UpdateLabel();
    const Choice& Current() const;
};

} // namespace Orvo::VKZ
