// TWinDialogs: the dialog layer on the Windows API.
#include "WinDialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <memory>

#include "WinMemoDialog.h"
#include "WinQuenz.h"
#include "base/windows/WideText.h"
#include "window/AddRangeForm.h"
#include "window/ReportForm.h"
#include "window/ResFormU1.h"

namespace tolvane {

namespace {

// Room for a file name: the longest path the system takes.
constexpr DWORD kFileNameRoom = 32768;

// Gives the MB_ICON flag for an icon; a value outside the three cases gives 0, a box with no icon.
UINT IconStyle(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Information:
      return MB_ICONINFORMATION;
    case TMessageIcon::Question:
      return MB_ICONQUESTION;
    case TMessageIcon::Error:
      return MB_ICONERROR;
  }
  return 0;
}

}  // namespace

// A view that is not a TWinWindow, or a null view, gives null, so a dialog opened over it has no
// owner window.
HWND TWinDialogs::WindowOf(IWindowView* view) {
  if (auto* window = dynamic_cast<TWinWindow*>(view)) return window->Handle();
  return nullptr;
}

HWND TWinDialogs::BoxOwnerOf(IWindowView* view) {
  return view != nullptr && view->Placed() ? WindowOf(view) : nullptr;
}

// For example, Question with OkCancel gives MB_ICONQUESTION | MB_OKCANCEL; every other buttons
// value gives a lone OK button.
UINT TWinDialogs::MessageBoxStyle(TMessageIcon icon, TMessageButtons buttons) {
  return IconStyle(icon) | (buttons == TMessageButtons::OkCancel ? MB_OKCANCEL : MB_OK);
}

TMessageResult TWinDialogs::MessageBox(IWindowView* parent, const std::string& caption,
                                       const std::string& text, TMessageIcon icon,
                                       TMessageButtons buttons) {
  // Only IDOK counts as Ok: Cancel, Escape, the close box or a failed call (0) all read as Cancel.
  const int answer = MessageBoxW(BoxOwnerOf(parent), Utf8ToWide(text).c_str(),
                                 Utf8ToWide(caption).c_str(), MessageBoxStyle(icon, buttons));
  return answer == IDOK ? TMessageResult::Ok : TMessageResult::Cancel;
}

// Each option bit adds its own flag; options of 0 give OFN_EXPLORER alone.
DWORD TWinDialogs::FileDialogFlags(unsigned options) {
  DWORD flags = OFN_EXPLORER;
  if (options & kFileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options & kOverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options & kPathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options & kHideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options & kEnableSizing) flags |= OFN_ENABLESIZING;
  if (options & kAllowMultiSelect) flags |= OFN_ALLOWMULTISELECT;
  return flags;
}

// For example, "Text|*.txt" becomes "Text\0*.txt\0\0": each bar turns into a separator and the two
// nulls pushed at the end close the last part and the whole list.
std::wstring TWinDialogs::FilterText(const std::string& filter) {
  std::wstring text = Utf8ToWide(filter);
  for (wchar_t& character : text) {
    if (character == L'|') character = L'\0';
  }
  text.push_back(L'\0');
  text.push_back(L'\0');
  return text;
}

bool TWinDialogs::ChooseFile(IWindowView* parent, const TFileRequest& request,
                             TFileChoice& choice) {
  const std::wstring filter = FilterText(request.Filter);
  const std::wstring defaultExt = Utf8ToWide(request.DefaultExt);
  std::wstring fileName = Utf8ToWide(request.FileName);
  // The padding gives the dialog room to write a path or a multi-file list up to nMaxFile
  // characters, and null-ends the starting name in place.
  fileName.resize(kFileNameRoom, L'\0');

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = WindowOf(parent);
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(request.SelectedFilter + 1);
  dialog.lpstrFile = fileName.data();
  dialog.nMaxFile = kFileNameRoom;
  dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  dialog.Flags = FileDialogFlags(request.Options);
  const BOOL chosen =
      request.Kind == TFileDialogKind::Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return false;
  choice.FileNames = ChosenFiles(fileName.c_str());
  // ChosenFiles returns at least one name on either of its paths, so front() has an element.
  choice.FileName = choice.FileNames.front();
  choice.SelectedFilter = dialog.nFilterIndex > 0 ? static_cast<int>(dialog.nFilterIndex) - 1 : 0;
  return true;
}

// Example: "C:\docs\0a.txt\0b.txt\0\0" gives "C:\docs\a.txt" and "C:\docs\b.txt", while
// "C:\a.txt\0\0" gives that one path; the separator is not doubled where the folder already ends
// in one, as a drive root does.
std::vector<std::string> TWinDialogs::ChosenFiles(const wchar_t* text) {
  const std::wstring first = text;
  const wchar_t* next = text + first.size() + 1;
  if (*next == L'\0') return {WideToUtf8(first)};
  std::vector<std::string> files;
  const std::wstring folder = !first.empty() && first.back() == L'\\' ? first : first + L"\\";
  for (; *next != L'\0'; next += std::wstring(next).size() + 1) {
    files.push_back(WideToUtf8(folder + next));
  }
  return files;
}

// False leaves folder as it was: when the dialog cannot be created, is cancelled (Show fails) or
// chose something with no file-system path.
bool TWinDialogs::ChooseFolder(IWindowView* parent, std::string& folder) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return false;
  }
  // Released on every path.
  const std::unique_ptr<IFileOpenDialog, void (*)(IFileOpenDialog*)> owned(
      dialog, [](IFileOpenDialog* d) { d->Release(); });
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // The options the dialog already has are kept and the folder-picking ones added.
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  IShellItem* start = nullptr;
  // The starting folder is set only where folder names something the shell can parse; otherwise
  // the dialog opens where it chooses.
  if (!folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(Utf8ToWide(folder).c_str(), nullptr,
                                                               IID_PPV_ARGS(&start)))) {
    dialog->SetFolder(start);
    start->Release();
  }
  if (FAILED(dialog->Show(WindowOf(parent)))) return false;
  IShellItem* chosen = nullptr;
  if (FAILED(dialog->GetResult(&chosen))) return false;
  wchar_t* path = nullptr;
  // The item is released before the result is checked, so it goes on both paths; the path is
  // copied before it is freed.
  const HRESULT got = chosen->GetDisplayName(SIGDN_FILESYSPATH, &path);
  chosen->Release();
  if (FAILED(got)) return false;
  folder = WideToUtf8(path);
  CoTaskMemFree(path);
  return true;
}

// A form whose view is not a TWinMemoDialog is not shown; the call simply returns.
void TWinDialogs::ShowModal(TResultForm& form) {
  if (auto* dialog = dynamic_cast<TWinMemoDialog*>(&form.View())) dialog->ShowModal();
}

void TWinDialogs::ShowModal(TReportForm& form) {
  if (auto* dialog = dynamic_cast<TWinMemoDialog*>(&form.View())) dialog->ShowModal();
}

void TWinDialogs::ShowModal(TAddRangeForm& form) {
  if (auto* dialog = dynamic_cast<TWinModalDialog*>(&form.View())) dialog->ShowModal();
}

}  // namespace tolvane
