// TQuenz: the main window's behaviour.
#include "window/Quenz.h"

#include "app/CommandLine.h"
#include "app/DreamFiles.h"
#include "app/FolderJob.h"
#include "app/ParsedCommandLine.h"
#include "dragonspeak/DsRenumbering.h"
#include "run/ProcessMap.h"
#include "run/RuleRange.h"
#include "settings/SettingsFile.h"
#include "window/AddRangeForm.h"
#include "window/AddRangeFormDesign.h"
#include "window/ErrorBox.h"
#include "window/QuenzDesign.h"
#include "window/QuenzStartup.h"
#include "window/QuenzView.h"
#include "window/ReportForm.h"
#include "window/ReportFormDesign.h"
#include "window/ResFormU1.h"
#include "window/SpinEdit.h"
#include "workbench/InventoryReport.h"
#include "workbench/NoteGroups.h"
#include "workbench/RuleCheck.h"

namespace tolvane {

TQuenz::TQuenz(IQuenzView& view, IDialogs& dialogs, const std::vector<std::string>& args)
    : FView(view),
      FDialogs(dialogs),
      FOpenDialog1(dialogs, kOpenDialog1),
      FSaveDialog1(dialogs, kSaveDialog1),
      FOpenDialog2(dialogs, kOpenDialog2),
      FSaveDialog2(dialogs, kSaveDialog2),
      FOpenDialog3(dialogs, kOpenDialog3),
      FOpenDialog4(dialogs, kOpenDialog4),
      FSaveDialog3(dialogs, kSaveDialog3) {
  // The flag is set before FormCreate runs and cleared only when it returns normally. A failure
  // that RunGuarded catches and shows leaves it true.
  FFormCreateFailed = true;
  RunGuarded(FDialogs, &FView, [&] {
    FormCreate(args);
    FFormCreateFailed = false;
  });
}

TQuenz::~TQuenz() = default;

// Every event handler runs inside the guard, so a std::exception becomes an error box over the
// main window instead of ending the program.
void TQuenz::Fire(void (TQuenz::*handler)()) {
  RunGuarded(FDialogs, &FView, [&] { (this->*handler)(); });
}

void TQuenz::Fire(void (TQuenz::*handler)(TSpinEdit&), TSpinEdit& sender) {
  RunGuarded(FDialogs, &FView, [&] { (this->*handler)(sender); });
}

// --- The rule lists ---

IListBoxView& TQuenz::List(const TRuleEditorDesign& editor) const {
  return FView.ListBox(editor.List);
}

// Each call reads the list boxes afresh and copies their lines, so the result shows the lists as
// they stand at that moment.
TRuleLists TQuenz::RuleLists() const {
  TRuleLists lists;
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    lists[editor.Layer] = List(editor).Lines();
  }
  return lists;
}

void TQuenz::SetRuleLists(const TRuleLists& lists) {
  for (const TRuleEditorDesign& editor : RuleEditorDesigns()) {
    List(editor).SetLines(lists[editor.Layer]);
  }
}

void TQuenz::ProcessMaps(const std::vector<TMapJob>& jobs, const TRunRequest& request) {
  // Each log is collected only when results are shown or its file is named. A silent run with no
  // log files collects neither.
  const TMapBatchLogs logs{!request.Silent || !request.LogFile.empty(),
                           !request.Silent || !request.DetailedLogFile.empty()};
  const TMapBatchResult result = RunMapBatch(RuleLists(), jobs, logs, MapFailureText);
  // FMapsFailed is only ever set to true in this method, never cleared.
  if (result.FailedCount > 0) FMapsFailed = true;
  if (!request.Silent) {
    TRunResult shown;
    shown.Summary = result.Summary.Lines();
    // The details go to the results dialog along with the summary, so it can save the detailed
    // lines too.
    ShowResults(shown, &result.Details);
  }
  // The logs are saved after the results dialog has closed: the detailed log first, then the
  // summary.
  if (!request.DetailedLogFile.empty()) result.Details.SaveToFile(request.DetailedLogFile);
  if (!request.LogFile.empty()) result.Summary.SaveToFile(request.LogFile);
}

