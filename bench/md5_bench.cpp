// Throughput and memory of FileDigest against coreutils' md5sum on the same file, in the
// same run.
//
//   olvex-md5-bench SIZE [ROUNDS]   SIZE in bytes, or with a K, M or G suffix (1G, 512M)
//   olvex-md5-bench --digest FILE   prints FILE's digest (the child the benchmark times)
//
// Makes a file of SIZE pseudo-random bytes in $TMPDIR (or /tmp), reads it once to warm the
// page cache, then runs md5sum and the digest child alternately ROUNDS times (default 5)
// and keeps the best wall time of each. Peak resident memory of the digest child is taken
// from wait4 for a 1 MiB file and for the SIZE file. The last line is
// "ratio vs md5sum: R" with R = md5sum's time / ours (above 1: faster than md5sum).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "run/file_digest.h"
#include "ui/dialog_template.h"
#include "ui/host.h"

// environ is handed to posix_spawnp so each child gets this process's environment, including the
// PATH that finds md5sum.
extern char** environ;

namespace {

// FileDigest only ever asks a Host for a message box; on the console that is stderr.
class ConsoleHost : public ui::Host {
 public:
  // Any modal dialog counts as cancelled, and the window calls below do nothing or return empty
  // rectangles, units and paths.
  int RunModal(ui::Dialog&) override { return ui::IDCANCEL; }
  void EndModal(ui::Dialog&, int) override {}
  // The text goes to stderr and the box is answered OK, so a failing FileDigest leaves its reason
  // on the console before DigestMain exits with 1.
  int ShowMessageBox(const ui::MessageBoxRequest& request) override {
    std::fprintf(stderr, "%s\n", request.text.c_str());
    return ui::IDOK;
  }
  std::optional<std::string> RunFileDialog(const ui::FileDialogRequest&) override { return {}; }
  void WaitWhileBusy(std::intptr_t, const std::function<bool()>&) override {}
  void Navigate(ui::Dialog&, int, const std::string&) override {}
  void SetTimer(ui::Dialog&, int, unsigned) override {}
  void KillTimer(ui::Dialog&, int) override {}
  ui::Rect GetWindowRect(const ui::Dialog&) const override { return {}; }
  void MoveWindow(ui::Dialog&, const ui::Rect&) override {}
  void CenterWindow(ui::Dialog&) override {}
  ui::Rect GetWorkArea(const ui::Dialog&) const override { return {}; }
  ui::BaseUnits GetBaseUnits(const ui::Dialog&) const override { return {}; }
  bool IsIconic(const ui::Dialog&) const override { return false; }
  void ControlChanged(ui::Dialog&, const ui::Control&) override {}
  void WindowTextChanged(ui::Dialog&) override {}
  void AppendSystemMenu(ui::Dialog&, int, const std::string&) override {}
  void SetIcon(ui::Dialog&, int) override {}
  void DrawIcon(ui::Dialog&, int, int, int) override {}
};

// The child side of the benchmark prints the digest alone on a line, so Spawn can take its first
// 32 characters. Exit status 1 on error makes the parent count the run as failed.
int DigestMain(const char* path) {
  ConsoleHost host;
  run::FileDigest digest(path, host);
  if (digest.isError()) return 1;
  std::printf("%s\n", digest.digest().c_str());
  return 0;
}

// Reads decimal digits followed by an optional unit, case-insensitive, where K, M and G are binary
// multiples. For example, "512m" gives value 512, suffix "M" and shift 20, so the result is
// 536870912.
std::optional<std::uint64_t> ParseSize(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // Refuses input with no digits, a number out of range, or a leading minus, which strtoull would
  // otherwise accept and negate into a huge value.
  if (end == text.c_str() || errno != 0 || text[0] == '-') return std::nullopt;
  std::string suffix(end);
  for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int shift = 0;
  if (suffix.empty() || suffix == "B") {
    shift = 0;
  } else if (suffix == "K" || suffix == "KB" || suffix == "KIB") {
    shift = 10;
  } else if (suffix == "M" || suffix == "MB" || suffix == "MIB") {
    shift = 20;
  } else if (suffix == "G" || suffix == "GB" || suffix == "GIB") {
    shift = 30;
  } else {
    return std::nullopt;
  }
  // ~0ULL >> shift is the largest value that survives the shift without losing high bits, so with
  // G (shift 30) anything above 2^34 - 1 is refused instead of wrapping.
  if (value > (~0ULL >> shift)) return std::nullopt;
  return static_cast<std::uint64_t>(value) << shift;
}

// Picks the largest binary unit that divides the size exactly: 1572864 is not a whole number of
// MiB but is 1536 KiB. Zero falls through to "0 bytes".
std::string SizeLabel(std::uint64_t bytes) {
  if (bytes != 0 && bytes % (1ULL << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
  if (bytes != 0 && bytes % (1ULL << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes != 0 && bytes % (1ULL << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// A temporary file of pseudo-random bytes, removed when this goes away.
class TempFile {
 public:
  explicit TempFile(std::uint64_t size) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir && *dir ? dir : "/tmp") + "/olvex-md5-bench-XXXXXX";
    // mkstemp rewrites the six X's in place with a unique suffix, which is why path_ must be a
    // writable buffer. On failure path_ is cleared, so ok() is false and the destructor unlinks
    // nothing.
    int fd = mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    // 2^17 eight-byte words make one MiB, and the block is refilled with new values for each chunk
    // so the file does not repeat every MiB.
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
    // A fixed nonzero seed means every run with the same SIZE writes the same bytes.
    std::uint64_t x = 0x9e3779b97f4a7c15ULL;
    // Stops at the first failed write. The last chunk is cut to what remains, so 2.5 MiB is
    // written as 1, 1 and 0.5 MiB.
    for (std::uint64_t left = size; left > 0 && ok_;) {
      for (auto& word : block) {  // xorshift64
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        word = x;
      }
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1 << 20));
      ok_ = WriteAll(fd, reinterpret_cast<const char*>(block.data()), n);
      left -= n;
    }
    // A write error is kept even if close succeeds, and a close failure is recorded as well.
    ok_ = (close(fd) == 0) && ok_;
  }
  ~TempFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return !path_.empty() && ok_; }
  const std::string& path() const { return path_; }

 private:
  // write may take fewer bytes than asked. This loops until everything is written, retries on
  // EINTR, and fails on any other error or a zero-byte write.
  static bool WriteAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
      ssize_t written = write(fd, data, n);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data += written;
      n -= static_cast<std::size_t>(written);
    }
    return true;
  }

