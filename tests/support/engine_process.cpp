/*
 * Runs the engine binary as a child process inside its own temporary directory, with piped
 * standard input and output, and lets tests send text and wait for lines of its output. Received
 * bytes pile up in output_, and WaitForLineWhere walks them from scanned_, so each line is
 * examined once across calls. Ask and AskReply follow a request with the protover 2 sync and cut
 * the engine's answer to it off the returned text. Send and the waits use the pipes Start opens;
 * the destructor kills the child and removes the directory.
 */
#include "support/engine_process.h"

#include "support/lines.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/files.h"

// The engine's whole answer to protover 2; SinceMarkBeforeSync cuts it off when it ends the text.
const char* const SYNC_ANSWER = "feature myname=\"Vellora 1.0\"\nfeature done=1\n";

namespace {

const char* BinaryPath() {
  const char* env = std::getenv("VELLORA_BINARY");
  // A non-empty VELLORA_BINARY value in the environment overrides the built-in path.
  return env && *env ? env : VELLORA_BINARY;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The child's input is closed first, then SIGKILL and waitpid reap the child; its output pipe is
// closed only after that.
EngineProcess::~EngineProcess() {
  if (to_child_ >= 0) close(to_child_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (from_child_ >= 0) close(from_child_);
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

void EngineProcess::EnsureDir() {
  if (!dir_.empty()) return;
  // Created once, on first need; if mkdtemp fails dir_ stays empty and Start returns false.
  std::string pattern = (std::filesystem::temp_directory_path() / "vellora-bb-XXXXXX").string();
  if (mkdtemp(pattern.data())) dir_ = pattern;
}

void EngineProcess::WriteFile(const std::string& name, const std::string& content) {
  EnsureDir();
  std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
}

bool EngineProcess::Start(const std::string* ini) {
  // Writing to a child that has exited would otherwise raise SIGPIPE and end the test process.
  signal(SIGPIPE, SIG_IGN);
  EnsureDir();
  if (dir_.empty()) return false;
  if (ini) WriteFile("vellora.ini", *ini);
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  // In the child the pipe ends become stdin and stdout and the originals are closed. The working
  // directory becomes dir_, so relative file names such as vellora.ini resolve there. The
  // environment and the address-space limit then apply to the engine alone, and exit code 127
  // marks a failed chdir, setrlimit or exec.
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    if (chdir(dir_.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env_) setenv(name.c_str(), value.c_str(), 1);
    if (address_space_limit_ > 0) {
      const rlimit limit{address_space_limit_, address_space_limit_};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execl(BinaryPath(), BinaryPath(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes the child's ends, so its reads see end of output once the child's stdout is
  // gone.
  close(in[0]);
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  return true;
}

void EngineProcess::Send(const std::string& bytes) {
  size_t done = 0;
  // write may accept only part of the buffer, so the loop continues from done; an error, a zero
  // return or closed input stops it without a report.
  while (to_child_ >= 0 && done < bytes.size()) {
    const ssize_t n = write(to_child_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

bool EngineProcess::ReadSome(int timeout_ms) {
  if (output_ended_) return false;
  pollfd p{from_child_, POLLIN, 0};
  // A timeout returns true with nothing read, since output may still come. A zero or failed read
  // marks the output ended for good, and this and every later call return false.
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buffer[65536];
  const ssize_t n = read(from_child_, buffer, sizeof buffer);
  if (n <= 0) {
    output_ended_ = true;
    return false;
  }
  output_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool EngineProcess::WaitForLineWhere(const std::function<bool(const std::string&)>& wanted, int timeout_ms,
                                     std::string* found) {
  const long long end = NowMs() + timeout_ms;
  for (;;) {
    size_t eol;
    // Only complete lines are taken; a partial last line stays in output_ until its newline
    // arrives. scanned_ also moves past lines that do not match, so a later wait will not see them
    // again.
    while ((eol = output_.find('\n', scanned_)) != std::string::npos) {
      std::string line = output_.substr(scanned_, eol - scanned_);
      scanned_ = eol + 1;
      if (!wanted(line)) continue;
      if (found != nullptr) *found = std::move(line);
      return true;
    }
    const long long left = end - NowMs();
    if (left <= 0) return false;
    // Waits no longer than the time left; gives up once the output has ended.
    if (!ReadSome(static_cast<int>(left))) return false;
  }
}

bool EngineProcess::WaitForLine(const std::string& line, int timeout_ms) {
  return WaitForLineWhere([&](const std::string& l) { return l == line; }, timeout_ms, nullptr);
}

std::string EngineProcess::WaitForLineStarting(const std::string& prefix, int timeout_ms) {
  std::string found;
  const auto starts = [&](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; };
  // An empty string means no matching line arrived in time or the output ended.
  return WaitForLineWhere(starts, timeout_ms, &found) ? found : "";
}

bool EngineProcess::Sync(int timeout_ms) {
  SendLine("protover 2");
  return WaitForLine("feature done=1", timeout_ms);
}

std::string EngineProcess::SinceMarkBeforeSync() const {
  std::string s = SinceMark();
  const std::string tail = SYNC_ANSWER;
  // Only an exact trailing copy of SYNC_ANSWER is removed; otherwise the text comes back whole.
  if (s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0)
    s.resize(s.size() - tail.size());
  return s;
}

bool EngineProcess::WaitExit(int timeout_ms, int* exit_code, bool close_input) {
  if (close_input && to_child_ >= 0) {
    close(to_child_);
    to_child_ = -1;
  }
  const long long end = NowMs() + timeout_ms;
  while (pid_ > 0) {
    int status = 0;
    // WNOHANG lets the loop keep reading while the child runs, so the child does not stall on a
    // full pipe.
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pid_ = -1;
      // Takes in what the child wrote before exiting, until ReadSome reports the output's end.
      while (ReadSome(0)) {
      }
      // A normal exit gives its status; a signal gives 128 plus its number, 137 for SIGKILL.
      if (exit_code) *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    if (NowMs() >= end) return false;
    // Once output has ended ReadSome returns at once, so a short sleep keeps the loop from
    // spinning.
    if (!ReadSome(10)) usleep(5000);
  }
  // Already reaped, so there is nothing to wait for.
  return true;
}

std::string EngineProcess::ReadFile(const std::string& name) const { return ReadWholeFile(dir_ + "/" + name); }

bool EngineProcess::FileExists(const std::string& name) const {
  return std::filesystem::exists(dir_ + "/" + name);
}

// The sync goes out after lines, so the answer to protover 2 follows the replies to them, and the
// returned text holds just those replies.
std::string Ask(EngineProcess& e, const std::string& lines, int timeout_ms) {
  e.Mark();
  e.Send(lines);
  EXPECT_TRUE(e.Sync(timeout_ms)) << lines.substr(0, 200);
  return e.SinceMarkBeforeSync();
}

namespace {

bool EndsASearch(const std::string& text) {
  for (const std::string& line : Lines(text))
    if (line.rfind("move ", 0) == 0 || line == "resign") return true;
  return false;
}

}  // namespace

// Polls in 20 ms steps until a line starting with move, or a resign line, has arrived, or until
// the timeout passes; seconds receives the time from sending to that point. The sync afterwards
// gathers whatever follows the search's reply.
std::string AskReply(EngineProcess& e, const std::string& lines, int timeout_ms, double* seconds) {
  constexpr int READ_STEP_MS = 20;
  e.Mark();
  const auto start = std::chrono::steady_clock::now();
  e.Send(lines);
  while (!EndsASearch(e.SinceMark()) &&
         std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeout_ms))
    e.WaitForLine("\x01", READ_STEP_MS);  // reads whatever arrived meanwhile
  if (seconds != nullptr) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(EndsASearch(e.SinceMark())) << lines << ": " << e.SinceMark();
  EXPECT_TRUE(e.Sync());
  return e.SinceMarkBeforeSync();
}

std::string MoveOfReply(const std::string& text) {
  for (const std::string& line : Lines(text))
    if (line.rfind("move ", 0) == 0) return line.substr(5, line.find(' ', 5) - 5);
  return "";
}
