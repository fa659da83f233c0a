/*
 * Fills a dialog from a database row and routes its two buttons to the callbacks that came with
 * it. Setup stores the row and the callbacks and counts itself; a button press then runs its
 * callback through Answer, which afterwards hides the dialog if the row asks for that and no newer
 * Setup took place meanwhile.
 */
#include "ui/views/DialogViewController.h"

#include "ui/localization/LocalizedText.h"
#include "ui/views/HUD.h"
#include "ui/views/UILog.h"

namespace Orvo::Velmora {

REFLECT_ENUM(DBDialog::DialogMode, ConfirmCancel, ConfirmOnly);

REFLECT(DBDialog, DBItem) {
    FIELD(Mode);
    FIELD(TitleTextId);
    FIELD(MainTextId);
    FIELD(CancelTextId);
    FIELD(ConfirmTextId);
    FIELD(AutoHide);
}

REFLECT(DialogData, DataAsset) {
    FIELD(DialogViewId);
    FIELD(Mode);
    FIELD(TitleTextId);
    FIELD(MainTextId);
    FIELD(CancelTextId);
    FIELD(ConfirmTextId);
    FIELD(AutoHide);
}

REFLECT(DialogViewController, ViewController) {
    FIELD(titleText);
    FIELD(mainText);
    FIELD(cancelButtonText);
    FIELD(confirmButtonText);
    FIELD(cancelButton);
    FIELD(confirmButton);
    METHOD(OnConfirmButtonPressed);
    METHOD(OnCancelButtonPressed);
}

void DialogViewController::Setup(const Asset<DBDialog>& data, DialogCallback onConfirm, DialogCallback onCancel) {
    // A null row leaves the earlier texts, callbacks and count as they were.
    if (!data)
        return UILog::Error("DialogData is Null");
    titleText->SetTextId(data->TitleTextId);
    mainText->SetTextId(data->MainTextId);
    cancelButtonText->SetTextId(data->CancelTextId);
    confirmButtonText->SetTextId(data->ConfirmTextId);
    cancelButton->SetActive(data->Mode == DBDialog::DialogMode::ConfirmCancel);
    dialogData = data;
    confirmCallback = std::move(onConfirm);
    cancelCallback = std::move(onCancel);
    ++m_setupCount;
}

void DialogViewController::Answer(DialogCallback callback) {
    // If the count is 3 here and the callback calls Setup, it becomes 4, the comparison fails and
    // the dialog stays open.
    const int question = m_setupCount;
    callback(*this);
    // The callback may have put the next question into this same dialog, and that one is still to be answered.
    if (question == m_setupCount && dialogData && dialogData->AutoHide)
        Hud->HideDialog(this);
}

} // namespace Orvo::Velmora
