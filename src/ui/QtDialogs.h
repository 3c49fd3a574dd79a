// TQtDialogs: the dialog layer on Qt: real message boxes, file dialogs and modal shows.
#pragma once

#include <QFileDialog>
#include <QStringList>
#include <memory>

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
  bool ChooseFolder(IWindowView* parent, std::string& folder) override;
  void ShowModal(TResultForm& form) override;
  void ShowModal(TReportForm& form) override;
  void ShowModal(TAddRangeForm& form) override;

  // Qt's own file dialog over parent, set up as request asks: mode, file types (the one asked
  // for selected), default suffix, the name offered, the question before replacing a file, and a
  // check that the chosen file's folder exists where the request says it must.
  static std::unique_ptr<QFileDialog> CreateFileDialog(QWidget* parent,
                                                       const TFileRequest& request);
  // Qt's own dialog over parent that chooses an existing folder, showing folders only, opened
  // on folder where it is given.
  static std::unique_ptr<QFileDialog> CreateFolderDialog(QWidget* parent,
                                                         const std::string& folder);
  // Qt's name filters for a "description|pattern|..." filter. Patterns separated by ";" become
  // separated by blanks, and "*.*" (every file, where it comes from) becomes "*"; a description
  // that ends in its patterns in parentheses ("DragonSpeak (*.ds)") does not get them again.
  static QStringList ToNameFilters(const std::string& filter);
  // The Qt widget of a window's view (null for none).
  static QWidget* WidgetOf(IWindowView* view);
  // The parent a box over view gets: view's widget once it has been shown; none before that, so
  // that a box at start-up is centred on the screen rather than on a window not yet placed.
  static QWidget* BoxParentOf(IWindowView* view);
};

}  // namespace tolvane
