#include "logs/log_readers.h"

namespace xferview {

namespace {

using ReadLogFunction = int (*)(RunContext&);

struct ReaderEntry {
  LogType type;
  ReadLogFunction read;
};

constexpr ReaderEntry kReaders[] = {
    {LogType::kT, ReadLogT},  {LogType::kPC, ReadLogPC}, {LogType::kR, ReadLogR},
    {LogType::kP, ReadLogP},  {LogType::kG, ReadLogG},   {LogType::kI, ReadLogI},
    {LogType::kS, ReadLogS},  {LogType::kH, ReadLogH},   {LogType::kC, ReadLogC},
};

}  // namespace

int ReadLog(RunContext& run) {
  for (const ReaderEntry& entry : kReaders) {
    if (entry.type == run.settings.log_type) return entry.read(run);
  }
  return ReadLogPC(run);
}

}  // namespace xferview
