/*
 * Starts a program with its standard output and error sent into two files under a scratch folder,
 * waits for it, then reads both files back into a RunResult. On POSIX the child gets a real
 * argument vector through posix_spawn and inherits this process's environment. On Windows a single
 * command string goes through std::system. ReadAll reads the captured streams and also serves
 * callers reading any other file.
 */
#include "run_program.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// environ is passed to posix_spawn unchanged, so variables a test sets in this process reach the
// child.
extern char** environ;
#endif

namespace olvex::testing {

namespace fs = std::filesystem;

// Reads in binary so CR LF pairs arrive intact; a file that cannot be opened gives an empty string
// rather than an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

RunResult RunProgram(const fs::path& program, const std::vector<std::string>& args,
                     const fs::path& scratch, const std::optional<std::string>& argv0) {
  const fs::path out = scratch / "stdout.txt";
  const fs::path err = scratch / "stderr.txt";
  RunResult result;
#ifdef _WIN32
  // No argument vector here: quotes inside arguments do not survive this path.
  (void)argv0;
  std::string command = "\"\"" + program.string() + "\"";
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  command += " >\"" + out.string() + "\" 2>\"" + err.string() + "\"\"";
  result.status = std::system(command.c_str());
#else
  // argv holds pointers into argv_text's strings, so argv_text must stay alive until the spawn has
  // happened.
  std::vector<std::string> argv_text = {argv0.value_or(program.string())};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's descriptors 1 and 2 are opened on the two files, and O_TRUNC drops output left by
  // an earlier run.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) == pid) {
      // status stays -1 unless the child exited normally; a child killed by SIGKILL leaves status
      // -1 and sets signal to 9.
      if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
      if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
#endif
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

}  // namespace olvex::testing
