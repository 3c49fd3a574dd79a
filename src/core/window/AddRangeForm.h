// TAddRangeForm: the "Add Range" dialog of the workbench, written once for every toolkit against
// its view: a range of old numbers of one layer, moved by an offset or all given one new number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/RuleLists.h"

namespace tolvane {

class IAddRangeFormView;
class IDialogs;
class IQuenzView;

// The dialog in which a map maker asks for the rules of a range. Created by the main window's
// menu handler, centred on it, shown modally and destroyed; once shown, Lines holds the rule
// lines that OK accepted for Layer, and is empty where the dialog was cancelled.
class TAddRangeForm {
 public:
  // Creates the dialog's view through owner (hidden), checks the objects and a shift, and
  // centres the dialog on owner. dialogs and owner must outlive the dialog.
  TAddRangeForm(IDialogs& dialogs, IQuenzView& owner);
  ~TAddRangeForm();
  TAddRangeForm(const TAddRangeForm&) = delete;
  TAddRangeForm& operator=(const TAddRangeForm&) = delete;

  IAddRangeFormView& View() const { return *FView; }

  // Runs a click handler inside the guard of the error box: a failure is shown over the dialog,
  // which stays open.
  void Fire(void (TAddRangeForm::*handler)());
  // Shows the dialog modally; returns true once OK has accepted a range.
  bool ShowModal();

  TLayerKind Layer() const { return FLayer; }
  const std::vector<std::string>& Lines() const { return FLines; }

  // OK: the range's rule lines, refused with a message where a number lies outside the chosen
  // layer's numbers (the dialog then stays open); else the dialog closes.
  void OkBtnClick();
  // Cancel: closes the dialog and adds nothing.
  void CancelBtnClick();

 private:
  // The layer whose radio button is checked.
  TLayerKind CheckedLayer() const;

  IDialogs& FDialogs;
  std::unique_ptr<IAddRangeFormView> FView;
  TLayerKind FLayer = TLayerKind::Objects;
  std::vector<std::string> FLines;
};

}  // namespace tolvane
