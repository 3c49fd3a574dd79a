// TQtDialogs: the dialog layer on Qt: real message boxes, file dialogs and modal shows.
#pragma once

#include <QStringList>

#include "window/Dialogs.h"

class QWidget;

namespace tolvane {

// Message boxes, file dialogs and modal shows as Qt gives them.
class TQtDialogs : public IDialogs {
 public:
  TMessageResult MessageBox(IWindowView* parent, const std::string& caption,
                            const std::string& text, TMessageIcon icon,
                            TMessageButtons buttons) override;
  bool ChooseFile(IWindowView* parent, const TFileRequest& request, TFileChoice& choice) override;
  void ShowModal(TResultForm& form) override;

  // Qt's name filters for a "description|pattern|..." filter. Patterns separated by ";" become
  // separated by blanks, and "*.*" (every file, where it comes from) becomes "*".
  static QStringList ToNameFilters(const std::string& filter);
  // The Qt widget of a window's view (null for none).
  static QWidget* WidgetOf(IWindowView* view);
};

}  // namespace tolvane