void TQuenz::ProcessDreamFiles(const TDreamFiles& files, const TParsedCommandLine& parsed) {
  const TDreamResult result = RunDreamFiles(RuleLists(), files);
  // Failures are recorded before the silent return, so a silent run still reports them through
  // FMapsFailed.
  if (!result.Failures.empty()) FMapsFailed = true;
  if (parsed.Request.Silent) return;
  std::vector<std::string> lines = files.NotCopied;
  lines.insert(lines.end(), result.Summary.begin(), result.Summary.end());
  for (const TDreamResult::TScriptWarnings& script : result.Warnings) {
    lines.insert(lines.end(), script.Lines.begin(), script.Lines.end());
  }
  lines.insert(lines.end(), result.Failures.begin(), result.Failures.end());
  // The report's order is: files not copied, the summary, each script's warnings, then failures.
  // If all are empty, no dialog opens.
  if (lines.empty()) return;
  TReportForm(FDialogs, FView, kDragonSpeakForm, std::move(lines)).ShowModal();
}

void TQuenz::ProcessMap(const std::string& inputFile, const std::string& outputFile,
                        const std::string& logFile, const std::string& detailedLogFile,
                        bool silent) {
  // The positional arguments fill TRunRequest in the order of its fields.
  ProcessMap(TRunRequest{inputFile, outputFile, logFile, detailedLogFile, silent});
}

void TQuenz::ProcessMap(const TRunRequest& request) {
  // The qualified name calls the free function; without it the call would resolve to this member
  // overload.
  const TRunResult results = tolvane::ProcessMap(RuleLists(), request);
  if (!request.Silent) ShowResults(results);
  // Logs are saved whether the run is silent or not, after any results dialog has closed.
  SaveLogs(results, request);
}

void TQuenz::ShowResults(const TRunResult& results, const TLineSpool* detailedLines) {
  TResultForm form(FDialogs, FView, results);
  // Bounds() stands in for the window's place while it is not placed yet, so the results dialog is
  // still centred where the window will appear.
  form.CentreOn(Bounds());
  if (detailedLines != nullptr) form.SaveDetailedFrom(*detailedLines);
  form.ShowModal();
}

void TQuenz::ReadSettingsFile(const std::string& fileName) {
  TRuleLists lists;
  // The list boxes take what the reader leaves, also when it fails (then they are empty).
  try {
    // If reading fails, the lists read so far go to the list boxes before the failure is rethrown
    // to the guard, which shows it.
    tolvane::ReadSettingsFile(fileName, lists);
  } catch (...) {
    SetRuleLists(lists);
    throw;
  }
  SetRuleLists(lists);
}

void TQuenz::WriteSettingsFile(const std::string& fileName) const {
  tolvane::WriteSettingsFile(RuleLists(), fileName);
}

// --- Start-up ---

void TQuenz::FormCreate(const std::vector<std::string>& args) {
  TQuenzStartup startup(*this, FDialogs);
  HandleCommandLine(ParseCommandLine(args), startup);
}

void TQuenz::ShowHelp(const char* caption) {
  FDialogs.MessageBox(&FView, caption, HelpText(), TMessageIcon::Information, TMessageButtons::Ok);
}

void TQuenz::Release() {
  FReleased = true;
  FView.Release();
}

// --- The results dialog's place ---

TWindowRect TQuenz::Bounds() const {
  // If the window is not placed yet, it is centred on the work area by halving the difference. For
  // example, area (0, 0, 1024, 768) and a 600 x 400 window give left 212 and top 184.
  TWindowRect bounds = FView.Bounds();
  if (!FView.Placed()) {
    const TWindowRect area = FView.WorkArea();
    bounds.Left = area.Left + (area.Width - bounds.Width) / 2;
    bounds.Top = area.Top + (area.Height - bounds.Height) / 2;
  }
  return bounds;
}

// --- Menu handlers ---

void TQuenz::Process1Click() {
  if (!FOpenDialog1.Execute(&FView)) return;
  // With several files chosen, each one goes to a folder under its own name; with one file, a save
  // dialog asks for the output name.
  if (FOpenDialog1.FileNames().size() > 1) {
    // Several maps: each into the chosen folder under its own name.
    if (!FDialogs.ChooseFolder(&FView, FOutputFolder)) return;
    ProcessMaps(ChosenMapJobs(FOpenDialog1.FileNames(), FOutputFolder), TRunRequest{});
    return;
  }
  if (!FSaveDialog1.Execute(&FView)) return;
  ProcessMap(FOpenDialog1.FileName(), FSaveDialog1.FileName(), "", "", false);
}