  std::string path_;
  bool ok_ = true;
};

// Reads and discards the whole file so that both digest programs start with it in the page cache
// and neither pays for the first disk read. Errors are ignored.
void WarmPageCache(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  std::vector<char> buffer(1 << 20);
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
  close(fd);
}

// One child's outcome. ok holds only when the child exited with 0 and printed at least 32
// characters.
struct ChildRun {
  bool ok = false;
  double seconds = 0;
  long maxRssKiB = 0;  // ru_maxrss is in KiB on Linux
  std::string digest;  // the first 32 characters the child printed
};

// Runs argv without a shell, its standard output read into the result.
ChildRun Spawn(const std::vector<std::string>& args) {
  ChildRun result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // The child gets the pipe's write end as its stdout and closes both original descriptors. Once
  // the parent closes its own copy, the child's stdout is the only write end left, so read sees
  // end of file when the child exits.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

  pid_t pid = 0;
  // Timing starts before the spawn and stops after wait4, so it covers process start-up and exit
  // as well as the hashing.
  auto start = std::chrono::steady_clock::now();
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or read would never return 0 and the
  // loop below would block.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
    return result;
  }
  std::string out;
  char chunk[256];
  ssize_t n;
  while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) out.append(chunk, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and fills usage with that child's own resource use, which is where its
  // peak resident memory comes from, apart from this process's.
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  auto stop = std::chrono::steady_clock::now();

  result.seconds = std::chrono::duration<double>(stop - start).count();
  result.maxRssKiB = usage.ru_maxrss;
  // A hex MD5 digest is 32 characters and is printed first by both md5sum and DigestMain; md5sum's
  // file name after it is dropped.
  result.digest = out.substr(0, 32);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.digest.size() == 32;
  return result;
}

