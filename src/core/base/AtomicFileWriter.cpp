// The atomic writer's buffering, shared by every platform: small writes are gathered into blocks,
// large ones go straight to the file. The step hook of the tests.
#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace tolvane {

namespace {

constexpr std::size_t kWriteBlock = 1 << 20;

std::function<void(TWriteStep)>& StepHook() {
  static std::function<void(TWriteStep)> hook;
  return hook;
}

}  // namespace

void SetWriteStepHook(std::function<void(TWriteStep)> hook) {
  StepHook() = std::move(hook);
}

void RunWriteStepHook(TWriteStep step) {
  if (StepHook()) StepHook()(step);
}

void TAtomicFileWriter::Flush() {
  WriteOut(FBuffer.data(), FBuffer.size());
  FBuffer.clear();
}

void TAtomicFileWriter::Write(const void* data, std::size_t count) {
  if (!FState) throw EWriteError(kStreamWriteError);
  const char* bytes = static_cast<const char*>(data);
  if (FBuffer.size() + count <= kWriteBlock) {
    FBuffer.append(bytes, count);
    return;
  }
  Flush();
  if (count < kWriteBlock) {
    FBuffer.append(bytes, count);
    return;
  }
  // A large block goes straight to the file, without a copy.
  WriteOut(bytes, count);
}

}  // namespace tolvane
