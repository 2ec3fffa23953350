/*
 * Runs an external program as a child with standard input from /dev/null, collecting its standard
 * output and error through two pipes until both end or a deadline passes. On a timeout the child
 * is killed, and it is always reaped so that its status can be reported. CompressToolPath picks
 * the compressor to run, preferring the environment variable over the built-in path.
 */
#include "support/tool_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

long long NowMs() {
  using namespace std::chrono;
  // The steady clock is used so that the deadline is unaffected by changes to wall-clock time.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// In the child, which may only make system calls: the parent's other
// threads may hold the allocator's lock.
[[noreturn]] void Exec(char* const* argv, const ToolOptions& options, int out, int err) {
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  // dup2 clears close-on-exec on descriptors 0, 1 and 2, so only these survive the exec. Any
  // failure exits with 127, the same code as a failed exec.
  if (null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(127);
  if (options.file_size_limit > 0) {
    // The soft and hard limits are both set, so the program cannot raise the limit again.
    const rlimit limit{options.file_size_limit, options.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
  execv(argv[0], argv);
  _exit(127);
}

}  // namespace

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const ToolOptions& options) {
  ToolRun run;
  // execv takes non-const pointers. The strings stay alive in the parent's frame, which the
  // child's copy shares until exec.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2], err[2];
  // Closed on exec, so that the command holds only its own ends.
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) Exec(argv.data(), options, out[1], err[1]);
  // The parent drops the write ends so that each read sees end of file once the child and
  // everything it started have closed theirs.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    return run;
  }

  // Both streams to their ends, or until the time is up.
  const long long end = NowMs() + options.timeout_ms;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.out, &run.err};
  int open_streams = 2;
  bool timed_out = false;
  while (open_streams > 0) {
    const long long left = end - NowMs();
    // A poll that returns 0 or an error also counts as a timeout and ends the loop.
    if (left <= 0 || poll(fds, 2, static_cast<int>(left)) <= 0) {
      timed_out = true;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_streams;
      }
    }
  }
  if (timed_out) kill(pid, SIGKILL);
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  // The child is reaped in every case, after the kill on a timeout.
  waitpid(pid, &status, 0);
  run.ended = !timed_out;
  // A killed child reports 128 plus the signal. For example, the SIGKILL sent on a timeout (signal
  // 9) gives 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::string CompressToolPath() {
  const char* env = std::getenv("VELLORA_TB_COMPRESS");
  // An empty VELLORA_TB_COMPRESS counts as unset.
  return env && *env ? env : VELLORA_TB_COMPRESS;
}
