// Black-box harness: runs the built engine in a fresh temporary directory
// with pipes on its standard input and output.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/lines.h"

class EngineProcess {
 public:
  EngineProcess() = default;
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;
  // Kills the child if it still runs and removes the directory.
  ~EngineProcess();

  // Writes a file into the directory before the start (or between runs).
  void WriteFile(const std::string& name, const std::string& content);
  // Starts the binary; with ini, vellora.ini is written first.
  bool Start(const std::string* ini = nullptr);
  // An environment variable for the next start.
  void SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }
  // A limit on the address space of the next start, in bytes (0: none).
  void SetAddressSpaceLimit(unsigned long long bytes) { address_space_limit_ = bytes; }

  void Send(const std::string& bytes);
  void SendLine(const std::string& line) { Send(line + "\n"); }
  // Reads until a whole output line equals line; false on timeout or end.
  bool WaitForLine(const std::string& line, int timeout_ms = 10000);
  // Reads until a whole output line starts with prefix and returns that
  // line, the moment it is read; "" on timeout or end.
  std::string WaitForLineStarting(const std::string& prefix, int timeout_ms = 10000);
  // Sends a command that always answers and waits for the answer, so that
  // everything sent before has been handled.
  bool Sync(int timeout_ms = 10000);
  // Waits for the child to end, closing its input first unless told not
  // to; false on timeout.
  bool WaitExit(int timeout_ms, int* exit_code = nullptr, bool close_input = true);

  // All output read so far, and the text since the last mark.
  const std::string& Output() const { return output_; }
  void Mark() { mark_ = output_.size(); }
  std::string SinceMark() const { return output_.substr(mark_); }
  // Output since the mark with the sync answer removed.
  std::string SinceMarkBeforeSync() const;

  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;
  std::string Log() const { return ReadFile("vellora.log"); }
  const std::string& Dir() const { return dir_; }

 private:
  // Reads whatever arrives within timeout_ms; false at end of output.
  bool ReadSome(int timeout_ms);
  // Reads until a whole output line not yet compared is wanted, kept in
  // found when given; false on timeout or end.
  bool WaitForLineWhere(const std::function<bool(const std::string&)>& wanted, int timeout_ms, std::string* found);
  void EnsureDir();

  std::string dir_;
  std::vector<std::pair<std::string, std::string>> env_;
  unsigned long long address_space_limit_ = 0;
  std::string output_;
  size_t scanned_ = 0;  // lines before this offset were already compared
  size_t mark_ = 0;
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  bool output_ended_ = false;
};

// The sync command's answer lines.
extern const char* const SYNC_ANSWER;

// Sends lines, waits for the sync answer and returns what they printed
// before it; a missing answer fails the test.
std::string Ask(EngineProcess& e, const std::string& lines, int timeout_ms = 60000);

// Sends lines that start a search and waits up to timeout_ms for the line
// that ends it ("move ..." or "resign") before the sync, which would stop
// the search; returns what they printed before the sync. With seconds, the
// time from the sending until that line was seen. A missing line fails the
// test.
std::string AskReply(EngineProcess& e, const std::string& lines, int timeout_ms = 30000, double* seconds = nullptr);
// The move of the first move line of text, or "".
std::string MoveOfReply(const std::string& text);
