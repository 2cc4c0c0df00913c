// Logs and news-file helpers for the end-to-end runs of the later screens
// (styles 5 to 8 and the publications screen).
#pragma once

#include <initializer_list>
#include <string>

#include "worked_logs.h"

namespace xferview_e2e {

// The rows of a news file joined as DOS text: each line end becomes CR LF.
inline std::string Dos(std::initializer_list<std::string> rows) {
  std::string file;
  for (const std::string& row : rows) {
    for (const char c : row) {
      if (c == '\n') file += '\r';
      file += c;
    }
  }
  return file;
}

}  // namespace xferview_e2e
