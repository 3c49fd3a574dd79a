// TQuenz: the main window, with its five rule editors, its menu and its file dialogs.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FileDialog.h"
#include "run/ResultForm.h"
#include "run/RuleLists.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace tolvane {

class TSpinEdit;

// The main window. Its five list boxes are the only store of rules: a run and the settings
// files read and fill their lines. Every control carries the name of the design as its object
// name. Every event handler runs inside the guard of the common error box.
class TQuenz : public QMainWindow, public IResultFormOwner {
 public:
  // Builds the window and runs FormCreate with args (the command line without the program's
  // path); a failure there is shown in the common error box and the window is usable as usual.
  // dialogs must outlive the window.
  explicit TQuenz(IDialogs& dialogs, const std::vector<std::string>& args = {});
  ~TQuenz() override;

  // The lines of the five list boxes, and replacing them.
  TRuleLists RuleLists() const;
  void SetRuleLists(const TRuleLists& lists);

  // One processing run with the rule lists of the window (see run/ProcessMap.h).
  void ProcessMap(const std::string& inputFile, const std::string& outputFile,
                  const std::string& logFile, const std::string& detailedLogFile, bool silent);
  // Replaces the rule lists with the settings file's; on a failure they hold what the reader left.
  void ReadSettingsFile(const std::string& fileName);
  void WriteSettingsFile(const std::string& fileName) const;

  // The command-line help box with the given caption.
  void ShowHelp(const char* caption);
  // Shows the strip of rule editors from its left end.
  void ScrollToLeft();
  // Queues the release of the window and the end of the program (silent batch job). The window
  // must then never be shown.
  void Release();
  bool Released() const { return FReleased; }

  // IResultFormOwner
  std::unique_ptr<IResultForm> CreateResultForm() override;
  TWindowRect Bounds() const override;

  // Event handlers.
  void FormCreate(const std::vector<std::string>& args);
  void Process1Click();
  void LoadSettings1Click();
  void SaveSettings1Click();
  void CommandLine1Click();
  void About1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  void Button14Click();
  void Button15Click();
  void Button16Click();
  void SpinEdit1Change(TSpinEdit* sender);

 private:
  // The controls of one rule editor.
  struct TRuleEditor {
    QGroupBox* GroupBox = nullptr;
    QListWidget* List = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* Clr = nullptr;
    TSpinEdit* OldNumber = nullptr;
    TSpinEdit* NewNumber = nullptr;
    QLabel* Label = nullptr;
  };
  struct TRuleEditorRow;
  static const std::array<TRuleEditorRow, kLayerCount>& RuleEditorRows();

  void CreatePanel(QWidget* client);
  void CreateStrip(QWidget* client);
  TRuleEditor CreateRuleEditor(const TRuleEditorRow& row, QWidget* strip, int left);
  void CreateMenu();
  QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption,
                       void (TQuenz::*handler)());
  // Runs handler inside the guard of the common error box.
  template <class THandler>
  void Guarded(THandler&& handler);
  void Bind(QPushButton* button, void (TQuenz::*handler)());

  TRuleEditor& Editor(TLayerKind kind) { return FEditors[static_cast<std::size_t>(kind)]; }
  void AddRule(TRuleEditor& editor);
  void DeleteRule(TRuleEditor& editor);
  void ClearRules(TRuleEditor& editor);
  static void AppendLine(QListWidget& list, const std::string& line);

  IDialogs& FDialogs;
  QFrame* FPanel1 = nullptr;
  QPushButton* FButton10 = nullptr;
  QScrollArea* FScrollBox1 = nullptr;
  std::array<TRuleEditor, kLayerCount> FEditors;
  TFileDialog FOpenDialog1;
  TFileDialog FSaveDialog1;
  TFileDialog FOpenDialog2;
  TFileDialog FSaveDialog2;
  // Set by Release: the window is on its way out and must not be shown.
  bool FReleased = false;
};

}  // namespace tolvane
