// The dialog layer on Qt: real message boxes, file dialogs and modal shows.
#pragma once

#include "Dialogs.h"

namespace tolvane {

// Message boxes, file dialogs and modal shows as Qt gives them.
class TQtDialogs : public IDialogs {
 public:
  TMessageResult MessageBox(QWidget* parent, const QString& caption, const QString& text,
                            TMessageIcon icon, TMessageButtons buttons) override;
  bool ChooseFile(QWidget* parent, const TFileRequest& request, TFileChoice& choice) override;
  int ShowModal(QDialog& dialog) override;
};

}  // namespace tolvane
