// TWinModalDialog: a dialog window of ours on the Windows API, built from its design and shown
// modally over its owner: the base of the memo dialogs and the "Add Range" dialog.
#pragma once

#include <map>
#include <string>

#include "WinApi.h"
#include "WinControls.h"
#include "WinWindow.h"
#include "window/ControlDesign.h"

namespace tolvane {

class TUiMetrics;

// A window with a dialog border, created hidden and owned by the main window. Its controls are
// made from design rows by AddControl, each found again by its name.
class TWinModalDialog : public TWinWindow {
 public:
  // The control of that design name.
  HWND Control(const std::string& name) const { return FControls.at(name).Window; }

  // Shows the dialog modally over its owner, which takes no input meanwhile, until EndModal or
  // the close button ends it; then hides it. Returns true where EndModal said OK.
  bool ShowModal();

 protected:
  // dialogs (which show a failure that reaches the window procedure) and metrics must outlive
  // the dialog.
  TWinModalDialog(IDialogs& dialogs, const TUiMetrics& metrics)
      : TWinWindow(dialogs), FMetrics(metrics) {}

  // Creates the window hidden, with design's caption and client size, owned by owner. Called by
  // the constructor of the class that gives the window's view, whose messages then reach it.
  void CreateDialogWindow(const TFormDesign& design, HWND owner);

  const TUiMetrics& Metrics() const { return FMetrics; }
  bool Shown() const { return FPlaced; }
  // Creates the control of a design row inside the control named parent (empty: the client
  // area), with the next control id, the first row's being kFirstControlId.
  TWinControl AddControl(const std::string& name, TControlKind kind, const std::string& caption,
                         const TBounds& bounds, const std::string& parent);
  // Moves the window's outer top left corner to (left, top).
  void MoveWindowTo(int left, int top);
  // Ends the modal show with the result OK or not.
  void EndModal(bool ok);

  // The close button ends the modal show with Cancel; the window stays for its owner to free.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const TUiMetrics& FMetrics;
  std::map<std::string, TWinControl> FControls;
  int FNextId = kFirstControlId;
  bool FPlaced = false;
  bool FModal = false;
  bool FResultOk = false;
};

}  // namespace tolvane