void TQuenz::MapInventory1Click() {
  if (!FOpenDialog3.Execute(&FView)) return;
  // The report of every map, and where one cannot be read its message in its place.
  class TReportLines : public IInventorySink {
   public:
    void TakeLines(std::vector<std::string>& lines) override {
      Lines.insert(Lines.end(), lines.begin(), lines.end());
    }
    void MapFailed(const std::string& map, const std::exception& failure) override {
      // A map that cannot be read adds a header, its error text and a blank line, and the
      // inventory goes on with the next map.
      Lines.insert(Lines.end(),
                   {"==Map Inventory: " + map + "==", ErrorBoxText(FailureMessage(failure)), ""});
    }
    std::vector<std::string> Lines;
  } report;
  // The lists are kept in a local so the pointer given to InventoryOfMaps stays valid for the
  // whole call.
  const TRuleLists lists = RuleLists();
  InventoryOfMaps(FOpenDialog3.FileNames(), &lists, TInventoryFormat::Report, report);
  TReportForm(FDialogs, FView, kMapInventoryForm, std::move(report.Lines)).ShowModal();
}

void TQuenz::CheckRules1Click() {
  const TFindings findings = GroupNotes(CheckRuleLists(RuleLists(), nullptr));
  // With no findings, a message box replaces the report dialog.
  if (findings.empty()) {
    FDialogs.MessageBox(&FView, kRuleCheckForm.Caption, kNothingToReport, TMessageIcon::Information,
                        TMessageButtons::Ok);
    return;
  }
  std::vector<std::string> lines;
  lines.reserve(findings.size());
  for (const TFinding& finding : findings) lines.push_back(ListFindingLine(finding));
  TReportForm(FDialogs, FView, kRuleCheckForm, std::move(lines)).ShowModal();
}

void TQuenz::DragonSpeak1Click() {
  if (!FOpenDialog4.Execute(&FView)) return;
  const std::string script = FOpenDialog4.FileName();
  const TRuleLists lists = RuleLists();
  const TDsRenumbering report(lists, ReadDsScript(script));
  if (report.Findings().empty()) {
    FDialogs.MessageBox(&FView, kDragonSpeakForm.Caption, kScriptNothingToReport,
                        TMessageIcon::Information, TMessageButtons::Ok);
    return;
  }
  TReportAction rewrite;
  if (report.RewriteCount() > 0) {
    // The lambda captures lists and script by reference. Both are locals that outlive the report
    // form below, which lives only for its ShowModal. With no rewrites, rewrite stays empty.
    rewrite = [&](TReportForm& form) { return SaveRenumberedScript(lists, script, form); };
  }
  TReportForm(FDialogs, FView, kDragonSpeakForm, report.Lines(script, false), std::move(rewrite))
      .ShowModal();
}

bool TQuenz::SaveRenumberedScript(const TRuleLists& lists, const std::string& script,
                                  TReportForm& form) {
  // The save dialog is parented to the report dialog so it opens over it. Cancelling returns false
  // and writes nothing.
  if (!FSaveDialog3.Execute(&form.View())) return false;
  const std::string& newScript = FSaveDialog3.FileName();
  const TDsRenumbering rewritten = RewriteDsScript(lists, script, newScript);
  // After the rewrite, the report's lines are replaced by the listing of the rewritten script.
  form.SetLines(rewritten.Lines(script, true));
  FDialogs.MessageBox(&form.View(), kDragonSpeakForm.Caption,
                      "Wrote \"" + newScript + "\": " + ScriptRewriteSummary(rewritten) + ".",
                      TMessageIcon::Information, TMessageButtons::Ok);
  return true;
}

