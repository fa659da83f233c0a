/*
 * Two choosers, one for ints and one for ObjectIds, each keep a list of choices and a current
 * index into it. Stepping, selecting a value or replacing the whole int list moves the index,
 * redraws the label and then raises the change event, so a listener reads the new choice. The
 * current choice is read through Current(), which refuses an empty list and wraps the index. Both
 * classes share the helpers for wrapping and for touch.
 */
#include "screens/widgets/ChooserHandlers.h"

#include "platform/ui/controls/Selectable.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {
namespace {

template<class Choices>
void CheckNotEmpty(const Choices& choices, const Component& chooser) {
    if (choices.empty())
        throw EmptyChooserError(chooser.Describe() + " has no choices");
}

// For index 3 of 3 choices this gives 0, and index 1 stays 1. A count of 0 gives 0 instead of
// dividing by zero. Expects an index that is not negative, since % would keep the sign.
int Wrapped(int index, int count) {
    return count > 0 ? index % count : 0;
}

// From index 0 of 4 this gives 3. The first entry needs its own case because -1 % 4 is -1 in C++,
// so Wrapped could not bring it back into range.
int Previous(int index, int count) {
    return index <= 0 ? count - 1 : index - 1;
}

/// Keys and pads must not change what touches cannot: the chooser's own control goes with its graphics.
void SetTouchable(const Component& chooser, std::span<const Ref<UI::Graphic>> graphics, bool touchable) {
    for (const Ref<UI::Graphic>& graphic : graphics) {
        if (graphic)
            graphic->BlocksPointer = touchable;
    }
    // A chooser without a Selectable still has its graphics switched.
    if (const Ref<UI::Selectable> control = chooser.GetComponent<UI::Selectable>())
        control->SetInteractable(touchable);
}

} // namespace

REFLECT(IntChooserHandler::Choice) {
    FIELD(Value);
    FIELD(TextId);
}

REFLECT(IntChooserHandler, Component) {
    FIELD(choices);
    FIELD(label);
    FIELD(interactableGraphics);
    FIELD(ValueId);
    METHOD(NextChoice);
    METHOD(PreviousChoice);
}

REFLECT(ObjectIdChooserHandler::Choice) {
    FIELD(ChoiceId);
    FIELD(NameId);
}

REFLECT(ObjectIdChooserHandler, Component) {
    FIELD(choices);
    FIELD(label);
    FIELD(ValueId);
    FIELD(interactableGraphics);
    FIELD(LeftArrow);
    FIELD(RightArrow);
    METHOD(NextChoice);
    METHOD(PreviousChoice);
}

// A chooser may be enabled before its choices are added; without the test UpdateLabel would throw.
// AddChoice then draws the first one.
void IntChooserHandler::OnEnable() {
    if (!choices.empty())
        UpdateLabel();
}

// Wrapping matters after the list was emptied, which leaves the index as it was: an old index of 2
// reads entry 0 once one choice is added. The reference holds only until the list changes.
const IntChooserHandler::Choice& IntChooserHandler::Current() const {
    CheckNotEmpty(choices, *this);
    return choices[Wrapped(currentIndex, static_cast<int>(choices.size()))];
}

// An unknown value changes nothing and raises no event. Of choices with equal values the first is
// taken.
void IntChooserHandler::SetChooserValue(int value) {
    const auto found = std::ranges::find(choices, value, &Choice::Value);
    if (found == choices.end())
        return;
    currentIndex = static_cast<int>(found - choices.begin());
    UpdateLabel();
    OnValueChange();
}

int IntChooserHandler::GetChooserValue() const {
    return Current().Value;
}

void IntChooserHandler::AddChoice(int value, ObjectId textId) {
    choices.push_back({value, textId});
    if (choices.size() == 1)
        UpdateLabel();
}

