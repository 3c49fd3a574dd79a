// Text for a stream gathered into blocks: hundreds of thousands of lines (an inventory, the
// notes of a settings file with every rule) written a block at a time, not a line at a time.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace tolvane {

// Lines appended to Text() go to the stream in blocks of about kBytes; Finish (or the destructor)
// writes the rest. A failure of the stream is the stream's state, as with writing it directly.
class TBlockOutput {
 public:
  static constexpr std::size_t kBytes = std::size_t{1} << 16;

  explicit TBlockOutput(std::ostream& out) : FOut(out) {}
  ~TBlockOutput() { Finish(); }
  TBlockOutput(const TBlockOutput&) = delete;
  TBlockOutput& operator=(const TBlockOutput&) = delete;

  // The block being gathered: append a line's text to it, then call EndLine.
  std::string& Text() { return FBlock; }
  void EndLine() {
    FBlock += '\n';
    if (FBlock.size() >= kBytes) Finish();
  }
  void Line(std::string_view text) {
    FBlock.append(text);
    EndLine();
  }
  void Finish() {
    FOut.write(FBlock.data(), static_cast<std::streamsize>(FBlock.size()));
    FBlock.clear();
  }

 private:
  std::ostream& FOut;
  std::string FBlock;
};

}  // namespace tolvane
