/*
 * Chooses the reader for a log type, and the type's letters, from one table.
 */
#include "logs/log_readers.h"

namespace xferview {

namespace {

using ReadLogFunction = int (*)(RunContext&);

struct ReaderEntry {
  LogType type;
  const char* letters;  // as configuration line 3 names the type
  ReadLogFunction read;
};

// Searched by type, so the order of rows is free. A type without a row falls back to PC in both
// functions below.
constexpr ReaderEntry kReaders[] = {
    {LogType::kT, "T", ReadLogT}, {LogType::kPC, "PC", ReadLogPC}, {LogType::kR, "R", ReadLogR},
    {LogType::kP, "P", ReadLogP}, {LogType::kG, "G", ReadLogG},    {LogType::kI, "I", ReadLogI},
    {LogType::kS, "S", ReadLogS}, {LogType::kH, "H", ReadLogH},    {LogType::kC, "C", ReadLogC},
};

}  // namespace

int ReadLog(RunContext& run) {
  for (const ReaderEntry& entry : kReaders) {
    if (entry.type == run.settings.log_type) return entry.read(run);
  }
  // Must agree with the fallback in LettersOfLogType, or the name shown would not match the reader
  // that ran.
  return ReadLogPC(run);
}

const char* LettersOfLogType(LogType type) {
  for (const ReaderEntry& entry : kReaders) {
    if (entry.type == type) return entry.letters;
  }
  return "PC";
}

}  // namespace xferview
