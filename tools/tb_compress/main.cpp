// vellora_tb_compress PLAIN COMPRESSED: the engine's block compressor as a
// command for users. It reads the plain table whole, compresses it, and
// writes the result to a temporary file in the output's directory that is
// renamed to the output's name only once every byte is written and on disk;
// on any failure, or when the command is interrupted, the temporary file is
// removed, so the output's name never holds a part of a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "tb_compress/writer.h"

namespace {

constexpr const char* USAGE =
    "Usage: vellora_tb_compress PLAIN COMPRESSED\n"
    "Compresses the plain endgame table file PLAIN (one byte per position)\n"
    "into the engine's block-compressed format and writes it to COMPRESSED.\n"
    "An existing COMPRESSED is replaced only once the new file is complete.\n"
    "The engine looks for the compressed table under the plain file's name\n"
    "followed by \".emd\" (krk.nbw.emd for krk.nbw), in the directories of\n"
    "its TbPath: setting; a plain file of that name is used first.\n";

constexpr int FAILED = 1;
constexpr int MISUSED = 2;

// The engine reads a table's length as a signed 32-bit count.
constexpr long long MAX_TABLE_BYTES = INT32_MAX;

[[gnu::format(printf, 1, 2)]] int Fail(const char* format, ...) {
  std::fputs("vellora_tb_compress: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  return FAILED;
}

// Why a path cannot be opened, in the command's own words.
const char* Reason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "it does not exist";
    case EACCES:
    case EPERM: return "access to it is refused";
    default: return "it cannot be opened";
  }
}

// The temporary file, removed by a signal that ends the command too.
char temporary[PATH_MAX];
volatile std::sig_atomic_t temporary_made = 0;

void RemoveTemporary() {
  if (temporary_made) unlink(temporary);
  temporary_made = 0;
}

extern "C" void OnSignal(int signal) {
  if (temporary_made) unlink(temporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CatchSignals() {
  for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, OnSignal);
  // A file size limit then fails the write instead of ending the command.
  std::signal(SIGXFSZ, SIG_IGN);
}

struct Input {
  tbw::Bytes bytes;
  dev_t device = 0;
  ino_t inode = 0;
};

// Reads the plain table whole; 0, or the status after its message.
int ReadPlain(const char* path, Input& in) {
  // Not blocking: a FIFO without a writer would hold the open up.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail("cannot read %s: %s", path, Reason(errno));
  struct stat st;
  int status = 0;
  if (fstat(fd, &st) != 0) {
    status = Fail("cannot read %s: %s", path, Reason(errno));
  } else if (S_ISDIR(st.st_mode)) {
    status = Fail("cannot read %s: it is a directory, not a table file", path);
  } else if (!S_ISREG(st.st_mode)) {
    status = Fail("cannot read %s: it is not a regular file", path);
  } else if (st.st_size == 0) {
    status = Fail("%s is empty: a table holds at least one byte", path);
  } else if (st.st_size > MAX_TABLE_BYTES) {
    status = Fail("%s holds %lld bytes, more than the %lld a table can hold", path,
                  static_cast<long long>(st.st_size), MAX_TABLE_BYTES);
  }
  if (status == 0) {
    in.device = st.st_dev;
    in.inode = st.st_ino;
    in.bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < in.bytes.size()) {
      const ssize_t n = read(fd, in.bytes.data() + got, in.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A read error, or a file cut while it was read.
    if (got != in.bytes.size()) status = Fail("cannot read %s: reading it failed", path);
  }
  close(fd);
  return status;
}

// The output must not be the input, nor a directory.
int CheckOutput(const char* path, const Input& in) {
  struct stat st;
  if (stat(path, &st) != 0) return 0;
  if (st.st_dev == in.device && st.st_ino == in.inode) return Fail("the output %s is the input file itself", path);
  if (S_ISDIR(st.st_mode)) return Fail("cannot write %s: it is a directory", path);
  return 0;
}

// Writes all of bytes to fd; false on a failure.
bool WriteAll(int fd, const tbw::Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the temporary file beside the output: its descriptor, or -1 after
// the message.
int MakeTemporary(const char* path) {
  const std::string out = path;
  const size_t slash = out.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : out.substr(0, slash);
  const std::string base = slash == std::string::npos ? out : out.substr(slash + 1);
  const std::string pattern = dir + "/." + base + ".XXXXXX";
  if (pattern.size() >= sizeof temporary) {
    Fail("cannot write %s: its name is too long", path);
    return -1;
  }
  std::memcpy(temporary, pattern.c_str(), pattern.size() + 1);
  const int fd = mkstemp(temporary);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      Fail("cannot write %s: its directory does not exist", path);
    else if (error == EACCES || error == EPERM || error == EROFS)
      Fail("cannot write %s: its directory cannot be written to", path);
    else
      Fail("cannot write %s: no file can be made in its directory", path);
    return -1;
  }
  temporary_made = 1;
  return fd;
}

// Writes the bytes into the temporary file and renames it to the output's
// name once they are on disk; the temporary goes on any failure.
int Finish(int fd, const char* path, const tbw::Bytes& bytes) {
  // The permissions a newly made file gets, not mkstemp's owner-only ones.
  const mode_t mask = umask(0);
  umask(mask);
  const bool written = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    RemoveTemporary();
    return Fail("cannot write %s: writing it failed (is the disk full?)", path);
  }
  if (rename(temporary, path) != 0) {
    RemoveTemporary();
    return Fail("cannot write %s: the new file could not take its name", path);
  }
  temporary_made = 0;
  return 0;
}

// Reads, compresses and writes; the status.
int Compress(const char* plain_path, const char* out_path) {
  Input in;
  if (const int status = ReadPlain(plain_path, in)) return status;
  if (const int status = CheckOutput(out_path, in)) return status;
  // The output's directory is tried before the long work.
  const int fd = MakeTemporary(out_path);
  if (fd < 0) return FAILED;
  const tbw::Bytes packed = tbw::CompressTable(in.bytes);
  in.bytes = tbw::Bytes();
  return Finish(fd, out_path, packed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc != 3 || argv[1][0] == 0 || argv[2][0] == 0) {
    std::fputs(USAGE, stderr);
    return MISUSED;
  }
  CatchSignals();
  try {
    return Compress(argv[1], argv[2]);
  } catch (const std::bad_alloc&) {
    RemoveTemporary();
    return Fail("not enough memory to compress %s", argv[1]);
  }
}
