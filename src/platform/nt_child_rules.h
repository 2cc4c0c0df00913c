// The rules of Windows for starting a child program and reading its end,
// as plain functions, so that every build tests them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xferview {

// Windows hands a child one command line, which the child's C library
// splits into arguments again. Each argument is quoted so that the split
// gives it back whole and unchanged: an argument without blank, tab, line
// end or quote stands as it is; any other is put in quotes, with each quote
// and the backslashes just before a quote or the closing quote doubled as
// that split undoes them.
std::wstring QuoteWindowsArgument(const std::wstring& argument);
// The arguments, argument 0 first, quoted and joined by one blank each.
std::wstring WindowsCommandLine(const std::vector<std::wstring>& arguments);

// The NTSTATUS with which a child ended by Ctrl-C exits.
inline constexpr std::uint32_t kStatusControlCExit = 0xC000013A;

// The child status of Platform::RunChild for a Windows exit code: the code
// itself, kChildEndedByCtrlC for STATUS_CONTROL_C_EXIT, and
// kChildEndedByCriticalError for any other NTSTATUS of an abnormal end
// (0x80000000 and above, which no exit code of a program reaches).
int ChildStatusOfExitCode(std::uint32_t exit_code);

}  // namespace xferview
