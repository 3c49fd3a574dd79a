// Line-by-line text file writing in the program's 8-bit code page.
#include "base/TextFileWriter.h"

#include "base/CodePage.h"

namespace tolvane {

void TTextFileWriter::WriteLine(std::string_view line) {
  FLine = Utf8ToAnsi(line);
  FLine.append("\r\n");
  FFile.Write(FLine);
}

void TTextFileWriter::WriteAsciiLine(std::string_view line) {
  FFile.Write(line);
  FFile.Write("\r\n", 2);
}

void SaveLinesToFile(const std::vector<std::string>& lines, const std::string& name) {
  TTextFileWriter writer(name);
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Commit();
}

}  // namespace tolvane
