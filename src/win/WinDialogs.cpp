// TWinDialogs: the dialog layer on the Windows API.
#include "WinDialogs.h"

#include <commdlg.h>

#include "WinQuenz.h"
#include "WinResultForm.h"
#include "base/windows/WideText.h"
#include "window/ResFormU1.h"

namespace tolvane {

namespace {

// Room for a file name: the longest path the system takes.
constexpr DWORD kFileNameRoom = 32768;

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

HWND TWinDialogs::WindowOf(IWindowView* view) {
  if (auto* window = dynamic_cast<TWinWindow*>(view)) return window->Handle();
  return nullptr;
}

HWND TWinDialogs::BoxOwnerOf(IWindowView* view) {
  return view != nullptr && view->Placed() ? WindowOf(view) : nullptr;
}

UINT TWinDialogs::MessageBoxStyle(TMessageIcon icon, TMessageButtons buttons) {
  return IconStyle(icon) | (buttons == TMessageButtons::OkCancel ? MB_OKCANCEL : MB_OK);
}

TMessageResult TWinDialogs::MessageBox(IWindowView* parent, const std::string& caption,
                                       const std::string& text, TMessageIcon icon,
                                       TMessageButtons buttons) {
  const int answer = MessageBoxW(BoxOwnerOf(parent), Utf8ToWide(text).c_str(),
                                 Utf8ToWide(caption).c_str(), MessageBoxStyle(icon, buttons));
  return answer == IDOK ? TMessageResult::Ok : TMessageResult::Cancel;
}

DWORD TWinDialogs::FileDialogFlags(unsigned options) {
  DWORD flags = OFN_EXPLORER;
  if (options & kFileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options & kOverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options & kPathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options & kHideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options & kEnableSizing) flags |= OFN_ENABLESIZING;
  return flags;
}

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
  choice.FileName = WideToUtf8(fileName.c_str());
  choice.SelectedFilter = dialog.nFilterIndex > 0 ? static_cast<int>(dialog.nFilterIndex) - 1 : 0;
  return true;
}

void TWinDialogs::ShowModal(TResultForm& form) {
  if (auto* dialog = dynamic_cast<TWinResultForm*>(&form.View())) dialog->ShowModal();
}

}  // namespace tolvane
