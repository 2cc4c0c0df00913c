#include "e2e_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace xferview_e2e {

const char kBanner[] =
    "                   ╔════════════════════════════════════╗\n"
    "                   ║            XFERVIEW v3.5           ║\n"
    "                   ║     Xferview Screen Generator      ║\n"
    "                   ╚════════════════════════════════════╝\n";


BoardFolder::BoardFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "xferview-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

BoardFolder::~BoardFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void BoardFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string BoardFolder::Read(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool BoardFolder::Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

void BoardFolder::MakeFolder(const std::string& name) const { std::filesystem::create_directories(PathOf(name)); }

void BoardFolder::WriteProgram(const std::string& name, const std::string& script) const {
  Write(name, "#!/bin/sh\n" + script);
  chmod(PathOf(name).c_str(), 0755);
}

ProgramRun BoardFolder::RunXferview(const std::vector<std::string>& arguments, const RunOptions& options) const {
  std::vector<std::string> env_strings;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    if (entry.rfind("PATH=", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("FAKETIME", 0) == 0 ||
        entry.rfind("TZ=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      continue;
    }
    env_strings.push_back(entry);
  }
  std::string path_value;
  for (const std::string& directory : options.path_front) path_value += directory + ":";
  const char* inherited_path = std::getenv("PATH");
  if (options.keep_path && inherited_path != nullptr) path_value += inherited_path;
  if (!path_value.empty() && path_value.back() == ':') path_value.pop_back();
  env_strings.push_back("PATH=" + path_value);
  env_strings.push_back("TZ=UTC");
  // The sanitizer runtime need not come first when libfaketime is preloaded.
  env_strings.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1");
  if (!options.clock.empty()) {
    env_strings.push_back(std::string("LD_PRELOAD=") + XFERVIEW_LIBFAKETIME);
    env_strings.push_back("FAKETIME=" + options.clock);
    env_strings.push_back("FAKETIME_DONT_RESET=1");
  }
  std::vector<char*> env;
  for (std::string& entry : env_strings) env.push_back(entry.data());
  env.push_back(nullptr);

  std::string argument0 = PathOf("xferview");
  std::vector<std::string> argument_strings{argument0};
  argument_strings.insert(argument_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argument_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Standard input comes from a file, so that a run never waits on a pipe.
  const std::string input_path = PathOf(".stdin");
  Write(".stdin", options.standard_input);
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(path_.c_str()) != 0) _exit(127);
    const int input = open(input_path.c_str(), O_RDONLY);
    dup2(input, STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    close(input);
    execve(XFERVIEW_BINARY, argv.data(), env.data());
    _exit(127);
  }
  close(output[1]);
  ProgramRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(output[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.console.append(buffer, static_cast<std::size_t>(got));
  }
  close(output[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::filesystem::remove(input_path);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Configuration(const std::string& log_type, const std::string& screen, const std::string& dialect,
                          const std::string& log_path, const std::string& bbs_name,
                          const std::string& network_name) {
  return "; board configuration\r\nreserved\r\nreserved\r\n" + log_type + "\r\n" + screen + "\r\n" + dialect +
         "\r\n" + bbs_name + "\r\n" + network_name + "\r\n" + log_path + "\r\nNEWS.ASC\r\nNEWS.ANS\r\n";
}

}  // namespace xferview_e2e
