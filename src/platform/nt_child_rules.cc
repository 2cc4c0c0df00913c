#include "platform/nt_child_rules.h"

#include "platform/platform.h"

namespace xferview {

namespace {

// The lowest NTSTATUS of a warning or an error, which ends a program that
// did not exit by itself.
constexpr std::uint32_t kLowestAbnormalEnd = 0x80000000;

bool NeedsQuotes(const std::wstring& argument) {
  return argument.empty() || argument.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

}  // namespace

std::wstring QuoteWindowsArgument(const std::wstring& argument) {
  if (!NeedsQuotes(argument)) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped;
    // elsewhere they stand for themselves.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  // Backslashes before the closing quote are doubled, so that it closes.
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

std::wstring WindowsCommandLine(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const std::wstring& argument : arguments) {
    if (!line.empty()) line.push_back(L' ');
    line += QuoteWindowsArgument(argument);
  }
  return line;
}

int ChildStatusOfExitCode(std::uint32_t exit_code) {
  if (exit_code == kStatusControlCExit) return kChildEndedByCtrlC;
  if (exit_code >= kLowestAbnormalEnd) return kChildEndedByCriticalError;
  return static_cast<int>(exit_code);
}

}  // namespace xferview