void IntChooserHandler::RemoveChoice(int value) {
    std::erase_if(choices, [value](const Choice& choice) { return choice.Value == value; });
    // With index 2 of three choices, removing one gives 2 % 2 = 0.
    if (!choices.empty())
        currentIndex = Wrapped(currentIndex, static_cast<int>(choices.size()));
}

// The span must not view this chooser's own list, which assign overwrites. An empty span makes
// UpdateLabel throw before the event is raised.
void IntChooserHandler::SetChoices(std::span<const Choice> newChoices) {
    choices.assign(newChoices.begin(), newChoices.end());
    currentIndex = 0;
    UpdateLabel();
    OnValueChange();
}

void IntChooserHandler::NextChoice() {
    CheckNotEmpty(choices, *this);
    currentIndex = Wrapped(currentIndex + 1, static_cast<int>(choices.size()));
    UpdateLabel();
    OnValueChange();
}

void IntChooserHandler::PreviousChoice() {
    CheckNotEmpty(choices, *this);
    currentIndex = Previous(currentIndex, static_cast<int>(choices.size()));
    UpdateLabel();
    OnValueChange();
}

void IntChooserHandler::SetInteractable(bool interactable) {
    SetTouchable(*this, interactableGraphics, interactable);
}

// Current() comes before the label test, so an empty list throws even without a label. A text that
// cannot be localized clears the label.
void IntChooserHandler::UpdateLabel() {
    const Choice& choice = Current();
    if (!label)
        return;
    std::string pattern;
    label->SetText(Localized(choice.TextId, pattern) ? FormatPattern(pattern, choice.Value) : std::string());
}

void ObjectIdChooserHandler::OnEnable() {
    if (!choices.empty())
        UpdateLabel();
}

const ObjectIdChooserHandler::Choice& ObjectIdChooserHandler::Current() const {
    CheckNotEmpty(choices, *this);
    return choices[Wrapped(currentIndex, static_cast<int>(choices.size()))];
}

void ObjectIdChooserHandler::SetChooserValue(ObjectId value) {
    const auto found = std::ranges::find(choices, value, &Choice::ChoiceId);
    if (found == choices.end())
        return;
    currentIndex = static_cast<int>(found - choices.begin());
    UpdateLabel();
    OnValueChange();
}

ObjectId ObjectIdChooserHandler::GetChooserValue() const {
    return Current().ChoiceId;
}

void ObjectIdChooserHandler::AddChoice(ObjectId choiceId, ObjectId nameId) {
    choices.push_back({choiceId, nameId});
    if (choices.size() == 1)
        UpdateLabel();
}

// The index keeps its position, not its choice: removing an entry before the current one makes the
// following entry current.
void ObjectIdChooserHandler::RemoveChoice(ObjectId choiceId) {
    std::erase_if(choices, [choiceId](const Choice& choice) { return choice.ChoiceId == choiceId; });
    if (!choices.empty())
        currentIndex = Wrapped(currentIndex, static_cast<int>(choices.size()));
}

void ObjectIdChooserHandler::NextChoice() {
    CheckNotEmpty(choices, *this);
    currentIndex = Wrapped(currentIndex + 1, static_cast<int>(choices.size()));
    UpdateLabel();
    OnValueChange();
}

// The list must be checked first, as Previous would give -1 for index 0 of an empty one.
void ObjectIdChooserHandler::PreviousChoice() {
    CheckNotEmpty(choices, *this);
    currentIndex = Previous(currentIndex, static_cast<int>(choices.size()));
    UpdateLabel();
    OnValueChange();
}

void ObjectIdChooserHandler::SetInteractable(bool interactable) {
    SetTouchable(*this, interactableGraphics, interactable);
    if (LeftArrow)
        LeftArrow->SetActive(interactable);
    if (RightArrow)
        RightArrow->SetActive(interactable);
}

// Hands over the id alone, unlike the int chooser, which formats its value into the text.
void ObjectIdChooserHandler::UpdateLabel() {
    const Choice& choice = Current();
    if (label)
        label->SetTextId(choice.NameId);
}

} // namespace Orvo::VKZ