// Resolves this program's full path so the --digest children run this same binary even when
// argv[0] is a bare name. If readlink fails it falls back to argv[0]; the string is built from the
// returned length because readlink adds no terminator.
std::string SelfPath(const char* argv0) {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return argv0;
  return std::string(buffer, static_cast<std::size_t>(n));
}

int Usage() {
  std::fprintf(stderr,
               "usage: olvex-md5-bench SIZE [ROUNDS]   (SIZE like 1G, 512M, 4096)\n"
               "       olvex-md5-bench --digest FILE\n");
  // Exit code 2 marks a usage error, kept apart from 1 for a failed benchmark.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The --digest form is checked first because, with three arguments, it would otherwise be read
  // as SIZE ROUNDS.
  if (argc == 3 && std::string(argv[1]) == "--digest") return DigestMain(argv[2]);
  if (argc < 2 || argc > 3) return Usage();
  std::optional<std::uint64_t> size = ParseSize(argv[1]);
  // atoi yields 0 for text that is not a number, which the rounds < 1 check below rejects.
  int rounds = argc == 3 ? std::atoi(argv[2]) : 5;
  if (!size || *size == 0 || rounds < 1) return Usage();

  const std::string self = SelfPath(argv[0]);
  // Both files are written before either is checked, and their destructors remove them on every
  // return path.
  TempFile big(*size);
  TempFile small(1 << 20);
  if (!big.ok() || !small.ok()) {
    const char* dir = std::getenv("TMPDIR");
    std::fprintf(stderr, "cannot write the test files in %s\n", dir && *dir ? dir : "/tmp");
    return 1;
  }
  WarmPageCache(big.path());
  WarmPageCache(small.path());

  // md5sum runs once on the 1 MiB file as the reference. The loop only checks that the digests
  // agree and collects our child's peak memory.
  ChildRun smallReference = Spawn({"md5sum", small.path()});
  long smallRss = 0;
  for (int round = 0; round < rounds; ++round) {
    ChildRun ours = Spawn({self, "--digest", small.path()});
    if (!ours.ok || !smallReference.ok || ours.digest != smallReference.digest) {
      std::fprintf(stderr, "the 1 MiB digests disagree or a child failed\n");
      return 1;
    }
    smallRss = std::max(smallRss, ours.maxRssKiB);
  }

  // Starts above any real time so the first round's times replace it.
  double best[2] = {1e300, 1e300};
  long bigRss = 0;
  std::string digests[2];
  // Each round runs ours and then md5sum, so both see the same cache state across rounds.
  for (int round = 0; round < rounds; ++round) {
    ChildRun ours = Spawn({self, "--digest", big.path()});
    ChildRun reference = Spawn({"md5sum", big.path()});
    if (!ours.ok || !reference.ok) {
      std::fprintf(stderr, "a child failed\n");
      return 1;
    }
    best[0] = std::min(best[0], ours.seconds);
    best[1] = std::min(best[1], reference.seconds);
    bigRss = std::max(bigRss, ours.maxRssKiB);
    // Only the last round's digests are compared, since every round hashes the same file.
    digests[0] = ours.digest;
    digests[1] = reference.digest;
  }
  if (digests[0] != digests[1]) {
    std::fprintf(stderr, "digests disagree: olvex %s, md5sum %s\n", digests[0].c_str(),
                 digests[1].c_str());
    return 1;
  }

  // MB is 10^6 bytes here, so a 1 GiB file with a best time of 2 s reports 1073.7 / 2 = 536.9
  // MB/s.
  const double megabytes = static_cast<double>(*size) / 1e6;
  std::printf("file: %s pseudo-random, %d rounds, best wall time of each (MB = 10^6 bytes)\n",
              SizeLabel(*size).c_str(), rounds);
  std::printf("digest: %s (olvex and md5sum agree)\n", digests[0].c_str());
  std::printf("olvex: %.1f MB/s\n", megabytes / best[0]);
  std::printf("md5sum: %.1f MB/s\n", megabytes / best[1]);
  std::printf("peak RSS 1 MiB: %ld KiB\n", smallRss);
  std::printf("peak RSS %s: %ld KiB\n", SizeLabel(*size).c_str(), bigRss);
  // For example, md5sum at 2.0 s and ours at 1.6 s prints 1.250.
  std::printf("ratio vs md5sum: %.3f\n", best[1] / best[0]);
  return 0;
}
