// A question over a screen: a title, a message and one or two buttons, filled from a database row.
// It is opened with HUD::ShowDialog, or by a graph's ViewDialogFSMAction.
#pragma once

#include "db/DBItem.h"
#include "ui/views/ViewController.h"

namespace Orvo::Velmora {

class LocalizedTextLabel;

class DBDialog : public DBItem {
public:
    enum class DialogMode { ConfirmCancel, ConfirmOnly };

    DialogMode Mode = DialogMode::ConfirmCancel;
    ObjectId TitleTextId;
    ObjectId MainTextId;
    ObjectId CancelTextId;
    ObjectId ConfirmTextId;
    bool AutoHide = true; ///< Either button closes the dialog, after its callback.
};

/// The same description outside the database.
class DialogData final : public DataAsset {
public:
    using DialogMode = DBDialog::DialogMode;

    ObjectId DialogViewId{"DialogPopup"};
    DialogMode Mode = DialogMode::ConfirmCancel;
    std::string TitleTextId;
    std::string MainTextId;
    std::string CancelTextId;
    std::string ConfirmTextId;
    bool AutoHide = true;
};

class DialogViewController : public ViewController {
public:
    using DialogCallback = Handler<void(DialogViewController&)>;

    void Setup(const Asset<DBDialog>& data, DialogCallback onConfirm, DialogCallback onCancel);
    void OnConfirmButtonPressed() { Answer(confirmCallback); }
    void OnCancelButtonPressed() { Answer(cancelCallback); }

    Ref<LocalizedTextLabel> titleText;
    Ref<LocalizedTextLabel> mainText;
    Ref<LocalizedTextLabel> cancelButtonText;
    Ref<LocalizedTextLabel> confirmButtonText;
    Ref<SceneObject> cancelButton;
    Ref<SceneObject> confirmButton;

private:
    /// By value, since the callback may replace itself.
    void Answer(DialogCallback callback);

    Asset<DBDialog> dialogData;
    DialogCallback confirmCallback;
    DialogCallback cancelCallback;
    int m_setupCount = 0;
};

} // namespace Orvo::Velmora
