// TWinDialogs: the dialog layer on the Windows API: MessageBoxW, the common file dialogs
// (GetOpenFileNameW, GetSaveFileNameW) and the results dialog's modal show.
#pragma once

#include <string>
#include <vector>

#include "WinApi.h"
#include "window/Dialogs.h"

namespace tolvane {

// Message boxes, file dialogs and modal shows as the system gives them.
class TWinDialogs : public IDialogs {
 public:
  TMessageResult MessageBox(IWindowView* parent, const std::string& caption,
                            const std::string& text, TMessageIcon icon,
                            TMessageButtons buttons) override;
  bool ChooseFile(IWindowView* parent, const TFileRequest& request, TFileChoice& choice) override;
  void ShowModal(TResultForm& form) override;
  void ShowModal(TReportForm& form) override;

  // The flags of a common file dialog for a request's options, Explorer style.
  static DWORD FileDialogFlags(unsigned options);
  // A "description|pattern|..." filter as the common dialogs take it: the parts separated and
  // ended by a null character, the whole ended by a second one.
  static std::wstring FilterText(const std::string& filter);
  // The files a dialog that takes several chose, from its buffer: one full path, or the folder
  // and then each file's name, each ended by a null character and the list by a second one.
  static std::vector<std::string> ChosenFiles(const std::wstring& buffer);
  // The MessageBoxW style of an icon and buttons.
  static UINT MessageBoxStyle(TMessageIcon icon, TMessageButtons buttons);
  // The window of a view (null for none).
  static HWND WindowOf(IWindowView* view);
  // The owner a box over view gets: view's window once it has been shown; none before that, so
  // that a box at start-up stands on its own, centred on the screen.
  static HWND BoxOwnerOf(IWindowView* view);
};

}  // namespace tolvane
