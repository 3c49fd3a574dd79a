// What a processing run needs of its results dialog and of the window that owns it, so that the
// run is written once for the Qt window and the console.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tolvane {

class TDetailedLog;

// A window's outer position and size in screen pixels.
struct TWindowRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// The results of one run: created by the run, filled, shown unless silent, destroyed at its end.
// On creation DetailedLog holds its two first lines and the summary is empty.
class IResultForm {
 public:
  virtual ~IResultForm() = default;
  virtual TDetailedLog& DetailedLog() = 0;
  // Appends lines to the summary (the dialog's memo).
  virtual void AppendSummary(const std::vector<std::string>& lines) = 0;
  // The same for lines the caller no longer needs: a form that keeps them may take them over
  // instead of copying (a large rule table's summary holds hundreds of thousands of lines).
  virtual void AppendSummary(std::vector<std::string>&& lines) {
    AppendSummary(static_cast<const std::vector<std::string>&>(lines));
  }
  // The summary's lines, as a log file gets them.
  virtual std::vector<std::string> SummaryLines() const = 0;
  virtual TWindowRect Bounds() const = 0;
  virtual void MoveTo(int left, int top) = 0;
  // Shows the results modally; returns once the user has closed them.
  virtual void ShowModal() = 0;
};

// The owner of the results: the main window, or the console.
class IResultFormOwner {
 public:
  virtual ~IResultFormOwner() = default;
  virtual std::unique_ptr<IResultForm> CreateResultForm() = 0;
  virtual TWindowRect Bounds() const = 0;
  // Whether shown results let the user read the detailed log (a dialog's "Save Detailed"); where
  // they show only the summary (the console), a run keeps the detailed log only to save it.
  virtual bool ShowsDetailedLog() const { return true; }
};

}  // namespace tolvane