void TQuenz::AddRange1Click() {
  // The form lives only for this handler; its accepted lines go to the list box of the chosen
  // layer.
  TAddRangeForm form(FDialogs, FView);
  // Cancel or the close button leaves no lines, so nothing is appended and no message is shown.
  if (!form.ShowModal()) return;
  IListBoxView& list = List(RuleEditorDesign(form.Layer()));
  for (const std::string& line : form.Lines()) list.Append(line);
  // For example, three lines on the objects layer give "Added 3 rules to the objects list."
  FDialogs.MessageBox(
      &FView, kAddRangeForm.Caption,
      AddedRulesText(static_cast<std::int64_t>(form.Lines().size()), form.Layer()) + " list.",
      TMessageIcon::Information, TMessageButtons::Ok);
}

void TQuenz::LoadSettings1Click() {
  if (!FOpenDialog2.Execute(&FView)) return;
  // A read failure reaches Fire's guard after the list boxes have received whatever was read.
  ReadSettingsFile(FOpenDialog2.FileName());
}

void TQuenz::SaveSettings1Click() {
  if (!FSaveDialog2.Execute(&FView)) return;
  WriteSettingsFile(FSaveDialog2.FileName());
}

void TQuenz::Exit1Click() {
  FView.Close();
}

void TQuenz::CommandLine1Click() {
  ShowHelp(kCommandHelpCaption);
}

void TQuenz::About1Click() {
  FDialogs.MessageBox(&FView, kAboutCaption, kAboutText, TMessageIcon::Information,
                      TMessageButtons::Ok);
}

// --- The rule editors ---

void TQuenz::AddRule(TLayerKind layer) {
  const TRuleEditorDesign& editor = RuleEditorDesign(layer);
  // The line is "old->new" from the layer's two number boxes. For example, 12 and 40 give
  // "12->40".
  const std::string line = std::to_string(FView.SpinEdit(editor.OldNumber).Value()) + "->" +
                           std::to_string(FView.SpinEdit(editor.NewNumber).Value());
  List(editor).Append(line);
}

void TQuenz::DeleteRule(TLayerKind layer) {
  IListBoxView& list = List(RuleEditorDesign(layer));
  const int selected = list.SelectedIndex();
  // With nothing selected (-1), nothing is deleted.
  if (selected >= 0) list.Delete(selected);
}

void TQuenz::ClearRules(TLayerKind layer) {
  const TMessageResult answer = FDialogs.MessageBox(
      &FView, kQueryCaption, kClearQuestion, TMessageIcon::Question, TMessageButtons::OkCancel);
  // The list is cleared only on OK; Cancel or closing the box leaves it unchanged.
  if (answer == TMessageResult::Ok) List(RuleEditorDesign(layer)).Clear();
}

void TQuenz::SpinEdit1Change(TSpinEdit& sender) {
  // A value below zero is set back to 0; zero and above are left alone.
  if (sender.Value() < 0) sender.SetValue(0);
}

// Each layer has three handlers in turn, for add, delete and clear, all working on that layer's
// editor.
void TQuenz::Button1Click() {
  AddRule(TLayerKind::Objects);
}
void TQuenz::Button2Click() {
  DeleteRule(TLayerKind::Objects);
}
void TQuenz::Button3Click() {
  ClearRules(TLayerKind::Objects);
}
void TQuenz::Button4Click() {
  AddRule(TLayerKind::Floors);
}
void TQuenz::Button5Click() {
  DeleteRule(TLayerKind::Floors);
}
void TQuenz::Button6Click() {
  ClearRules(TLayerKind::Floors);
}
void TQuenz::Button7Click() {
  AddRule(TLayerKind::Walls);
}
void TQuenz::Button8Click() {
  DeleteRule(TLayerKind::Walls);
}
void TQuenz::Button9Click() {
  ClearRules(TLayerKind::Walls);
}
void TQuenz::Button11Click() {
  AddRule(TLayerKind::Regions);
}
void TQuenz::Button12Click() {
  DeleteRule(TLayerKind::Regions);
}
void TQuenz::Button13Click() {
  ClearRules(TLayerKind::Regions);
}
void TQuenz::Button14Click() {
  AddRule(TLayerKind::Effects);
}
void TQuenz::Button15Click() {
  DeleteRule(TLayerKind::Effects);
}
void TQuenz::Button16Click() {
  ClearRules(TLayerKind::Effects);
}

}  // namespace tolvane
