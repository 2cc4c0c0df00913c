/*
 * One constant table ties a log type to its letters and its reader, and a linear search over it
 * serves both lookups. A type without a row falls back to PC in each of them, so the two fallbacks
 * must change together. Rows may move freely, save that the list of letters follows their order.
 */
#include "logs/log_readers.h"

namespace xferview {

namespace {

using ReadLogFunction = LogReading (*)(const LogInput&);

struct ReaderEntry {
  LogType type;
  const char* letters;  // as configuration line 3 names the type
  ReadLogFunction read;
};

constexpr ReaderEntry kReaders[] = {
    {LogType::kT, "T", ReadLogT}, {LogType::kPC, "PC", ReadLogPC}, {LogType::kR, "R", ReadLogR},
    {LogType::kP, "P", ReadLogP}, {LogType::kG, "G", ReadLogG},    {LogType::kI, "I", ReadLogI},
    {LogType::kS, "S", ReadLogS}, {LogType::kH, "H", ReadLogH},    {LogType::kC, "C", ReadLogC},
};

}  // namespace

LogReading ReadLog(const LogInput& input) {
  for (const ReaderEntry& entry : kReaders) {
    if (entry.type == input.settings.log_type) return entry.read(input);
  }
  return ReadLogPC(input);
}

const char* LettersOfLogType(LogType type) {
  for (const ReaderEntry& entry : kReaders) {
    if (entry.type == type) return entry.letters;
  }
  return "PC";
}

std::string KnownLogTypeLetters() {
  std::string letters;
  // The separator goes in front of an entry, so the first one, which finds the string still empty,
  // gets none.
  for (const ReaderEntry& entry : kReaders) letters.append(letters.empty() ? "" : ", ").append(entry.letters);
  return letters;
}

}  // namespace xferview
