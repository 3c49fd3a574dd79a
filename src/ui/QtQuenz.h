// TQtQuenz: the main window on Qt, built from the design tables and bound to the core's TQuenz.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "window/Dialogs.h"
#include "window/Quenz.h"
#include "window/QuenzView.h"

class QScrollArea;

namespace tolvane {

class TQtListBox;
class TQtSpinEdit;

// The main window's widgets. Every control carries its design name as its object name; every
// event goes to the handler its row names, through the core window's guard.
class TQtQuenz : public QMainWindow, public IQuenzView {
 public:
  // Builds the window and creates the core window on it, which runs FormCreate with args (the
  // command line without the program's path). dialogs must outlive the window.
  explicit TQtQuenz(IDialogs& dialogs, const std::vector<std::string>& args = {});
  ~TQtQuenz() override;

  TQuenz& Quenz() { return *FQuenz; }

  // IQuenzView
  TWindowRect Bounds() const override;
  bool Placed() const override { return FPlaced; }
  TWindowRect WorkArea() const override;
  IListBoxView& ListBox(const std::string& name) override;
  TSpinEdit& SpinEdit(const std::string& name) override;
  void ScrollToLeft() override;
  std::unique_ptr<IResultFormView> CreateResultFormView(TResultForm& form) override;
  std::unique_ptr<IResultFormView> CreateReportFormView(TReportForm& form) override;
  std::unique_ptr<IAddRangeFormView> CreateAddRangeFormView(TAddRangeForm& form) override;
  void Release() override;
  void Close() override { close(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls(QWidget* client);
  void CreateMenu();
  void Fire(void (TQuenz::*handler)());

  std::map<std::string, TQtListBox*> FListBoxes;
  std::map<std::string, TQtSpinEdit*> FSpinEdits;
  QScrollArea* FScrollBox1 = nullptr;
  bool FPlaced = false;
  std::unique_ptr<TQuenz> FQuenz;
};

}  // namespace tolvane
