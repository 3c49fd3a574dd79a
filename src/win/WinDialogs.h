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
  // The system's folder dialog (the common item dialog choosing folders).
  bool ChooseFolder(IWindowView* parent, std::string& folder) override;
  void ShowModal(TResultForm& form) override;
  void ShowModal(TReportForm& form) override;
  void ShowModal(TAddRangeForm& form) override;

  // The files a common file dialog chose, from the text it left: one full path, or with
  // several files the folder and then each file's name, every part ended by a null character.
  static std::vector<std::string> ChosenFiles(const wchar_t* text);

  // The flags of a common file dialog for a request's options, Explorer style.
  static DWORD FileDialogFlags(unsigned options);
  // A "description|pattern|..." filter as the common dialogs take it: the parts separated and
  // ended by a null character, the whole ended by a second one.
  static std::wstring FilterText(const std::string& filter);
  // The MessageBoxW style of an icon and buttons.
  static UINT MessageBoxStyle(TMessageIcon icon, TMessageButtons buttons);
  // The window of a view (null for none).
  static HWND WindowOf(IWindowView* view);
  // The owner a box over view gets: view's window once it has been shown; none before that, so
  // that a box at start-up stands on its own, centred on the screen.
  static HWND BoxOwnerOf(IWindowView* view);
};

}  // namespace tolvane
