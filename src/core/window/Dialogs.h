// The dialog layer of the windows: every message box, file dialog and modal show goes through
// IDialogs, so that each toolkit gives its own and the tests a scripted one.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

class IWindowView;
class TAddRangeForm;
class TReportForm;
class TResultForm;

enum class TMessageIcon { Information, Question, Error };
enum class TMessageButtons { Ok, OkCancel };
// The answer to a message box; closing the box counts as Cancel.
enum class TMessageResult { Ok, Cancel };

enum class TFileDialogKind { Open, Save };

// Options of a file dialog, as bits.
enum TFileDialogOption : unsigned {
  kFileMustExist = 1u << 0,     // an open dialog takes only a file that exists
  kOverwritePrompt = 1u << 1,   // a save dialog asks before it replaces a file
  kPathMustExist = 1u << 2,     // the chosen file's folder must exist
  kHideReadOnly = 1u << 3,      // no read-only check box
  kEnableSizing = 1u << 4,      // the dialog can be resized
  kAllowMultiSelect = 1u << 5,  // an open dialog takes several files at once
};

// What a file dialog is asked to show.
struct TFileRequest {
  TFileDialogKind Kind = TFileDialogKind::Open;
  // Description and pattern pairs separated by "|", such as "Furcadia Map|*.map|All Files|*.*".
  std::string Filter;
  // Index of the file type offered first, counting the pairs from 0.
  int SelectedFilter = 0;
  // The file name offered first (the last one chosen), or empty.
  std::string FileName;
  // Added to a typed name that has no extension; without the dot.
  std::string DefaultExt;
  unsigned Options = 0;
};

// The user's choice in a file dialog. FileName is the first file chosen; FileNames holds every
// file chosen, in the dialog's order (one, unless the dialog takes several).
struct TFileChoice {
  std::string FileName;
  std::vector<std::string> FileNames;
  int SelectedFilter = 0;
};

// Message boxes, file dialogs and the results' modal show. Every call blocks until the user
// answers. parent is the window the box or dialog belongs to (null: none).
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual TMessageResult MessageBox(IWindowView* parent, const std::string& caption,
                                    const std::string& text, TMessageIcon icon,
                                    TMessageButtons buttons) = 0;
  // Returns false when the user cancels; choice is then left alone.
  virtual bool ChooseFile(IWindowView* parent, const TFileRequest& request,
                          TFileChoice& choice) = 0;
  // The system's folder dialog: offers folder (the one chosen last, or empty) and stores the
  // chosen folder there. Returns false when the user cancels; folder is then left alone.
  virtual bool ChooseFolder(IWindowView* parent, std::string& folder) = 0;
  // Shows the results dialog modally; returns once the user has closed it.
  virtual void ShowModal(TResultForm& form) = 0;
  // Shows a report dialog of the workbench modally; returns once the user has closed it.
  virtual void ShowModal(TReportForm& form) = 0;
  // Shows the "Add Range" dialog modally; returns once OK or Cancel has closed it.
  virtual void ShowModal(TAddRangeForm& form) = 0;
};

}  // namespace tolvane
